// Live heap of the seeded game-frame scene (bench/game_frame_scene.h), or
// with "gameplay" of the shipped game scene as gameplay_frame sets it up
// (bench/gameplay_scene.h): bytes and allocations held after warm-up and 60
// frames, and the sizes of what each enemy is made of. Run it at two sizes
// and divide the difference by the difference in enemies to get what one
// more enemy holds:
//   wildkin_heap_census 1000 && wildkin_heap_census 10000
//   wildkin_heap_census 1000 gameplay && wildkin_heap_census 10000 gameplay
// With WILDKIN_CENSUS_SIZES set it also lists live allocations by usable size.
// Unlike peak resident size this leaves out memory the allocator keeps after
// a free, so it shows the objects' own share.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "bench/game_frame_scene.h"
#include "bench/gameplay_scene.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/capsule_collider.h"
#include "platform/engine/shared_text.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/ui/mesh_renderer.h"

namespace {
std::atomic<long> liveAllocations{0};
// Live allocations by malloc chunk size (usable size, 16-byte steps), so two
// runs at different sizes show which sizes one more enemy adds.
constexpr size_t kSizeClasses = 512;
std::atomic<long> liveBySize[kSizeClasses + 1];
std::atomic<long> liveBytesBySize[kSizeClasses + 1];
void CountSize(void* p, long sign) {
  const size_t usable = malloc_usable_size(p);
  const size_t c = std::min(usable / 16, kSizeClasses);
  liveBySize[c] += sign;
  liveBytesBySize[c] += sign * static_cast<long>(usable);
}

// Runs 60 frames of the scene and prints what the heap holds then.
void Census(wildkin::Engine& engine, int n, size_t heapBefore, long allocationsBefore) {
  for (int i = 0; i < 60; ++i) engine.Step(wildkin::game_frame::kFrame);
  const struct mallinfo2 heap = mallinfo2();
  std::printf("enemies %d live_heap_bytes %zu live_allocations %ld interned_texts %zu\n", n,
              heap.uordblks - heapBefore, liveAllocations.load() - allocationsBefore,
              wildkin::SharedText::InternedCount());
  // What the allocator holds besides: free room in its arena (freed blocks it
  // keeps) and blocks mapped on their own (large arrays; not in the figure above).
  std::printf("arena_free_bytes %zu mapped_bytes %zu\n", heap.fordblks, heap.hblkhd);
  if (std::getenv("WILDKIN_CENSUS_SIZES"))
    for (size_t c = 0; c <= kSizeClasses; ++c)
      if (long live = liveBySize[c].load())
        std::printf("usable_size %zu%s live %ld bytes %ld\n", c * 16, c == kSizeClasses ? "+" : "", live,
                    liveBytesBySize[c].load());
}
}  // namespace

// Counts live allocations; the bytes come from the allocator itself.
void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  ++liveAllocations;
  CountSize(p, 1);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  --liveAllocations;
  CountSize(p, -1);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
  using namespace wildkin;
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  const bool shipped = argc > 2 && std::string_view(argv[2]) == "gameplay";
  if (n < 1 || (argc > 2 && !shipped)) {
    std::fprintf(stderr, "usage: wildkin_heap_census ENEMIES [gameplay]\n");
    return 2;
  }
  Log::RemoveAllSinks();
  const size_t heapBefore = mallinfo2().uordblks;
  const long allocationsBefore = liveAllocations.load();
  if (shipped) {
    gameplay_frame::GamePlayScene scene(n);
    if (!scene.error().empty()) {
      std::fprintf(stderr, "heap census: %s\n", scene.error().c_str());
      return 1;
    }
    Census(scene.engine(), n, heapBefore, allocationsBefore);
  } else {
    game_frame::Scene scene(n);
    Census(scene.engine, n, heapBefore, allocationsBefore);
  }
  std::printf("sizeof GameObject %zu AIsetC %zu GameStatusC %zu StatusC %zu PatrollingAiC %zu "
              "CharacterController %zu physics_entry %zu pair %zu event %zu\n",
              sizeof(GameObject), sizeof(AIsetC), sizeof(GameStatusC), sizeof(StatusC), sizeof(PatrollingAiC),
              sizeof(CharacterController), sizeof(PhysicsEntry<Collider, Rigidbody, CollisionShape>),
              sizeof(ContactPair<Collider>), sizeof(ContactEvent<Collider>));
  std::printf("sizeof Transform %zu Animation %zu AnimationState %zu MeshRenderer %zu AudioSource %zu "
              "MinimapMarker %zu CharacterMotor %zu CapsuleCollider %zu Component %zu\n",
              sizeof(Transform), sizeof(Animation), sizeof(AnimationState), sizeof(MeshRenderer), sizeof(AudioSource),
              sizeof(MinimapMarker), sizeof(CharacterMotor), sizeof(CapsuleCollider), sizeof(Component));
  return 0;
}
