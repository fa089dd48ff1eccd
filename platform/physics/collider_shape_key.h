#pragma once
// The fields a collider's world shape is built from (see Collider::ReadShapeKey).

#include <array>
#include <cassert>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace wildkin {

// What a collider's WorldShape reads besides its transform chain, bit for
// bit. The same key and the same transform change stamp give the same
// shape, so the physics world keeps the one it holds instead of building it
// again at every sync. Collider fields stay plain members: the key is read
// from them at each sync, so no write can be missed.
struct ColliderShapeKey {
  std::array<uint32_t, 6> bits{};
  // The values in order; the rest stays zero.
  bool Set(std::initializer_list<float> values) {
    assert(values.size() <= bits.size() && "a shape key holds at most six values");
    size_t i = 0;
    for (float v : values) bits[i++] = std::bit_cast<uint32_t>(v);
    return true;
  }
  friend bool operator==(const ColliderShapeKey&, const ColliderShapeKey&) = default;
};

}  // namespace wildkin
