// The sky leaves out the sun's glow only where no view ray comes near the
// sun: the test must say yes for every view that could show it.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include "frontend/render_view.h"
#include "frontend/sky_area.h"

namespace wildkin::test {
namespace {

TEST(SunMayShow, OnlyViewsThatComeNearTheSun) {
  const glm::vec3 eye(2.0f, 3.0f, -1.0f);
  const glm::mat4 view = ViewLookAt(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const glm::mat4 perspective = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f);
  const glm::mat4 ortho = glm::ortho(-10.0f, 10.0f, -6.0f, 6.0f, 0.3f, 300.0f);
  auto up = [](float degrees) {  // in the view's vertical plane, from straight ahead
    return glm::vec3(0.0f, std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
  };
  struct Case {
    const char* what;
    const glm::mat4* projection;
    glm::vec3 sun;
    bool mayShow;
  };
  const Case cases[] = {
      {"straight ahead", &perspective, up(0.0f), true},
      {"above the top edge, within the glow", &perspective, up(45.0f), true},
      // The corner rays are ~50 degrees off the axis: 50 + 25 < 80.
      {"well above the screen", &perspective, up(80.0f), false},
      {"behind", &perspective, glm::vec3(0.3f, 0.2f, -1.0f), false},
      {"to the side, just off the corner", &perspective, glm::vec3(1.0f, 0.0f, 0.6f), true},
      {"orthographic, ahead", &ortho, up(5.0f), true},
      {"orthographic, far above", &ortho, up(70.0f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SunMayShow(glm::inverse(*c.projection * view), eye, c.sun, glm::radians(25.0f)), c.mayShow);
  }
}

}  // namespace
}  // namespace wildkin::test
