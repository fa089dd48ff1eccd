#pragma once
// A picture in memory: tightly packed RGBA8 rows, top row first. What PNG
// decoding and image web requests produce and what the interface draws.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wildkin {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  static constexpr int kBytesPerPixel = 4;

  // True when the size is positive and the pixel buffer matches it exactly.
  bool IsValid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * kBytesPerPixel;
  }
};

}  // namespace wildkin
