#pragma once
// PNG decoding and encoding for textures. Decoding treats every file as hostile
// (remote pictures): image size and chunk memory are capped and any CRC error
// fails the whole image.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/texture.h"

namespace wildkin {

struct PngLimits {
  uint32_t maxWidth = 4096;
  uint32_t maxHeight = 4096;
  // The decoder's chunk limits: the largest chunk it reads, and the memory it
  // keeps for ancillary chunks (text, metadata) in total, so a tiny image with
  // bloated chunks cannot make it allocate without bound.
  size_t maxChunkBytes = size_t{1} << 20;
  size_t maxChunkCacheBytes = size_t{8} << 20;
};

// Outcome of a decode that does not log: exactly one of the two is set.
struct PngDecodeResult {
  std::optional<Texture> texture;
  std::string error;  // one line starting "png: ", empty on success
};

// One 16-bit sample per pixel, top row first: a height map. Grey pictures
// keep their grey (8-bit grey is widened, 255 -> 65535); colour pictures give
// their red channel.
struct GreyImage16 {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> samples;  // width * height
};

struct PngGreyResult {
  std::optional<GreyImage16> image;
  std::string error;  // as PngDecodeResult::error
};

class Png {
 public:
  // Decodes to RGBA8 (palette, grey and 16-bit images are converted, tRNS
  // applied). On failure logs one line naming `name` and returns nothing.
  static std::optional<Texture> Decode(std::span<const uint8_t> bytes, const PngLimits& limits = {},
                                       std::string_view name = {});
  // Same as Decode but leaves reporting to the caller (a web request folds the
  // reason into its own error line), so nothing is logged. Thread-safe.
  static PngDecodeResult TryDecode(std::span<const uint8_t> bytes, const PngLimits& limits = {},
                                   std::string_view name = {});

  // Same checks and limits as TryDecode, keeping 16 bits per sample. Does not log.
  static PngGreyResult TryDecodeGrey16(std::span<const uint8_t> bytes, const PngLimits& limits = {},
                                       std::string_view name = {});

  // RGBA8 PNG of a valid texture; logs one line and returns nothing otherwise.
  static std::optional<std::vector<uint8_t>> Encode(const Texture& texture);

  // Encodes and replaces the file atomically (FileIO::WriteAtomic), so a crash
  // leaves either the old file or the new one. Logs one line and returns false
  // on failure.
  static bool Save(const Texture& texture, const std::string& path);
};

}  // namespace wildkin
