#include "frontend/bar_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wildkin {
namespace {

constexpr float kFar = 1e4f;  // a bar long enough that its ends are apart

// Signed distance (negative inside) from a point to the left end of a
// rounded rectangle reaching far to the right: left edge x0, top y0, bottom y1.
float LeftEndDistance(float x, float y, float x0, float y0, float y1, float r) {
  const float qx = (x0 + r) - x, qy = std::abs(y - (y0 + y1) * 0.5f) - ((y1 - y0) * 0.5f - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

int BarParts(ImVec2 min, ImVec2 max, float fill, ImU32 color, ImU32 background, float radius, BarPart out[3]) {
  out[0] = {min, max, radius, background};
  if (fill <= 0.0f) return 1;
  const ImVec2 end(min.x + (max.x - min.x) * std::clamp(fill, 0.0f, 1.0f), max.y);
  out[1] = {min, end, radius, color};
  out[2] = {ImVec2(min.x + 2, min.y + 2), ImVec2(std::max(min.x + 2, end.x - 2), (min.y + max.y) * 0.5f),
            radius * 0.5f, IM_COL32(255, 255, 255, 45)};
  return 3;
}

float DrawnRounding(ImVec2 min, ImVec2 max, float radius) {
  return std::min({radius, std::abs(max.x - min.x) * 0.5f - 1.0f, std::abs(max.y - min.y) * 0.5f - 1.0f});
}

BarSprites::Strip BarSprites::Strip::For(float height, float radius, int row) {
  Strip s;
  s.height = height;
  s.radius = std::max(radius, 0.0f);
  s.row = row;
  // The margin pixel on either side of the edges, and the soft edge's half pixel.
  s.rows = static_cast<int>(std::ceil(height)) + 2;
  // The corner's arc ends a column before the middle one.
  s.cap = static_cast<int>(std::ceil(s.radius)) + 2;
  return s;
}

float BarSprites::Strip::Profile(float x, float y) const {
  // The rectangle's edges lie on texel borders, so a bar drawn on whole
  // pixels gets the soft edge ImGui gives it: alpha 1 half a pixel inside
  // the edge, 0 half a pixel outside.
  const float d = LeftEndDistance(x, y, 1.0f, 1.0f, 1.0f + height, radius);
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float BarSprites::Strip::Coverage(int column, int row) const {
  return Profile(static_cast<float>(Mirrored(column)) + 0.5f, static_cast<float>(row) + 0.5f);
}

glm::vec4 BarSprites::FullTexel(int column, int row) const {
  const float x = static_cast<float>(full_.Mirrored(column)) + 0.5f, y = static_cast<float>(row) + 0.5f;
  // Each part over what lies below it (premultiplied), as the frame's blending lays them.
  glm::vec4 sum(0.0f);
  for (int i = 0; i < 3; ++i) {
    const BarPart& p = fullParts_[i];
    const Strip& shape = i == 2 ? gloss_ : bar_;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(p.color);
    const float a = c.w * shape.Profile(x - p.min.x, y - p.min.y);
    sum = glm::vec4(c.x * a, c.y * a, c.z * a, a) + sum * (1.0f - a);
  }
  if (sum.w > 0.0f) return glm::vec4(glm::vec3(sum) / sum.w, sum.w);
  // Outside, the colour of the edge (the fill's, which covers the
  // background there), so filtering towards it does not pale the edge.
  const ImVec4 edge = ImGui::ColorConvertU32ToFloat4(fullParts_[1].color);
  return glm::vec4(edge.x, edge.y, edge.z, 0.0f);
}

bool BarSprites::Strip::Fits(ImVec2 min, ImVec2 max, float wanted) const {
  const float drawn = std::max(DrawnRounding(min, max, wanted), 0.0f);
  return std::abs((max.y - min.y) - height) < 1e-3f && std::abs(drawn - radius) < 1e-3f &&
         max.x - min.x >= static_cast<float>(2 * cap - 2);
}

BarSprites::~BarSprites() {
  if (texture_) glDeleteTextures(1, &texture_);
}

void BarSprites::Bake(float height, float radius, ImU32 color, ImU32 background) {
  if (texture_ && height == bakedHeight_ && radius == bakedRadius_ && color == bakedColor_ &&
      background == bakedBackground_)
    return;
  // The gloss is a bar's part too: its height and radius follow the bar's.
  BarParts(ImVec2(0, 0), ImVec2(kFar, height), 1.0f, color, background, radius, fullParts_);
  bar_ = Strip::For(height, std::max(DrawnRounding(fullParts_[0].min, fullParts_[0].max, radius), 0.0f), 0);
  const BarPart& gloss = fullParts_[2];
  gloss_ = Strip::For(gloss.max.y - gloss.min.y, std::max(DrawnRounding(gloss.min, gloss.max, gloss.radius), 0.0f),
                      bar_.rows);
  // The full bar: the bar's rows, ends wide enough for the gloss's ends too.
  full_ = bar_;
  full_.row = bar_.rows + gloss_.rows;
  full_.cap = std::max(bar_.cap, static_cast<int>(std::ceil(gloss.min.x)) + gloss_.cap);
  width_ = std::max({bar_.columns(), gloss_.columns(), full_.columns()});
  height_ = full_.row + full_.rows;
  std::vector<uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
  auto texel = [&](int column, int row) {
    return pixels.data() + (static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(column)) * 4;
  };
  for (const Strip* s : {&bar_, &gloss_})
    for (int row = 0; row < s->rows; ++row)
      for (int column = 0; column < width_; ++column) {
        const float a = column < s->columns() ? s->Coverage(column, row) : 0.0f;
        texel(column, s->row + row)[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
      }
  for (int row = 0; row < full_.rows; ++row)
    for (int column = 0; column < width_; ++column) {
      glm::vec4 c = FullTexel(std::min(column, full_.columns() - 1), row);
      if (column >= full_.columns()) c.w = 0.0f;  // unused texels
      uint8_t* t = texel(column, full_.row + row);
      for (int k = 0; k < 4; ++k) t[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Linear: a bar at a fraction of a pixel shifts its soft edge by as much.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  bakedHeight_ = height;
  bakedRadius_ = radius;
  bakedColor_ = color;
  bakedBackground_ = background;
}

void BarSprites::Quads(ImDrawList& draw, const Strip& strip, const BarPart& part) const {
  // Texels map one to one onto pixels, a margin pixel outside the rectangle.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_), cap = static_cast<float>(strip.cap);
  const float top = part.min.y - 1.0f, bottom = top + static_cast<float>(strip.rows);
  const float v0 = static_cast<float>(strip.row) / h, v1 = static_cast<float>(strip.row + strip.rows) / h;
  const float left = part.min.x - 1.0f, right = part.max.x + 1.0f;
  const float middle = (cap + 0.5f) / w;
  draw.PrimReserve(18, 12);
  draw.PrimRectUV(ImVec2(left, top), ImVec2(left + cap, bottom), ImVec2(0.0f, v0), ImVec2(cap / w, v1), part.color);
  draw.PrimRectUV(ImVec2(left + cap, top), ImVec2(right - cap, bottom), ImVec2(middle, v0), ImVec2(middle, v1),
                  part.color);
  draw.PrimRectUV(ImVec2(right - cap, top), ImVec2(right, bottom), ImVec2((cap + 1.0f) / w, v0),
                  ImVec2((2.0f * cap + 1.0f) / w, v1), part.color);
}

std::vector<BarSprites::Bar> BarSprites::Draw(ImDrawList& draw, const std::vector<Bar>& bars, ImU32 background,
                                              float radius) {
  std::vector<Bar> left;
  if (bars.empty()) return left;
  Bake(bars.front().max.y - bars.front().min.y, radius, bars.front().color, background);
  draw.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
  BarPart parts[3];
  for (const Bar& bar : bars) {
    const int n = BarParts(bar.min, bar.max, bar.fill, bar.color, background, radius, parts);
    const Strip* strips[3] = {&bar_, &bar_, &gloss_};
    bool fits = true;
    for (int i = 0; i < n; ++i) fits = fits && strips[i]->Fits(parts[i].min, parts[i].max, parts[i].radius);
    if (!fits) {
      left.push_back(bar);
    } else if (bar.fill >= 1.0f && bar.color == bakedColor_ && full_.Fits(bar.min, bar.max, radius)) {
      Quads(draw, full_, {bar.min, bar.max, radius, IM_COL32_WHITE});
    } else {
      for (int i = 0; i < n; ++i) Quads(draw, *strips[i], parts[i]);
    }
  }
  draw.PopTextureID();
  return left;
}

}  // namespace wildkin
