// While the care screen shows, its camera is the main camera, and the
// cameras it put aside come back when it closes.

#include <gtest/gtest.h>

#include "kidcare/care_camera.h"
#include "platform/engine/engine_all.h"
#include "platform/view/camera.h"
#include "tests/support/game_test.h"

namespace wildkin::test {
namespace {

class CareCameraTest : public GameTest {
 protected:
  Camera* AddCamera(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag("MainCamera");
    return go->AddComponent<Camera>();
  }
};

TEST_F(CareCameraTest, TheCareCameraIsMainWhileTheScreenShowsAndPutsBackOnlyWhatItSwitchedOff) {
  engine.BeginBuild();
  Camera* world = AddCamera("WorldCamera");
  Camera* spare = AddCamera("SpareCamera");
  spare->SetEnabled(false);
  GameObject* screen = GameObject::Create("CareCanvas");
  screen->SetActive(false);
  Camera* care = AddCamera("CareCamera", &screen->transform());
  care->gameObject().AddComponent<CareCamera>();
  engine.EndBuild();
  engine.RunFrames(1);
  ASSERT_EQ(Camera::main(), world);

  screen->SetActive(true);
  EXPECT_EQ(Camera::main(), care);
  EXPECT_FALSE(world->enabled());

  Camera* late = AddCamera("AnimalCamera");  // shown while the screen is up
  engine.RunFrames(1);
  EXPECT_EQ(Camera::main(), care);
  EXPECT_FALSE(late->enabled());

  screen->SetActive(false);
  EXPECT_TRUE(late->enabled());
  EXPECT_TRUE(world->enabled());
  EXPECT_FALSE(spare->enabled()) << "a camera that was off before stays off";
  EXPECT_EQ(Camera::main(), world);

  screen->SetActive(true);
  EXPECT_EQ(Camera::main(), care) << "and again at the next visit";
}

}  // namespace
}  // namespace wildkin::test
