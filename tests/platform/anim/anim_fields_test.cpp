/*
 * Sets the fields of animation and audio components from JSON through FieldAccess, the way content
 * does, and checks what the components make of them. BeginBuild holds back the wake-up, so that a
 * test can write clips, states and transitions first; EndBuild then wakes the component, which
 * builds its states from those fields. Later writes change the field but not the states already
 * built. Set is the shared way in, and FieldAccess::Get reads values back by path, such as
 * clips[0].wrapMode.
 */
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

// Fails the test with the field's name and the access layer's message, but lets it go on, since
// EXPECT does not return.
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
  // The first transition names no from state, so it may start in any state; the second leaves
  // Attack once its clip has played through.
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
  // 32 frames are 0.53 s, just past the 0.5 s of Attack, so the exit time of 1.0 has been reached.
  engine.RunFrames(32);
  EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST(AnimFields, AnimationClipsAndDefaultClipFromContent) {
  Engine engine;
  engine.BeginBuild();
  auto* anim = GameObject::Create("Deer")->AddComponent<Animation>();
  Set(*anim, "clips", json::array({{{"name", "graze"}, {"length", 2.0}, {"wrapMode", "Loop"}},
                                   {{"name", "flee"}, {"length", 0.5}, {"speed", 2.0}}}));
  // Names the clip to start with; no test code calls Play before the check below.
  Set(*anim, "clip", "graze");
  engine.EndBuild();
  EXPECT_TRUE(anim->IsPlaying("graze")) << "plays automatically";
  EXPECT_EQ(anim->GetClipCount(), 2);
  EXPECT_FLOAT_EQ((*anim)["flee"]->speed, 2.0f);
  // An enum field reads back as its name, not as a number.
  EXPECT_EQ(FieldAccess::Get(*anim, "clips[0].wrapMode"), json("Loop"));
}

// Characters made from one template hold one clip list; writing one's list
// gives that one its own copy and leaves the others as they were.
TEST(AnimFields, EqualClipListsAreSharedUntilOneIsWritten) {
  Engine engine;
  engine.BeginBuild();
  const json clips = json::array({{{"name", "graze"}, {"length", 2.0}, {"wrapMode", "Loop"}},
                                  {{"name", "flee"}, {"length", 0.5}, {"speed", 2.0}}});
  auto* first = GameObject::Create("Deer1")->AddComponent<Animation>();
  auto* second = GameObject::Create("Deer2")->AddComponent<Animation>();
  Set(*first, "clips", clips);
  Set(*second, "clips", clips);
  engine.EndBuild();
  // Taken before the first list is written, as the measure of whether that write leaks into the
  // second.
  const auto before = FieldAccess::Get(*second, "clips");
  ASSERT_TRUE(before);
  EXPECT_EQ(FieldAccess::Get(*first, "clips"), before);
  json faster = clips;
  faster[1]["speed"] = 3.0;
  Set(*first, "clips", faster);
  EXPECT_EQ(FieldAccess::Get(*first, "clips[1].speed"), json(3.0));
  EXPECT_EQ(FieldAccess::Get(*second, "clips"), before) << "the other keeps its list";
  // Writing in the other direction: the second list shrinks to one clip, and the first must keep
  // both its clips and its changed speed.
  Set(*second, "clips", json::array({{{"name", "rest"}, {"length", 1.0}}}));
  EXPECT_EQ(FieldAccess::Get(*second, "clips[0].name"), json("rest"));
  EXPECT_EQ(FieldAccess::Get(*first, "clips[1].speed"), json(3.0));
  EXPECT_EQ(FieldAccess::Get(*first, "clips[0].name"), json("graze"));
  EXPECT_FLOAT_EQ((*second)["flee"]->speed, 2.0f) << "the states were made at the wake-up";
}

// The clip list's states are made together at the wake-up; clips added,
// removed and queued by code afterwards live beside them, and every state
// handed out stays where it is until its own clip goes.
TEST(AnimFields, ClipsFromContentAndFromCodeLiveSideBySide) {
  Engine engine;
  engine.BeginBuild();
  auto* anim = GameObject::Create("Deer")->AddComponent<Animation>();
  Set(*anim, "clips", json::array({{{"name", "graze"}, {"length", 2.0}, {"wrapMode", "Loop"}},
                                   {{"name", "flee"}, {"length", 0.5}, {"speed", 2.0}},
                                   {{"name", "graze"}, {"length", 4.0}, {"wrapMode", "Loop"}}}));
  engine.EndBuild();
  EXPECT_EQ(anim->GetClipCount(), 2) << "a clip named twice is one clip, the later length";
  EXPECT_FLOAT_EQ((*anim)["graze"]->length, 4.0f);
  // The raw pointers are kept across the adds, the queued copy and the removal below; the
  // comparisons further down fail if any of these moves a state in memory.
  AnimationState* flee = (*anim)["flee"];
  AnimationState* rear = anim->AddClip("rear", 1.0f);
  ASSERT_NE(rear, nullptr);
  AnimationState* copy = anim->PlayQueued("flee", QueueMode::PlayNow);
  ASSERT_NE(copy, nullptr);
  // The name is removed and added again with a length of 3 s, so the lookup must give the new
  // state and not the one of 4 s.
  anim->RemoveClip("graze");
  AnimationState* graze = anim->AddClip("graze", 3.0f, WrapMode::Loop);
  ASSERT_NE(graze, nullptr);
  EXPECT_EQ((*anim)["flee"], flee);
  EXPECT_EQ((*anim)["rear"], rear);
  EXPECT_EQ(flee->name, "flee");
  EXPECT_FLOAT_EQ(flee->speed, 2.0f);
  EXPECT_FLOAT_EQ((*anim)["graze"]->length, 3.0f);
  // flee, rear and the new graze; the queued copy is a state but does not count as a clip.
  EXPECT_EQ(anim->GetClipCount(), 3);
  engine.RunFrames(30);  // the copy (0.25 s at speed 2) ends and goes
  EXPECT_EQ(anim->states().size(), 3u);
  EXPECT_TRUE(anim->Play("rear"));
  EXPECT_TRUE(rear->enabled);
}

// Built without BeginBuild, so the fields are written to a component that is already live. A clip
// that was never set reads back as JSON null.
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
