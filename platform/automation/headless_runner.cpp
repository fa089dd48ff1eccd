/*
 * Plays a start scene for a set length of game time and turns the outcome into an exit code. The
 * time and the log file are checked before the session exists, so bad options leave the stores
 * unopened. After that the save location is settled, the scene is loaded and the frames are
 * stepped. Narration goes to the output stream and the log file, while errors go through Log.
 */
#include "platform/automation/headless_runner.h"

#include <cmath>
#include <memory>

#include "platform/automation/engine_session.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/io/data_folder.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

// Keeps a log file attached for the run only.
class ScopedFileLog {
 public:
  explicit ScopedFileLog(const std::filesystem::path& path) {
    if (path.empty()) return;
    sink_ = std::make_shared<FileSink>(path.string());
    // Only a sink that opened is attached, and the destructor repeats the test so that it removes
    // just what was added.
    if (sink_->ok()) Log::AddSink(sink_);
  }
  ~ScopedFileLog() {
    if (sink_ && sink_->ok()) Log::RemoveSink(sink_);
  }
  ScopedFileLog(const ScopedFileLog&) = delete;
  ScopedFileLog& operator=(const ScopedFileLog&) = delete;
  // Having no log file counts as ok; only one that was asked for and did not open fails.
  bool ok() const { return !sink_ || sink_->ok(); }
  // A narration line goes into the file beside the log lines.
  void Write(const std::string& line) {
    if (sink_) sink_->Write(LogLevel::Info, line);
  }

 private:
  std::shared_ptr<FileSink> sink_;
};

}  // namespace

int HeadlessRunner::Run(const HeadlessOptions& options, std::ostream& out) {
  // The negated comparison also rejects NaN, for which every >= is false.
  if (!(options.seconds >= 0.0) || !std::isfinite(options.seconds)) {
    Log::Errorf("headless: --seconds must be 0 or more, got {}", options.seconds);
    return kBadOptions;
  }
  // Declared before the session, so it is destroyed after it and lines logged during the engine's
  // teardown still reach the file.
  ScopedFileLog fileLog(options.logFile);
  if (!fileLog.ok()) {
    Log::Errorf("headless: cannot open log file '{}'", options.logFile.string());
    return kBadOptions;
  }

  auto narrate = [&](const std::string& line) {
    out << line << '\n' << std::flush;
    fileLog.Write(line);
  };

  EngineSession session({options.dataDir, options.seed});
  const StoreDatabase& store = Stores::Database();
  if (store.IsPersistent()) {
    narrate("saves: " + store.File().string());
  } else {
    narrate("saves: none: the data folder '" + DataFolder::Path().string() +
            "' cannot hold them, so nothing will be saved");
    if (!options.allowNoSaves) {
      Log::Error("headless: stopped because nothing would be saved; --allow-no-saves runs anyway");
      return kCannotSave;
    }
  }
  // Added before the first load so that the start scene is announced too.
  SceneManager::AddLoadedListener([&](const Scene& scene) { narrate("scene: " + scene.name); });

  std::string start = options.scene;
  if (start.empty()) {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
      Log::Error("headless: no start scene: content/build.json lists none (or is missing); name one with --scene");
      return kSceneFailed;
    }
    start = SceneManager::buildList().front();
  }
  if (!EngineSession::LoadScene(start)) {
    Log::Errorf("headless: the start scene '{}' did not load", start);
    return kSceneFailed;
  }

  const int frames = EngineSession::FramesFor(options.seconds);
  session.RunFrames(frames);
  narrate(fmt::format("headless: ran {} frames ({:.2f} s of game time), ending in scene {}", frames, Time::time,
                      SceneManager::GetActiveScene().name));
  return kOk;
}

}  // namespace wildkin
