#include "platform/automation/engine_session.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>

#include "platform/content/asset_registry.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/engine/application.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer_events.h"
#include "platform/io/data_folder.h"
#include "platform/sdk/crash_reports.h"
#include "platform/store/stores.h"
#include "platform/ui/event_system.h"
#include "platform/ui/gui_system.h"

namespace wildkin {
namespace {

// Caches, scenes loaded by file and the fixture overlay belong to one run; a
// later run (the next scenario in the same process) must read its own files.
void ForgetContent() { ContentScenes::ForgetFiles(); }

}  // namespace

EngineSession::EngineSession(const EngineSessionOptions& options) {
  if (!options.dataDir.empty()) {
    DataFolder::Set(options.dataDir);
    setDataFolder_ = true;
  }
  Stores::OpenDefault();
  Random::InitState(options.seed);
  ForgetContent();
  // A quit from the game commits what the stores hold before the run ends.
  Application::ResetQuit();
  quitConnection_ = Application::quitting.Subscribe([] {
    if (Stores::IsOpen()) Stores::Database().Save();
  });

  engine_ = std::make_unique<Engine>();
  // Input first: its BeginFrame latches what was fed before the others read it.
  engine_->System<InputSystem>();
  engine_->System<EventSystem>();
  engine_->System<PointerEvents>();
  engine_->System<GuiSystem>();

  std::error_code ec;
  if (std::filesystem::exists(ContentRoot::Path() / "build.json", ec)) hasBuildList_ = ContentScenes::Install();
  // Without a build list, scene files and scenes by name still load.
  if (!hasBuildList_) SceneManager::AddSource(std::make_shared<ContentScenes>());
}

EngineSession::~EngineSession() {
  engine_.reset();
  Stores::Close();
  if (setDataFolder_) DataFolder::Set({});
  ForgetContent();
}

void EngineSession::RunFrames(int frames) {
  // A quit ends the run after the frame that asked for it; an error that
  // leaves a frame is recorded while this session's data folder is in place.
  CrashReports::RecordEscaping([&] {
    for (int i = 0; i < frames && !Application::isQuitting(); ++i) engine_->Step(kFrameSeconds);
  });
}

int EngineSession::FramesFor(double seconds) {
  const double frames = std::clamp(seconds * kFramesPerSecond, 0.0, static_cast<double>(INT_MAX));
  return static_cast<int>(std::llround(frames));
}

bool EngineSession::LoadScene(const std::string& nameOrFile) {
  if (nameOrFile.ends_with(".json")) return ContentScenes::LoadFile(nameOrFile);
  return SceneManager::LoadSceneNow(nameOrFile);
}

}  // namespace wildkin
