// A picture file through the texture decoder the game and the web client use.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "platform/net/png.h"

using namespace wildkin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small limits keep each input fast; the limit checks are fuzzed too.
  PngLimits limits;
  limits.maxWidth = 512;
  limits.maxHeight = 512;
  const PngDecodeResult result = Png::TryDecode(std::span<const uint8_t>(data, size), limits, "fuzz.png");
  if (result.texture) {
    // A decoded texture must encode again.
    if (!Png::Encode(*result.texture)) __builtin_trap();
  }
  return 0;
}
