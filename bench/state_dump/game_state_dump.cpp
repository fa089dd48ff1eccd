// Prints the whole state of the game-frame benchmark scene after a number of
// frames: every object's path, active flag and transform (floats in hex, so
// nothing is rounded away) and every component's reflected fields. The scene
// is seeded, so two builds that behave the same print the same bytes; diff
// the output of a change against its parent to show it kept behaviour.
//
//   wildkin_state_dump [enemies=1000] [frames=600]

#include <cstdio>
#include <cstdlib>

#include "bench/game_frame_scene.h"
#include "platform/content/field_access.h"

namespace wildkin {
namespace {

void PrintState(int enemies, int frames) {
  Log::RemoveAllSinks();
  game_frame::Scene scene(enemies);
  scene.engine.RunFrames(frames, game_frame::kFrame);
  scene.engine.ForEachObject([](GameObject& go) {
    const glm::vec3 p = go.transform().position();
    const glm::quat q = go.transform().rotation();
    std::printf("%s active=%d pos=%a,%a,%a rot=%a,%a,%a,%a\n", FieldAccess::PathOf(go).c_str(), go.activeSelf() ? 1 : 0,
                static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                static_cast<double>(q.x), static_cast<double>(q.y), static_cast<double>(q.z),
                static_cast<double>(q.w));
    for (Component* c : go.components())
      std::printf("  %s %s\n", c->type().name.c_str(), FieldAccess::Snapshot(*c).dump().c_str());
  });
  Log::ResetToStderr();
}

}  // namespace
}  // namespace wildkin

int main(int argc, char** argv) {
  const int enemies = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
  wildkin::PrintState(enemies, frames);
  return 0;
}
