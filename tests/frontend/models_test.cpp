// Models: every shipped model reads; faults in a model name what is wrong;
// a name without a model draws the labelled box and is logged once.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "frontend/model.h"
#include "frontend/model_library.h"
#include "frontend/motion.h"
#include "frontend_fixture.h"
#include "platform/content/content_root.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin::test {
namespace {

// The content root is set first because the library looks models up by name, here each file's
// stem. ASSERT_TRUE ends the run at the first model that fails to read, with its name from the
// trace and the reader's own error, so later models go untested until it is mended.
TEST(ModelFormat, EveryShippedModelReads) {
  ContentRoot::Set(SourcePath("content"));
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SourcePath("content/models"))) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ModelData model;
    std::string error;
    ASSERT_TRUE(ModelLibrary::Read(name, model, error)) << error;
    // The vertices are a plain triangle list, three to a triangle, so the count must divide by
    // three; more than 12 means at least five triangles.
    EXPECT_GT(model.vertices.size(), 12u);
    EXPECT_EQ(model.vertices.size() % 3, 0u);
    ++count;
  }
  // Without this floor an empty or nearly empty folder would pass, as the loop would have little
  // or nothing to check.
  EXPECT_GE(count, 8);
}

// Each case gives ParseModel well-formed JSON with a fault in the model itself. The expected text
// is searched for inside the error, so the wording around it may change but the quoted part, such
// as the part number or the joint's name, may not. "#FFF" must fail just as a missing colour does:
// the short form is not accepted.
TEST(ModelFormat, FaultsNameWhatIsWrong) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"parts": [{"shape": "pyramid", "color": "#FFFFFF"}]})", "part 0: shape is not one of"},
      {R"({"parts": [{"shape": "box"}]})", "part 0: needs a colour"},
      {R"({"parts": [{"shape": "box", "color": "#FFF"}]})", "part 0: needs a colour"},
      {R"({"parts": [{"shape": "box", "color": "#FFFFFF", "joint": "tail"}]})", "joint \"tail\" is not listed"},
      {R"({"parts": [{"shape": "box", "material": "fur"}]})", "material slot \"fur\""},
      {R"({"joints": [{"name": "ear", "parent": "head"}], "parts": []})", "parent \"head\" is not listed before it"},
      {R"({"parts": [{"shape": "box", "color": "#FFFFFF", "size": [1, 2]}]})", "lists of three numbers"},
      {R"({"parts": [{"shape": "heightfield", "color": "#FFFFFF", "heights": [[0, 1], [2]]}]})", "height rows differ"},
      {R"({"nothing": true})", "has no \"parts\" list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ModelData m;
    std::string error;
    // The model and error are fresh for each case, so a message left by an earlier one cannot
    // satisfy the search below.
    EXPECT_FALSE(ParseModel("test", nlohmann::json::parse(c.json), m, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ModelFormat, PartsLandOnTheirJointsAndSlots) {
  const auto j = nlohmann::json::parse(R"({
    "materials": {"main": "#808080"},
    "joints": [{"name": "head", "pivot": [0, 1, 0.5]}],
    "parts": [{"shape": "box", "size": [1, 1, 1], "offset": [0, 0.5, 0], "material": "main"},
              {"shape": "sphere", "size": [0.4, 0.4, 0.4], "offset": [0, 1.2, 0.6], "color": "#FF0000", "joint": "head"}]})");
  ModelData m;
  std::string error;
  ASSERT_TRUE(ParseModel("two", j, m, error)) << error;
  // The JSON lists one joint, yet two come out: index 0 is a root that holds parts naming no
  // joint, and listed joints follow it.
  ASSERT_EQ(m.joints.size(), 2u);
  const ModelJoint& root = m.joints[0];
  const ModelJoint& head = m.joints[1];
  EXPECT_EQ(root.vertexCount, 36u);  // a box: 6 faces, 2 triangles each
  EXPECT_GT(head.vertexCount, 0u);
  // The height is the top of the highest part: the sphere reaches 1.2 + 0.4 / 2 = 1.4, while the
  // box ends at 0.5 + 0.5 = 1.0.
  EXPECT_NEAR(m.height, 1.4f, 1e-3f);
  // The box takes the renderer's tint (main slot); the sphere keeps its red.
  EXPECT_FLOAT_EQ(m.vertices[root.firstVertex].color.w, 1.0f);
  EXPECT_FLOAT_EQ(m.vertices[head.firstVertex].color.w, 0.0f);
  EXPECT_FLOAT_EQ(m.vertices[head.firstVertex].color.x, 1.0f);
  // A joint's vertices form one unbroken run from firstVertex. Their positions stay in model
  // space: the sphere is centred on its own offset, not shifted by the head's pivot (0, 1, 0.5),
  // and its size of 0.4 is a diameter, hence the radius of 0.2.
  for (size_t i = head.firstVertex; i < head.firstVertex + head.vertexCount; ++i)
    EXPECT_NEAR(glm::length(m.vertices[i].position - glm::vec3(0, 1.2f, 0.6f)), 0.2f, 0.01f);
}

// Capitals do not matter ("Run", "walk_slow"), and extra text after the word is allowed, as in
// "attack2". Several words may share a motion: "bite" and "attack2" both give Attack. An empty
// name is treated like an unknown one.
TEST(Motion, StateNamesPickTheMotionAndUnknownNamesIdle) {
  struct Case {
    const char* name;
    MotionKind kind;
  } cases[] = {{"Run", MotionKind::Run},        {"walk_slow", MotionKind::Walk}, {"bite", MotionKind::Attack},
               {"attack2", MotionKind::Attack}, {"Death", MotionKind::Death},    {"swim", MotionKind::Swim},
               {"Drink", MotionKind::Drink},    {"sleep", MotionKind::Sleep},    {"magic_cast", MotionKind::Skill},
               {"dance", MotionKind::Idle},     {"", MotionKind::Idle}};
  for (const Case& c : cases) EXPECT_EQ(MotionKindFromName(c.name), c.kind) << c.name;
}

TEST(Motion, LegsSwingWithSpeedAndStillWhenIdle) {
  // Both inputs name Idle and differ in speed alone, so the swing must come from the speed and not
  // from the motion's kind.
  MotionInput walk{MotionKind::Idle, 0.0f, 2.0f, 0, 0.3f, 0.0f};
  MotionInput still = walk;
  still.speed = 0.0f;
  const float walking = glm::angle(PoseJoint(walk, "leg_fl").rotation);
  const float standing = glm::angle(PoseJoint(still, "leg_fl").rotation);
  EXPECT_GT(walking, glm::radians(5.0f));
  EXPECT_LT(standing, glm::radians(0.5f));
  // Diagonal legs move together, the others against them.
  EXPECT_NEAR(glm::dot(PoseJoint(walk, "leg_fl").rotation, PoseJoint(walk, "leg_br").rotation), 1.0f, 1e-4f);
}

// A caster's shadow is looked up only where the sphere round its posed
// parts may shade: every posed vertex must lie inside it, in every motion,
// and it must hug a standing creature far closer than its height would.
TEST(PosedBound, HoldsEveryPosedVertex) {
  ContentRoot::Set(SourcePath("content"));
  // The world matrix moves, turns and scales by 1.3, so a bound that ignored any of these would
  // fail below.
  const glm::mat4 world = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(3, 1, -2)), 0.7f,
                                                 glm::vec3(0, 1, 0)),
                                     glm::vec3(1.3f));
  struct Case {
    MotionKind kind;
    float stateTime, speed;
  };
  const Case cases[] = {{MotionKind::Idle, 0.4f, 0.0f},   {MotionKind::Run, 0.3f, 7.0f},
                        {MotionKind::Attack, 0.2f, 0.0f}, {MotionKind::Skill, 0.4f, 0.0f},
                        {MotionKind::Death, 2.0f, 0.0f},  {MotionKind::Jump, 0.3f, 0.0f}};
  for (const char* name : {"deer", "bear", "wolf", "hawk"}) {
    LoadedModel model;
    std::string error;
    ASSERT_TRUE(ModelLibrary::Read(name, model.data, error)) << error;
    // Read fills just the model data, so the joint bounds PosedBound relies on are worked out
    // here, once per model, before any pose.
    model.jointBounds = JointBounds(model.data);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << name << " motion " << static_cast<int>(c.kind));
      MotionInput motion;
      motion.kind = c.kind;
      motion.stateTime = c.stateTime;
      motion.speed = c.speed;
      motion.clock = 1.3f;
      std::vector<glm::mat4> joints;
      // The joint matrices already include the world matrix, so the posed vertices and the bound
      // are both in world space.
      PoseModel(model.data, motion, world, joints);
      const glm::vec4 bound = PosedBound(model, joints.data(), joints.size());
      for (const MeshVertex& v : model.data.vertices) {
        // The vertex stores its joint index as a float; rounding makes it a safe subscript where a
        // cast alone could truncate to the joint before.
        const glm::vec3 p(joints[static_cast<size_t>(std::lround(v.joint))] * glm::vec4(v.position, 1.0f));
        ASSERT_LE(glm::distance(p, glm::vec3(bound)), bound.w + 1e-3f);
      }
      // The name is wrapped in a string because comparing two char pointers would compare
      // addresses. The 1.3 below is the world scale: a creature of height 1 has a culling radius
      // of 1.3 x 1.5 + 0.5 = 2.45, and its posed bound must stay under 80% of that, 1.96.
      if (c.kind == MotionKind::Idle && std::string(name) != "hawk") {
        // The sphere the renderer culls with is height x 1.5 + 0.5 m (a
        // hawk's wings reach past that: its bound is wider, rightly).
        EXPECT_LT(bound.w, (model.data.height * 1.3f * 1.5f + 0.5f) * 0.8f) << "hugs the creature";
      }
    }
  }
}

TEST_F(FrontEndTest, MissingModelDrawsTheLabelledBoxAndLogsOnce) {
  ScopedLogCapture log;
  SceneManager::RegisterScene("NoModel", [] {
    // Three objects share the missing name, at x = -2, 0 and 2, so over five frames the one
    // warning must hold across objects as well as frames.
    for (int i = 0; i < 3; ++i) {
      GameObject* go = Engine::Current().CreateObject("Ghost", nullptr);
      go->transform().SetPosition(glm::vec3(static_cast<float>(i) * 2.0f - 2.0f, 0.0f, 2.0f));
      Engine::Current().AddComponent<MeshRenderer>(*go)->mesh = "no_such_model";
    }
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("NoModel"));
  Frames(5);
  EXPECT_EQ(log.Count("model \"no_such_model\""), 1u);
  // Get still hands back a usable entry for a missing model, marked as a fallback; the wolf below
  // shows that real models are not marked.
  EXPECT_TRUE(front_.world().models().Get("no_such_model").fallback);
  const auto& labels = front_.world().labels();
  EXPECT_EQ(std::count_if(labels.begin(), labels.end(), [](const WorldLabel& l) { return l.text == "no_such_model"; }), 3);
  EXPECT_FALSE(front_.world().models().Get("wolf").fallback);
}

}  // namespace
}  // namespace wildkin::test
