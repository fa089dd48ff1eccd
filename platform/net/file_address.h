#pragma once
// A local folder as a file:// address, for content that the game reads
// through web requests like remote content (the bundled feed).

#include <filesystem>
#include <string>

namespace wildkin {

// "file://" + the absolute, percent-encoded path + "/", so that names appended
// to it land inside the folder.
std::string FileAddress(const std::filesystem::path& folder);

}  // namespace wildkin
