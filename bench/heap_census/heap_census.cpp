// Live heap of the seeded game-frame scene (bench/game_frame_scene.h): bytes
// and allocations held after warm-up and 60 frames, and the sizes of what
// each enemy is made of. Run it at two sizes and divide the difference by
// the difference in enemies to get what one more enemy holds:
//   wildkin_heap_census 1000 && wildkin_heap_census 10000
// Unlike peak resident size this leaves out memory the allocator keeps after
// a free, so it shows the objects' own share.

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/game_frame_scene.h"
#include "platform/engine/shared_text.h"
#include "platform/physics/physics_world.h"

namespace {
std::atomic<long> liveAllocations{0};
}  // namespace

// Counts live allocations; the bytes come from the allocator itself.
void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  ++liveAllocations;
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  --liveAllocations;
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

int main(int argc, char** argv) {
  using namespace wildkin;
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (n < 1) {
    std::fprintf(stderr, "usage: wildkin_heap_census ENEMIES\n");
    return 2;
  }
  Log::RemoveAllSinks();
  const size_t heapBefore = mallinfo2().uordblks;
  const long allocationsBefore = liveAllocations.load();
  {
    game_frame::Scene scene(n);
    for (int i = 0; i < 60; ++i) scene.engine.Step(game_frame::kFrame);
    std::printf("enemies %d live_heap_bytes %zu live_allocations %ld interned_texts %zu\n", n,
                mallinfo2().uordblks - heapBefore, liveAllocations.load() - allocationsBefore,
                SharedText::InternedCount());
  }
  std::printf("sizeof GameObject %zu AIsetC %zu GameStatusC %zu StatusC %zu PatrollingAiC %zu "
              "CharacterController %zu physics_entry %zu pair %zu event %zu\n",
              sizeof(GameObject), sizeof(AIsetC), sizeof(GameStatusC), sizeof(StatusC), sizeof(PatrollingAiC),
              sizeof(CharacterController), sizeof(PhysicsEntry<Collider, Rigidbody, CollisionShape>),
              sizeof(ContactPair<Collider>), sizeof(ContactEvent<Collider>));
  return 0;
}
