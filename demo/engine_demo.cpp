/*
 * Builds the meadow scene in code and runs it for a set time against the real save stores. The run
 * opens the stores, seeds the random generator, loads the scene, steps the frames, then logs the
 * saved totals and closes the stores. The hopper and carrots meet through their sphere colliders,
 * and the carrots write the totals that are read at the end.
 */
#include "demo/engine_demo.h"

#include <fmt/format.h>

#include "demo/demo_components.h"
#include "platform/automation/engine_session.h"
#include "platform/io/data_folder.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

void BuildMeadow() {
  static const auto hawk =
      std::make_shared<CodeTemplate>("Hawk", [](GameObject& root) { root.AddComponent<Hawk>(); });
  GameObject* rabbit = GameObject::Create("rabbit");
  rabbit->SetTag("Player");
  rabbit->AddComponent<Hopper>();
  rabbit->AddComponent<SphereCollider>()->radius = 0.4f;
  for (int i = 0; i < 3; ++i) {
    GameObject* carrot = GameObject::Create(fmt::format("carrot {}", i + 1));
    // Carrots stand at x = 2.0, 5.5 and 9.0. With radii 0.4 and 0.3 they touch 0.7 before that, so
    // a rabbit from x = 0 at speed 2 reaches the last after about 4.15 s.
    carrot->transform().SetPosition({2.0f + 3.5f * static_cast<float>(i), 0.0f, 0.0f});
    auto* volume = carrot->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.3f;
    carrot->AddComponent<Carrot>();
  }
  auto* sky = GameObject::Create("Sky")->AddComponent<Sky>();
  sky->rabbit = rabbit;
  sky->hawk = hawk;
}

}  // namespace

int RunEngineDemo(const DemoOptions& options) {
  // Must come before the stores open, since they are opened in this folder.
  if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
  Stores::OpenDefault();
  if (!Stores::Database().IsPersistent()) {
    Log::Warningf("demo: the data folder '{}' cannot hold saves; nothing will be saved", DataFolder::Path().string());
  }
  Random::InitState(options.seed);
  {
    // The inner scope ends the engine before the stores close, so its teardown still finds them
    // open.
    Engine engine;
    SceneManager::RegisterScene("Meadow", BuildMeadow);
    SceneManager::AddLoadedListener([](const Scene& s) { Log::Infof("scene: {}", s.name); });
    if (!SceneManager::LoadSceneNow("Meadow")) return 1;
    engine.RunFrames(EngineSession::FramesFor(options.seconds));
    DemoSay(fmt::format("done after {} frames; {} objects in the scene", Time::frameCount, engine.objectCount()));
  }
  Log::Infof("saved in {}: \"{}\" = {}, coins = {}", Stores::Database().File().string(), kDemoCarrotsKey,
             Stores::Progress().GetInt(kDemoCarrotsKey), Stores::Currency().Get("coins"));
  Stores::Close();
  return 0;
}

}  // namespace wildkin
