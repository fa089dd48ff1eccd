/*
 * Converts between PNG bytes and pixel buffers through libspng. Both decoders share one routine
 * that applies the limits, fills a raw buffer and reports failure as a text reason, with an empty
 * string meaning success; they differ in the pixel format they ask for and how they package the
 * result. Encoding runs the other way, from a valid texture to a byte vector that Save writes out.
 * Each decoder or encoder context belongs to a single call, so calls share no state.
 */
#include "platform/net/png.h"

#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/engine/log.h"
#include "platform/io/file_io.h"

namespace wildkin {
namespace {

struct CtxFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxFree>;

// The encoder's output buffer comes from malloc, so it has to go back through free rather than
// delete.
struct MallocFree {
  void operator()(void* p) const { std::free(p); }
};

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t ReadBigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::string Label(std::string_view name) { return name.empty() ? std::string("(unnamed image)") : std::string(name); }

// spng refuses an over-limit header before filling it in, so the size for the
// message comes straight from the IHDR bytes (signature, length, type, w, h).
std::string TooLargeReason(std::span<const uint8_t> bytes, const PngLimits& limits) {
  // Width sits at offset 16 (8 signature, 4 length, 4 type) and height at 20, so 24 bytes must be
  // present before either is read.
  if (bytes.size() >= 24) {
    return fmt::format("image too large ({}x{}, limit {}x{})", ReadBigEndian32(bytes.data() + 16),
                       ReadBigEndian32(bytes.data() + 20), limits.maxWidth, limits.maxHeight);
  }
  return fmt::format("image too large (limit {}x{})", limits.maxWidth, limits.maxHeight);
}

// Gives limit and truncation errors a message with the caller's own figures; other codes keep the
// library's wording.
std::string Reason(int err, std::span<const uint8_t> bytes, const PngLimits& limits) {
  switch (err) {
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT:
      return TooLargeReason(bytes, limits);
    case SPNG_ECHUNK_LIMITS:
      return fmt::format("chunk data over the limit ({} bytes per chunk, {} bytes in total)", limits.maxChunkBytes,
                         limits.maxChunkCacheBytes);
    case SPNG_IO_EOF:
    case SPNG_EOF:
      return "truncated data";
    default:
      return spng_strerror(err);
  }
}

PngDecodeResult Failure(std::string_view reason, std::string_view name) {
  return PngDecodeResult{std::nullopt, fmt::format("png: {}: {}", reason, Label(name))};
}

// Decodes `bytes` into `out` in spng format `format`, checking the signature,
// the limits and every CRC up to IEND. Returns the reason on failure.
std::string DecodeInto(std::span<const uint8_t> bytes, const PngLimits& limits, int format, spng_ihdr& ihdr,
                       std::vector<uint8_t>& out) {
  // The size test comes first so that memcmp never reads past a short or empty input.
  if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    return "not a PNG file";
  }
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) return "out of memory";

  // Ancillary chunks too: a file that fails its own checksums is not trusted.
  int err = spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  // Each step runs only if the previous one succeeded, so err holds the first failure.
  if (!err) err = spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight);
  if (!err) err = spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkCacheBytes);
  if (err) return fmt::format("bad decoder limits ({})", spng_strerror(err));
  err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  if (err) return spng_strerror(err);

  err = spng_get_ihdr(ctx.get(), &ihdr);
  if (err) return Reason(err, bytes, limits);

  size_t size = 0;
  err = spng_decoded_image_size(ctx.get(), format, &size);
  if (err) return Reason(err, bytes, limits);
  // The size comes from a header that already passed the width and height limits, which bounds
  // this allocation: at 4096x4096, RGBA8 needs 64 MiB and RGBA16 twice that.
  out.resize(size);
  // The TRNS flag turns a tRNS chunk into alpha values; without it such pixels would come out
  // opaque.
  err = spng_decode_image(ctx.get(), out.data(), size, format, SPNG_DECODE_TRNS);
  // Reading on to IEND catches a file cut short after its pixel data and
  // checks the CRCs of the chunks that follow it.
  if (!err) err = spng_decode_chunks(ctx.get());
  if (err) return Reason(err, bytes, limits);
  return {};
}

}  // namespace

PngDecodeResult Png::TryDecode(std::span<const uint8_t> bytes, const PngLimits& limits, std::string_view name) {
  Texture texture;
  spng_ihdr ihdr{};
  // Pixels are decoded straight into the texture, which is dropped with its partial contents if a
  // reason comes back.
  const std::string reason = DecodeInto(bytes, limits, SPNG_FMT_RGBA8, ihdr, texture.pixels);
  if (!reason.empty()) return Failure(reason, name);
  texture.name = std::string(name);
  texture.width = static_cast<int>(ihdr.width);
  texture.height = static_cast<int>(ihdr.height);
  if (!texture.IsValid()) return Failure("decoded size does not match the header", name);
  return PngDecodeResult{std::move(texture), {}};
}

PngGreyResult Png::TryDecodeGrey16(std::span<const uint8_t> bytes, const PngLimits& limits, std::string_view name) {
  std::vector<uint8_t> rgba16;
  spng_ihdr ihdr{};
  std::string reason = DecodeInto(bytes, limits, SPNG_FMT_RGBA16, ihdr, rgba16);
  const size_t count = static_cast<size_t>(ihdr.width) * static_cast<size_t>(ihdr.height);
  // RGBA16 takes 8 bytes per pixel, four channels of two bytes, so a 10x10 picture must give 800.
  // The copy loop below relies on this match to stay within the buffer.
  if (reason.empty() && rgba16.size() != count * 8) reason = "decoded size does not match the header";
  if (!reason.empty()) return PngGreyResult{std::nullopt, Failure(reason, name).error};
  GreyImage16 image;
  image.width = static_cast<int>(ihdr.width);
  image.height = static_cast<int>(ihdr.height);
  image.samples.resize(count);
  // RGBA16 comes out in host order; the red channel is the grey of a grey picture.
  for (size_t i = 0; i < count; ++i) std::memcpy(&image.samples[i], &rgba16[i * 8], sizeof(uint16_t));
  return PngGreyResult{std::move(image), {}};
}

std::optional<Texture> Png::Decode(std::span<const uint8_t> bytes, const PngLimits& limits, std::string_view name) {
  PngDecodeResult result = TryDecode(bytes, limits, name);
  // The error is logged here and not in TryDecode, which leaves reporting to its callers.
  if (!result.texture) Log::Error(result.error);
  return std::move(result.texture);
}

std::optional<std::vector<uint8_t>> Png::Encode(const Texture& texture) {
  auto fail = [&](std::string_view reason) -> std::optional<std::vector<uint8_t>> {
    Log::Errorf("png: cannot encode {}: {}", Label(texture.name), reason);
    return std::nullopt;
  };
  // The encoder is given the buffer's own length, so a size that disagrees with width and height
  // is turned away before a context is made.
  if (!texture.IsValid()) {
    return fail(fmt::format("invalid texture ({}x{} with {} bytes of pixels)", texture.width, texture.height,
                            texture.pixels.size()));
  }
  Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return fail("out of memory");

  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(texture.width);
  ihdr.height = static_cast<uint32_t>(texture.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  // Without this option the encoder has no internal buffer to hand over below; it has to be set
  // before encoding starts.
  int err = spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  if (!err) err = spng_set_ihdr(ctx.get(), &ihdr);
  if (!err) {
    // FMT_PNG means the pixels already have the layout the header declares, here 8-bit RGBA.
    // FINALIZE also writes the closing IEND chunk.
    err = spng_encode_image(ctx.get(), texture.pixels.data(), texture.pixels.size(), SPNG_FMT_PNG,
                            SPNG_ENCODE_FINALIZE);
  }
  if (err) return fail(spng_strerror(err));

  size_t length = 0;
  // Ownership of the buffer passes to the caller, so it is held separately from the context and
  // freed once the bytes are copied into the vector.
  std::unique_ptr<void, MallocFree> buffer(spng_get_png_buffer(ctx.get(), &length, &err));
  if (!buffer || err) return fail(err ? spng_strerror(err) : "no output");
  const auto* begin = static_cast<const uint8_t*>(buffer.get());
  return std::vector<uint8_t>(begin, begin + length);
}

bool Png::Save(const Texture& texture, const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = Encode(texture);
  // Encode has already logged the reason, and the existing file has not been touched at this
  // point.
  if (!bytes) return false;
  return FileIO::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace wildkin
