#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wildkin {

class FileIO {
 public:
  static constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

  // The file's bytes. A missing file is an ordinary state (first run, no save
  // yet), so it returns nullopt without a log line; any other failure (not a
  // regular file, no permission, read error, larger than maxBytes) logs one.
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::size_t maxBytes = kDefaultReadLimit);

  // Replaces the file so that a reader, a killed process or a power cut sees
  // either the old contents or the new ones, never a mix: writes a temporary
  // file in the same folder, syncs it, renames it over the target and syncs
  // the folder. On failure logs one line, removes the temporary file and
  // leaves the old file as it was.
  static bool WriteAtomic(const std::filesystem::path& file, std::string_view contents);

  // Makes the folder's entries (files created, renamed or removed in it)
  // durable. Logs and returns false on failure.
  static bool SyncDirectory(const std::filesystem::path& folder);
};

}  // namespace wildkin
