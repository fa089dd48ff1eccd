#pragma once
// Why a file or folder named on the command line cannot be used, in the
// operating system's words ("no such file or directory", "is a directory",
// "permission denied"), checked before a run starts so the error names it.

#include <filesystem>
#include <optional>
#include <string>

namespace wildkin {

// Each returns the reason, or nothing when the path is fine.
std::optional<std::string> WhyCannotRead(const std::filesystem::path& file);
std::optional<std::string> WhyNotAFolder(const std::filesystem::path& folder);
// Opens the file for appending (creating it), as a log file is.
std::optional<std::string> WhyCannotAppend(const std::filesystem::path& file);

}  // namespace wildkin
