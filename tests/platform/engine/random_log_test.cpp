/*
 * Checks the seeded random source, whose state is shared by its int and float ranges, and then the
 * log, which passes each line to the sinks attached to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

TEST(RandomTest, IntRangeLeavesOutTheUpperEnd) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 4));
  // With 2000 draws over four values, a missing one would point to a fault and not to chance.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // An empty or reversed range gives back its lower end.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
  Random::InitState(11);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Range(75.0f, 149.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 75.0f);
  EXPECT_LE(hi, 149.0f);
  // 20000 draws over a width of 74 lie about 0.004 apart, so both ends should be approached to
  // within 0.1.
  EXPECT_LT(lo, 75.1f);
  EXPECT_GT(hi, 148.9f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedReplaysTheSameSequence) {
  auto draw = [] {
    std::vector<float> v;
    for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0.0f, 1.0f) + static_cast<float>(Random::Range(0, 100)));
    return v;
  };
  Random::InitState(42);
  const auto a = draw();
  Random::InitState(42);
  EXPECT_EQ(a, draw());
  Random::InitState(43);
  EXPECT_NE(a, draw());
}

TEST(LogTest, CaptureAndFileSinksSeeEveryLine) {
  const auto path = std::filesystem::temp_directory_path() / "wildkin_log_test.log";
  std::filesystem::remove(path);
  ScopedLogCapture capture;
  auto file = std::make_shared<FileSink>(path.string());
  ASSERT_TRUE(file->ok());
  Log::AddSink(file);
  Log::Info("Please assign Attack Point");
  Log::Errorf("store: damaged file {}", "x.db");
  Log::RemoveSink(file);
  // Lets go of the test's own reference after the log's, so the sink is gone before its file is
  // read back.
  file.reset();
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"Please assign Attack Point", "store: damaged file x.db"}));
  EXPECT_EQ(capture.Count("Attack"), 1u);
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "Please assign Attack Point");
  // The file marks errors with a prefix, which the capture above does not have.
  EXPECT_EQ(second, "error: store: damaged file x.db");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace wildkin
