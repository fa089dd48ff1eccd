#pragma once
// Loads a content folder the way the game does (every scene of build.json,
// every template) and checks what the game needs of it: the stories cover
// every animal and look the selection screen can save, every story and
// mission has its objects, the daily cycle has its six missions, the care
// levels and insect levels are what their quest indices promise. Each
// problem is one line naming the file and the object path.

#include <filesystem>
#include <string>
#include <vector>

namespace wildkin::test {

// Runs in the engine that is current (a fresh one per call is best).
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir);

}  // namespace wildkin::test
