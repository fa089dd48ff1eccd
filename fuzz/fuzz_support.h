#pragma once
// Shared set-up of the fuzz targets: a quiet log and a scratch folder.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/log.h"

namespace wildkin::fuzz {

// Errors are the expected outcome for almost every input; printing them
// would only slow the fuzzer down.
inline void QuietLog() { Log::RemoveAllSinks(); }

// One folder per fuzzing process, removed at exit.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "wildkin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Scratch(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace wildkin::fuzz
