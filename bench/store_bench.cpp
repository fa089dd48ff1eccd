// Progress-store writes as the game makes them: each one its own durable
// transaction (WAL, synchronous=FULL), and the same writes in one batch.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/stores.h"

namespace wildkin {
namespace {

std::filesystem::path BenchFile() {
  return std::filesystem::temp_directory_path() / ("wildkin_bench_" + std::to_string(::getpid()) + ".db");
}

void RemoveStore(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void BM_ProgressStoreWrites(benchmark::State& state) {
  const auto file = BenchFile();
  RemoveStore(file);
  Stores::Open(file);
  const bool batch = state.range(1) != 0;
  const int writes = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    auto& store = Stores::Progress();
    if (batch) store.BeginBatch();
    for (int i = 0; i < writes; ++i) store.SetInt("Atk 0 Count" + std::to_string(i % 50), round + i);
    if (batch) store.Save();
    ++round;
  }
  Stores::Close();
  RemoveStore(file);
  state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_ProgressStoreWrites)
    ->Name("progress_store_writes")
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->ArgNames({"writes", "batch"})
    ->UseRealTime()  // the cost is waiting for the disk, not CPU
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wildkin
