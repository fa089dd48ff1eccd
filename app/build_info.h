#pragma once
// What this executable is: the project version from CMake and, when it was
// built from a git checkout, the commit (build_info.cpp is generated at build
// time by cmake/write_build_info.cmake).

#include <string>

namespace wildkin::app {

const char* Version();  // "0.1.0"
const char* Commit();   // short hash with "-dirty" for local changes, or empty

// "wildkin 0.1.0 (commit 1a2b3c4)", or "wildkin 0.1.0" outside a checkout.
std::string VersionLine();

}  // namespace wildkin::app
