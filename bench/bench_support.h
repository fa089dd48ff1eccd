#pragma once
// What the benchmarks on the shipped content share: a data folder of the
// process's own and the check that the content folder is there.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/content_root.h"

namespace wildkin::bench {

// A data folder of this process's own, named `prefix` + the process id,
// removed at the end.
struct BenchData {
  std::filesystem::path dir;
  explicit BenchData(std::string_view prefix)
      : dir(std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
  }
  ~BenchData() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;
};

// Whether content/ was found; the benchmark is skipped with the reason if not.
inline bool ContentFound(benchmark::State& state) {
  std::error_code ec;
  if (std::filesystem::exists(ContentRoot::Path() / "build.json", ec)) return true;
  state.SkipWithError("no content folder beside the build tree; set WILDKIN_CONTENT_DIR");
  return false;
}

}  // namespace wildkin::bench
