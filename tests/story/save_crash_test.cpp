// A game process killed at random instants while it saves progress and coins
// through the game's own save functions: after every kill the store file is
// sound, every save the process saw committed is there, and related values
// (a quest's index, the level-up keys saved with it, the coins it paid) agree.
//
// WILDKIN_CRASH_KILLS sets the number of kills (default 200; the long run in
// docs/reliability.md uses 2000).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/store/store_transaction.h"
#include "platform/store/stores.h"
#include "game/saved_progress.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

constexpr int kAnimal = 0;
constexpr int kScore = 10;

// One completed quest as the game saves it: the next quest's index, the
// statistics of the level-up it brought, and the score paid, together.
bool SaveQuest(int quest) {
  StoreTransaction save;
  SavedProgress::SetQuest(kAnimal, quest);
  SavedProgress::SetLevel(kAnimal, quest + 1);
  SavedProgress::SetExp(kAnimal, quest * 3);
  SavedProgress::PayScore(kScore);
  return save.Commit() == WriteOutcome::Committed;
}

// The child: saves quest after quest and reports each one committed on the
// pipe, until it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int report) {
  Log::RemoveAllSinks();
  Stores::Open(file);
  for (int quest = SavedProgress::GetQuest(kAnimal) + 1;; ++quest) {
    if (!SaveQuest(quest)) _exit(3);
    if (::write(report, &quest, sizeof quest) != sizeof quest) _exit(4);
  }
}

struct Saved {
  std::string integrity;
  int quests = -1;  // -1: never saved
  int level = -1;
  int exp = -1;
  int coins = 0;
};

// Reads the file through a plain connection, as the next launch would.
Saved ReadFile(const fs::path& file) {
  Saved s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return s;
  }
  auto one = [&](const std::string& sql, auto read) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) read(st);
    sqlite3_finalize(st);
  };
  one("PRAGMA integrity_check", [&](sqlite3_stmt* st) { s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
  auto key = [&](const std::string& name, int& out) {
    one("SELECT value FROM progress WHERE key = '" + name + "'", [&](sqlite3_stmt* st) { out = sqlite3_column_int(st, 0); });
  };
  key(SavedProgress::Quest(kAnimal), s.quests);
  key(SavedProgress::Level(kAnimal), s.level);
  key(SavedProgress::Exp(kAnimal), s.exp);
  one("SELECT amount FROM currency WHERE name = 'coins'", [&](sqlite3_stmt* st) { s.coins = sqlite3_column_int(st, 0); });
  sqlite3_close(db);
  return s;
}

int Kills() {
  const char* env = std::getenv("WILDKIN_CRASH_KILLS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 200;
}

TEST(SaveCrashTest, KilledAtRandomInstantsTheStoreKeepsEveryCommittedSaveAndStaysConsistent) {
  char pattern[] = "/tmp/wildkin-crash-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  const fs::path file = folder / "wildkin.db";
  Stores::Close();  // the children open the file themselves

  std::mt19937 random(20261225);
  // Even rounds kill up to 25 ms after the start, so many kills land while
  // opening, recovering the log or checking the file; odd rounds wait for the
  // child's first save and kill up to 10 ms later, mid-play, however slow
  // the build (sanitizers) makes the start.
  std::uniform_int_distribution<int> fromStart(0, 25000);
  std::uniform_int_distribution<int> fromFirstSave(0, 10000);
  const int kills = Kills();
  int acknowledged = 0;  // quests count from 1; 0: none saved
  int killsAfterASave = 0;
  for (int round = 0; round < kills; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      SaveUntilKilled(file, report[1]);
    }
    ::close(report[1]);
    int quest = 0;
    bool saved = false;
    if (round % 2 == 1 && ::read(report[0], &quest, sizeof quest) == sizeof quest) {
      acknowledged = quest;
      saved = true;
      std::this_thread::sleep_for(std::chrono::microseconds(fromFirstSave(random)));
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(fromStart(random)));
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself, status " << status;
    while (::read(report[0], &quest, sizeof quest) == sizeof quest) {
      acknowledged = quest;
      saved = true;
    }
    ::close(report[0]);
    killsAfterASave += saved ? 1 : 0;

    if (!fs::exists(file)) continue;  // killed before the file was made
    const Saved s = ReadFile(file);
    ASSERT_EQ(s.integrity, "ok") << "round " << round;
    const int quests = std::max(s.quests, 0);
    // Nothing the child saw committed is lost; at most one save committed
    // after its last report (killed between commit and report).
    ASSERT_GE(quests, acknowledged) << "round " << round << ": a committed save was lost";
    ASSERT_LE(quests, acknowledged + 1) << "round " << round;
    acknowledged = quests;
    // Related values agree: each quest saved paid its score once.
    if (s.quests >= 0) {
      ASSERT_EQ(s.level, s.quests + 1) << "round " << round;
      ASSERT_EQ(s.exp, s.quests * 3) << "round " << round;
    }
    ASSERT_EQ(s.coins, kScore * quests) << "round " << round << ": the coins and the quest index disagree";
  }
  EXPECT_GE(killsAfterASave, kills / 2) << "every mid-play round saved before its kill";
  EXPECT_GE(acknowledged, kills / 2);
  std::error_code ec;
  fs::remove_all(folder, ec);
  RecordProperty("kills", kills);
  RecordProperty("saves", acknowledged);
}

}  // namespace
}  // namespace wildkin
