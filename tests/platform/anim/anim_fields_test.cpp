#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

using nlohmann::json;

// Content names these once the platform registers them; registering again
// replaces the entry, so this stays right either way.
WILDKIN_REGISTER_COMPONENT(Animator);
WILDKIN_REGISTER_COMPONENT(Animation);
WILDKIN_REGISTER_COMPONENT(AudioSource);

void Set(Component& c, const char* field, const json& value) {
  std::string error;
  EXPECT_TRUE(FieldAccess::Set(c, field, value, error)) << field << ": " << error;
}

// What content declares is set before the wake-up, as the loader does it.
TEST(AnimFields, AnimatorStatesParametersAndTransitionsFromContent) {
  Engine engine;
  engine.BeginBuild();
  auto* anim = GameObject::Create("Fox")->AddComponent<Animator>();
  Set(*anim, "states", json::array({{{"name", "Idle"}, {"length", 1.0}},
                                    {{"name", "Attack"}, {"length", 0.5}, {"loop", false}}}));
  Set(*anim, "parameters", json::array({{{"name", "Attack"}, {"type", "Trigger"}}}));
  Set(*anim, "transitions",
      json::array({{{"to", "Attack"}, {"conditions", json::array({{{"mode", "If"}, {"parameter", "Attack"}}})}},
                   {{"from", "Attack"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1.0}}}));
  EXPECT_EQ(anim->GetCurrentClipCount(0), 0) << "nothing until the wake-up";
  engine.EndBuild();
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->HasParameter("Attack"));
  anim->SetTrigger("Attack");
  engine.RunFrames(1);
  EXPECT_TRUE(anim->IsInState("Attack"));
  engine.RunFrames(32);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST(AnimFields, AnimationClipsAndDefaultClipFromContent) {
  Engine engine;
  engine.BeginBuild();
  auto* anim = GameObject::Create("Deer")->AddComponent<Animation>();
  Set(*anim, "clips", json::array({{{"name", "graze"}, {"length", 2.0}, {"wrapMode", "Loop"}},
                                   {{"name", "flee"}, {"length", 0.5}, {"speed", 2.0}}}));
  Set(*anim, "clip", "graze");
  engine.EndBuild();
  EXPECT_TRUE(anim->IsPlaying("graze")) << "plays automatically";
  EXPECT_EQ(anim->GetClipCount(), 2);
  EXPECT_FLOAT_EQ((*anim)["flee"]->speed, 2.0f);
  EXPECT_EQ(FieldAccess::Get(*anim, "clips[0].wrapMode"), json("Loop"));
}

TEST(AnimFields, AudioSourceFields) {
  Engine engine;
  auto* source = GameObject::Create("Bird")->AddComponent<AudioSource>();
  Set(*source, "volume", 0.25);
  Set(*source, "loop", true);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_TRUE(source->loop);
  EXPECT_EQ(FieldAccess::Get(*source, "clip"), json(nullptr));
}

}  // namespace
}  // namespace wildkin
