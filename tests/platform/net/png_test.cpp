/*
 * Checks PNG encoding and decoding: textures go out through Png::Encode or Png::Save and come back
 * through Png::Decode, while damaged or oversized input has to be refused. Valid bytes come from
 * Encode itself or, for other colour types, straight from libspng. Broken files are made by
 * editing a good one, so the helpers find, build and insert chunks and recompute checksums. Log
 * output is captured around the failing calls, because the number and wording of the lines is part
 * of what is checked. The save tests use a directory per test and look at what is left in it.
 */
#include "platform/net/png.h"

#include <gtest/gtest.h>
#include <spng.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// Every byte differs between neighbours and alpha runs through 0 and 255, so
// a swapped channel, a dropped row or premultiplied alpha shows up.
Texture Pattern(int width, int height) {
  Texture t;
  t.name = "pattern";
  t.width = width;
  t.height = height;
  // The casts make the byte count a size_t product rather than an int one. A 7x5 texture gets 7 *
  // 5 * 4 = 140 bytes.
  t.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(x * 37 + y * 11);
      p[1] = static_cast<uint8_t>(x * 5 + y * 91 + 3);
      // The value may fall below zero; the cast keeps it modulo 256. At x = 20, y = 0 it is -5 and
      // is stored as 251.
      p[2] = static_cast<uint8_t>(255 - x * 13 - y * 7);
      // The case is picked by x + y modulo 3, so row 0 starts with alpha 0, 255, 58, the last
      // being 2 * 29 + 0.
      p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 255 : x * 29 + y);
    }
  }
  return t;
}

// A failed encode is recorded as a non-fatal failure and yields an empty vector, so the calling
// test carries on with no bytes instead of stopping here.
std::vector<uint8_t> EncodeOrDie(const Texture& t) {
  std::optional<std::vector<uint8_t>> bytes = Png::Encode(t);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

// The PNG chunk CRC is zlib's CRC-32.
uint32_t Crc32(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(0L, data, static_cast<uInt>(size)));
}

// Writes the most significant byte first, as PNG stores its integers: 260 becomes 0, 0, 1, 4.
void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk (length, type, data, CRC over type and data); `crcDelta` spoils it.
std::vector<uint8_t> Chunk(const char (&type)[5], const std::vector<uint8_t>& data, uint32_t crcDelta = 0) {
  // The type parameter is a reference to char[5], so only a four-letter literal fits. Its
  // terminating zero is left out by copying just four bytes.
  std::vector<uint8_t> chunk;
  chunk.reserve(12 + data.size());  // also keeps GCC 12's -O3 overflow analysis from misfiring
  // The length field counts the data alone, not the type or the CRC. The 12 reserved above are
  // those three fields of 4 bytes each.
  PutBigEndian32(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  // Skips the 4 length bytes, which the CRC does not cover. This must run before the CRC itself is
  // appended.
  uint32_t crc = Crc32(chunk.data() + 4, chunk.size() - 4);
  PutBigEndian32(chunk, crc + crcDelta);
  return chunk;
}

// Signature (8) + IHDR (4 length, 4 type, 13 data, 4 CRC).
constexpr size_t kAfterIhdr = 33;

// Takes the PNG by value, so the caller's bytes stay as they were. The input must hold at least
// the 33 bytes up to the insertion point. The new chunk lands ahead of the pixel data, so the
// decoder meets it first.
std::vector<uint8_t> WithChunkAfterIhdr(std::vector<uint8_t> png, const std::vector<uint8_t>& chunk) {
  png.insert(png.begin() + kAfterIhdr, chunk.begin(), chunk.end());
  return png;
}

// Builds the body of a tEXt chunk: a keyword, a zero separator, then the text. The 8 keyword bytes
// come on top of textBytes, so TextData(4) is 12 bytes long.
std::vector<uint8_t> TextData(size_t textBytes) {
  static constexpr uint8_t kKeyword[] = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  std::vector<uint8_t> data(sizeof(kKeyword) + textBytes, 'x');
  std::copy(std::begin(kKeyword), std::end(kKeyword), data.begin());
  return data;
}

// Offset of the first byte of the named chunk's data.
size_t ChunkDataOffset(const std::vector<uint8_t>& png, std::string_view type) {
  // Starts behind the 8-byte signature. In a normal file IHDR sits at 8, so its data is found at
  // 16, and the next chunk starts at 8 + 12 + 13 = 33.
  size_t at = 8;
  // The length and type fields together take 8 bytes; the loop ends when fewer are left, so
  // neither is read past the end.
  while (at + 8 <= png.size()) {
    uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) | (uint32_t{png[at + 2]} << 8) |
                      uint32_t{png[at + 3]};
    if (std::string_view(reinterpret_cast<const char*>(&png[at + 4]), 4) == type) return at + 8;
    at += 12 + length;
  }
  // Fails the test without stopping it. The 0 returned is the signature's position, which no chunk
  // data can have.
  ADD_FAILURE() << "no chunk " << type;
  return 0;
}

TEST(PngTest, RoundTripKeepsEveryPixel) {
  // The long, thin sizes make a mix-up of width and height visible, and 1x1 is the smallest image
  // there is.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{300, 2}, std::pair{2, 300}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Texture original = Pattern(w, h);
    std::vector<uint8_t> bytes = EncodeOrDie(original);
    std::optional<Texture> decoded = Png::Decode(bytes, {}, "round-trip");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    EXPECT_EQ(decoded->name, "round-trip");
    EXPECT_EQ(decoded->pixels, original.pixels);
  }
}

// Images we did not write ourselves come in other colour types; all must
// arrive as RGBA8 with transparency applied.
struct ForeignImage {
  // The sample layout follows the colour type: one byte per pixel for grey, one palette index per
  // pixel for indexed, three bytes per pixel for truecolour.
  const char* label;
  uint8_t colorType;
  std::vector<uint8_t> samples;  // 2x1 image
  std::vector<uint8_t> expectedRgba;
};

std::vector<uint8_t> EncodeForeign(const ForeignImage& image) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_ihdr ihdr{};
  ihdr.width = 2;
  ihdr.height = 1;
  ihdr.bit_depth = 8;
  ihdr.color_type = image.colorType;
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  EXPECT_EQ(spng_set_ihdr(ctx, &ihdr), 0);
  if (image.colorType == SPNG_COLOR_TYPE_INDEXED) {
    spng_plte plte{};
    plte.n_entries = 2;
    plte.entries[0] = {10, 20, 30, 0};
    plte.entries[1] = {200, 100, 50, 0};
    EXPECT_EQ(spng_set_plte(ctx, &plte), 0);
    spng_trns trns{};
    // Only the first palette entry gets an alpha value. Entries beyond the tRNS list are opaque,
    // which is why index 1 is expected with alpha 255.
    trns.n_type3_entries = 1;
    trns.type3_alpha[0] = 128;
    EXPECT_EQ(spng_set_trns(ctx, &trns), 0);
  } else if (image.colorType == SPNG_COLOR_TYPE_TRUECOLOR) {
    // For truecolour, tRNS names one colour as transparent. The pixel 1, 2, 3 matches it and must
    // come out with alpha 0; 4, 5, 6 does not and gets 255.
    spng_trns trns{};
    trns.red = 1;
    trns.green = 2;
    trns.blue = 3;
    EXPECT_EQ(spng_set_trns(ctx, &trns), 0);
  }
  EXPECT_EQ(spng_encode_image(ctx, image.samples.data(), image.samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
            0);
  size_t length = 0;
  int err = 0;
  // Ownership of the buffer passes to the caller, who releases it with free. The bytes are copied
  // into the vector before that.
  void* buffer = spng_get_png_buffer(ctx, &length, &err);
  std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + length);
  std::free(buffer);
  spng_ctx_free(ctx);
  return out;
}

TEST(PngTest, DecodesOtherColourTypesToRgba) {
  const ForeignImage cases[] = {
      {"grey", SPNG_COLOR_TYPE_GRAYSCALE, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
      {"palette with alpha", SPNG_COLOR_TYPE_INDEXED, {0, 1}, {10, 20, 30, 128, 200, 100, 50, 255}},
      {"rgb with colour key", SPNG_COLOR_TYPE_TRUECOLOR, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 0, 4, 5, 6, 255}},
  };
  for (const ForeignImage& image : cases) {
    SCOPED_TRACE(image.label);
    std::optional<Texture> decoded = Png::Decode(EncodeForeign(image));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, image.expectedRgba);
  }
}

struct BadPng {
  const char* label;
  std::vector<uint8_t> bytes;
  const char* reason;
};

TEST(PngTest, MalformedDataGivesNoTextureAndOneErrorLine) {
  const std::vector<uint8_t> good = EncodeOrDie(Pattern(16, 16));
  const size_t idat = ChunkDataOffset(good, "IDAT");
  // The length field is at idat - 8 to idat - 5, high byte first. Only its low two bytes are read,
  // which is enough below 65536.
  const size_t idatLength = (size_t{good[idat - 6]} << 8) | good[idat - 5];  // small image: < 64 KiB
  std::vector<uint8_t> badIdatCrc = good;
  // The CRC follows the data directly, so this flips a bit in its first byte and leaves the pixels
  // alone.
  badIdatCrc[idat + idatLength] ^= 0x01;
  std::vector<uint8_t> badIhdr = good;
  // Byte 3 of the IHDR data is the low byte of the width, so 16 turns into 17.
  badIhdr[ChunkDataOffset(good, "IHDR") + 3] ^= 0x01;  // width changes, CRC no longer matches
  // Compressed pixels spoiled but the chunk CRC made to match: only the
  // decompressor can notice.
  std::vector<uint8_t> badDeflate = good;
  // Bytes 0 and 1 are the zlib header; byte 2 is the first of the deflate stream.
  badDeflate[idat + 2] ^= 0xff;
  // Starts at the chunk type, 4 bytes ahead of the data, because the CRC covers both.
  uint32_t crc = Crc32(&badDeflate[idat - 4], idatLength + 4);
  for (int i = 0; i < 4; ++i) badDeflate[idat + idatLength + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));

  const BadPng cases[] = {
      {"empty", {}, "not a PNG file"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG file"},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "truncated data"},
      {"cut in the pixel data", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "truncated data"},
      {"cut before IEND", std::vector<uint8_t>(good.begin(), good.end() - 12), "truncated data"},
      {"pixel data CRC", badIdatCrc, "invalid chunk checksum"},
      {"header CRC", badIhdr, "invalid chunk checksum"},
      {"ancillary chunk CRC", WithChunkAfterIhdr(good, Chunk("tEXt", TextData(4), 1)), "invalid chunk checksum"},
      {"compressed data", badDeflate, ""},
  };
  for (const BadPng& bad : cases) {
    SCOPED_TRACE(bad.label);
    ScopedLogCapture log;
    std::optional<Texture> decoded = Png::Decode(bad.bytes, {}, "hostile.png");
    EXPECT_FALSE(decoded.has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("png: ", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("hostile.png"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(bad.reason), std::string::npos) << log.Lines()[0];
  }
}

TEST(PngTest, ValidAncillaryChunkIsAccepted) {
  // Counterpart of the spoiled-CRC case above: the chunk itself is fine.
  std::vector<uint8_t> bytes = WithChunkAfterIhdr(EncodeOrDie(Pattern(4, 4)), Chunk("tEXt", TextData(4)));
  EXPECT_TRUE(Png::Decode(bytes).has_value());
}

TEST(PngTest, TryDecodeReportsWithoutLogging) {
  ScopedLogCapture log;
  // The message comes back in the result, file name included, while the captured log must stay
  // empty.
  PngDecodeResult result = Png::TryDecode(std::vector<uint8_t>{1, 2, 3}, {}, "x.png");
  EXPECT_FALSE(result.texture.has_value());
  EXPECT_EQ(result.error, "png: not a PNG file: x.png");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(PngTest, ImagesBeyondTheSizeLimitAreRefused) {
  // Default limit 4096x4096, either side.
  for (auto [w, h] : {std::pair{4097, 1}, std::pair{1, 4097}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    ScopedLogCapture log;
    EXPECT_FALSE(Png::Decode(EncodeOrDie(Pattern(w, h)), {}, "wide.png").has_value());
    EXPECT_EQ(log.Count(fmt::format("png: image too large ({}x{}, limit 4096x4096): wide.png", w, h)), 1u);
  }
  EXPECT_TRUE(Png::Decode(EncodeOrDie(Pattern(4096, 1))).has_value());

  // Limits are inclusive: 8x4 passes, while 9x4 and 8x5 each exceed just one side by one.
  PngLimits small;
  small.maxWidth = 8;
  small.maxHeight = 4;
  EXPECT_TRUE(Png::Decode(EncodeOrDie(Pattern(8, 4)), small).has_value());
  EXPECT_FALSE(Png::Decode(EncodeOrDie(Pattern(9, 4)), small).has_value());
  EXPECT_FALSE(Png::Decode(EncodeOrDie(Pattern(8, 5)), small).has_value());
}

TEST(PngTest, ChunkMemoryIsCapped) {
  // A 2x2 image carrying a 9 MiB text chunk: over the default 8 MiB kept for
  // ancillary chunks.
  std::vector<uint8_t> bytes = WithChunkAfterIhdr(EncodeOrDie(Pattern(2, 2)), Chunk("tEXt", TextData(9u << 20)));
  ScopedLogCapture log;
  EXPECT_FALSE(Png::Decode(bytes, {}, "bloated.png").has_value());
  EXPECT_EQ(log.Count("png: chunk data over the limit"), 1u);

  // The same bytes decode once both limits are 16 MiB, which shows that the refusal came from the
  // limits and not from a malformed chunk.
  PngLimits roomy;
  roomy.maxChunkBytes = 16u << 20;
  roomy.maxChunkCacheBytes = 16u << 20;
  EXPECT_TRUE(Png::Decode(bytes, roomy).has_value());
}

TEST(PngTest, EncodeRefusesInvalidTextures) {
  Texture wrongSize = Pattern(4, 4);
  // 63 bytes where 4x4 needs 64.
  wrongSize.pixels.pop_back();
  Texture empty;
  Texture negative = Pattern(2, 2);
  // The product still fits: -2 * -2 * 4 = 16, exactly the size of the pixel buffer. A check of the
  // product alone would let this through, so the signs must be looked at too.
  negative.width = -2;
  negative.height = -2;
  for (const Texture* t : {&wrongSize, &empty, &negative}) {
    ScopedLogCapture log;
    EXPECT_FALSE(Png::Encode(*t).has_value());
    EXPECT_EQ(log.Count("png: cannot encode"), 1u);
  }
}

class PngSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs that overlap apart. Removing the directory first clears
    // anything left under the same name.
    dir_ = fs::temp_directory_path() / ("wildkin_png_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file that cannot be opened gives an empty vector, not an error.
  static std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Directory order is unspecified, so comparing the result directly is sound only while at most
  // one entry is expected.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir_;
};

TEST_F(PngSaveTest, SavedFileDecodesToTheSamePixelsAndReplacesTheOldOne) {
  fs::path path = dir_ / "shot.png";
  ASSERT_TRUE(Png::Save(Pattern(5, 3), path.string()));
  // Has another size than the first image, 6x2 against 5x3, so leftovers of the old file cannot
  // pass for the new one.
  Texture second = Pattern(6, 2);
  ASSERT_TRUE(Png::Save(second, path.string()));

  std::optional<Texture> back = Png::Decode(ReadFile(path));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 6);
  EXPECT_EQ(back->pixels, second.pixels);
  EXPECT_EQ(Entries(), std::vector<std::string>{"shot.png"});  // no temporary left behind
}

TEST_F(PngSaveTest, FailuresLeaveNothingBehind) {
  ScopedLogCapture log;
  fs::path missingDir = dir_ / "no" / "such" / "dir" / "shot.png";
  EXPECT_FALSE(Png::Save(Pattern(2, 2), missingDir.string()));
  // Checked before the second half of the test, whose failing save uses the same capture.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(missingDir.string()), std::string::npos) << log.Lines()[0];

  fs::path path = dir_ / "kept.png";
  ASSERT_TRUE(Png::Save(Pattern(2, 2), path.string()));
  std::vector<uint8_t> before = ReadFile(path);
  EXPECT_FALSE(Png::Save(Texture{}, path.string()));  // invalid: the old file must survive
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(Entries(), std::vector<std::string>{"kept.png"});
}

}  // namespace
}  // namespace wildkin
