#pragma once
// A tag resolved to the running engine's index entry once per engine. Code
// that asks for the same tag every frame (an enemy's target search) holds one,
// usually as a static, and reads the entry without looking the name up:
//
//   static inline TagHandle kPlayer{"Player"};
//   GameObject* player = kPlayer.list().FirstActive();

#include <cstdint>
#include <string_view>

#include "platform/engine/engine.h"

namespace wildkin {

class TagHandle {
 public:
  // `tag` must outlive the handle (a literal).
  constexpr explicit TagHandle(std::string_view tag) : tag_(tag) {}
  TagHandle(const TagHandle&) = delete;
  TagHandle& operator=(const TagHandle&) = delete;

  // The running engine's entry for the tag (made empty if no object carried it yet).
  const TaggedList& list() const {
    const Engine& engine = Engine::Current();
    if (serial_ != engine.serial()) {
      list_ = &engine.TagList(tag_);
      serial_ = engine.serial();
    }
    return *list_;
  }
  const TaggedList* get() const { return &list(); }
  // CompareTag without comparing text: spellings are interned, so the same
  // tag is the same string object.
  bool Matches(const GameObject& go) const { return &go.tag() == list().spelling; }
  std::string_view name() const { return tag_; }

 private:
  std::string_view tag_;
  mutable std::uint64_t serial_ = 0;  // engine serials start at 1
  mutable const TaggedList* list_ = nullptr;
};

}  // namespace wildkin
