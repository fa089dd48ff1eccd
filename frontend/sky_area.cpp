#include "frontend/sky_area.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

std::vector<glm::vec2> SkyArea(const glm::mat4& invViewProj, const glm::vec3& eye, float margin) {
  // The far-plane point of NDC (x, y) is invViewProj * (x, y, 1, 1): its
  // height above the eye, times w, is linear in x and y, so the horizon is a
  // line on the screen and the sky the half of it where that is positive.
  auto lift = [&](const glm::vec4& p) { return p.y - eye.y * p.w; };
  const float a = lift(invViewProj[0]), b = lift(invViewProj[1]);
  float c = lift(invViewProj[2] + invViewProj[3]);
  const float w = (invViewProj[2] + invViewProj[3]).w;  // at the screen's centre; one sign over the screen
  const float sign = w < 0.0f ? -1.0f : 1.0f;
  c += margin * (std::abs(a) + std::abs(b)) * sign;
  auto above = [&](const glm::vec2& p) { return (a * p.x + b * p.y + c) * sign; };
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<glm::vec2> out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = corners[i], q = corners[(i + 1) % 4];
    const float fp = above(p), fq = above(q);
    if (fp >= 0.0f) out.push_back(p);
    if ((fp >= 0.0f) != (fq >= 0.0f)) out.push_back(p + (q - p) * (fp / (fp - fq)));
  }
  if (out.size() < 3) out.clear();
  return out;
}

bool SunMayShow(const glm::mat4& invViewProj, const glm::vec3& eye, const glm::vec3& towardsSun, float radians) {
  glm::vec3 rays[4];
  glm::vec3 axis(0.0f);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 far = invViewProj * glm::vec4(corners[i], 1.0f, 1.0f);
    rays[i] = glm::normalize(glm::vec3(far) / far.w - eye);
    axis += rays[i];
  }
  axis = glm::normalize(axis);
  float spread = 0.0f;  // the cone's half-angle
  for (const glm::vec3& ray : rays) spread = std::max(spread, std::acos(std::clamp(glm::dot(axis, ray), -1.0f, 1.0f)));
  const float apart = std::acos(std::clamp(glm::dot(axis, glm::normalize(towardsSun)), -1.0f, 1.0f));
  return apart < spread + radians;
}

}  // namespace wildkin
