#pragma once
// Where the sky can show: below the horizon the sky shader gives the
// horizon colour the frame is cleared with, so only the part of the screen
// whose view rays point upwards needs its pixels shaded.

#include <glm/glm.hpp>

#include <vector>

namespace wildkin {

// The convex polygon (normalized device coordinates, in order round it) of
// the screen whose view rays, from `eye` through the far plane of
// `invViewProj`, point above the horizontal, widened by `margin` (NDC
// units); empty when the view sees no sky.
std::vector<glm::vec2> SkyArea(const glm::mat4& invViewProj, const glm::vec3& eye, float margin);

// Whether any view ray (from `eye` through the far plane, as the sky shader
// casts them) comes within `radians` of `towardsSun`: the cone round the
// screen's four corner rays, so it may answer yes for a sun just off screen.
bool SunMayShow(const glm::mat4& invViewProj, const glm::vec3& eye, const glm::vec3& towardsSun, float radians);

}  // namespace wildkin
