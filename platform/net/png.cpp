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
  if (bytes.size() >= 24) {
    return fmt::format("image too large ({}x{}, limit {}x{})", ReadBigEndian32(bytes.data() + 16),
                       ReadBigEndian32(bytes.data() + 20), limits.maxWidth, limits.maxHeight);
  }
  return fmt::format("image too large (limit {}x{})", limits.maxWidth, limits.maxHeight);
}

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

}  // namespace

PngDecodeResult Png::TryDecode(std::span<const uint8_t> bytes, const PngLimits& limits, std::string_view name) {
  if (bytes.size() < sizeof(kSignature) || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    return Failure("not a PNG file", name);
  }
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) return Failure("out of memory", name);

  // Ancillary chunks too: a file that fails its own checksums is not trusted.
  int err = spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  if (!err) err = spng_set_image_limits(ctx.get(), limits.maxWidth, limits.maxHeight);
  if (!err) err = spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkCacheBytes);
  if (err) return Failure(fmt::format("bad decoder limits ({})", spng_strerror(err)), name);
  err = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  if (err) return Failure(spng_strerror(err), name);

  spng_ihdr ihdr{};
  err = spng_get_ihdr(ctx.get(), &ihdr);
  if (err) return Failure(Reason(err, bytes, limits), name);

  size_t size = 0;
  err = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (err) return Failure(Reason(err, bytes, limits), name);

  Texture texture;
  texture.name = std::string(name);
  texture.width = static_cast<int>(ihdr.width);
  texture.height = static_cast<int>(ihdr.height);
  texture.pixels.resize(size);
  err = spng_decode_image(ctx.get(), texture.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  // Reading on to IEND catches a file cut short after its pixel data and
  // checks the CRCs of the chunks that follow it.
  if (!err) err = spng_decode_chunks(ctx.get());
  if (err) return Failure(Reason(err, bytes, limits), name);
  if (!texture.IsValid()) return Failure("decoded size does not match the header", name);
  return PngDecodeResult{std::move(texture), {}};
}

std::optional<Texture> Png::Decode(std::span<const uint8_t> bytes, const PngLimits& limits, std::string_view name) {
  PngDecodeResult result = TryDecode(bytes, limits, name);
  if (!result.texture) Log::Error(result.error);
  return std::move(result.texture);
}

std::optional<std::vector<uint8_t>> Png::Encode(const Texture& texture) {
  auto fail = [&](std::string_view reason) -> std::optional<std::vector<uint8_t>> {
    Log::Errorf("png: cannot encode {}: {}", Label(texture.name), reason);
    return std::nullopt;
  };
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
  int err = spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  if (!err) err = spng_set_ihdr(ctx.get(), &ihdr);
  if (!err) {
    err = spng_encode_image(ctx.get(), texture.pixels.data(), texture.pixels.size(), SPNG_FMT_PNG,
                            SPNG_ENCODE_FINALIZE);
  }
  if (err) return fail(spng_strerror(err));

  size_t length = 0;
  std::unique_ptr<void, MallocFree> buffer(spng_get_png_buffer(ctx.get(), &length, &err));
  if (!buffer || err) return fail(err ? spng_strerror(err) : "no output");
  const auto* begin = static_cast<const uint8_t*>(buffer.get());
  return std::vector<uint8_t>(begin, begin + length);
}

bool Png::Save(const Texture& texture, const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = Encode(texture);
  if (!bytes) return false;
  return FileIO::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace wildkin
