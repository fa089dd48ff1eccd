#pragma once
// Bars over the world (enemies' health) as a few textured quads each. ImGui
// draws a rounded rectangle as a polygon with a one-pixel fringe of thin
// triangles for its soft edge; a software renderer sets up each of them on
// the thread that calls GL, and with dozens of enemies on screen that was
// most of the interface's time. Here each rounded strip of a bar
// (background, fill, gloss) is baked once for the bar's height, with the
// same one-pixel soft edge, and drawn as its left end, a stretched middle
// and its right end; a full bar (most are) is one such strip with its three
// parts laid over each other.

#include <glm/glm.hpp>
#include <imgui.h>

#include <vector>

#include "frontend/gl_api.h"

namespace wildkin {

// A filled bar's parts as ImGui rectangles: background, fill, gloss (a
// lighter top half). Returns how many there are (the fill may be empty).
struct BarPart {
  ImVec2 min, max;
  float radius;
  ImU32 color;
};
int BarParts(ImVec2 min, ImVec2 max, float fill, ImU32 color, ImU32 background, float radius, BarPart out[3]);

// The corner radius ImGui draws a rectangle with: it shrinks to fit.
float DrawnRounding(ImVec2 min, ImVec2 max, float radius);

class BarSprites {
 public:
  BarSprites() = default;
  ~BarSprites();
  BarSprites(const BarSprites&) = delete;
  BarSprites& operator=(const BarSprites&) = delete;

  struct Bar {
    ImVec2 min, max;
    float fill = 1.0f;
    ImU32 color = 0;
  };
  // Draws bars of one height with corners of `radius` under the bars' own
  // texture; returns those whose fill is too short for the baked ends, for
  // the caller to draw as ImGui rectangles.
  std::vector<Bar> Draw(ImDrawList& draw, const std::vector<Bar>& bars, ImU32 background, float radius);

  // One baked strip: the profile of a rounded rectangle of one height and
  // drawn radius, a pixel of margin round it. Texel columns: the left end
  // (`cap` of them), one middle column, the right end.
  struct Strip {
    float height = 0.0f;
    float radius = 0.0f;
    int row = 0;  // first texel row in the texture
    int rows = 0;
    int cap = 0;
    static Strip For(float height, float radius, int row);
    int columns() const { return 2 * cap + 1; }
    // What ImGui's soft edge covers of a point of the left end (texels; the
    // rectangle's left edge at x = 1, its top at y = 1).
    float Profile(float x, float y) const;
    // The same at a texel's centre, the right end mirroring the left.
    float Coverage(int column, int row) const;
    int Mirrored(int column) const { return column <= cap ? column : 2 * cap - column; }
    // Whether a rectangle of this height is drawn as this strip: ImGui
    // would round it so, and it is wide enough for both ends.
    bool Fits(ImVec2 min, ImVec2 max, float radius) const;
  };

 private:
  // The colour of a full bar's texel: its parts over each other.
  glm::vec4 FullTexel(int column, int row) const;
  void Bake(float height, float radius, ImU32 color, ImU32 background);
  void Quads(ImDrawList& draw, const Strip& strip, const BarPart& part) const;

  GLuint texture_ = 0;
  int width_ = 1, height_ = 1;
  float bakedHeight_ = -1.0f, bakedRadius_ = -1.0f;
  ImU32 bakedColor_ = 0, bakedBackground_ = 0;
  Strip bar_, gloss_, full_;
  BarPart fullParts_[3];  // a full bar's parts, in the full strip's texels
};

}  // namespace wildkin
