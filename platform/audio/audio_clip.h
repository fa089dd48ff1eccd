#pragma once
// A sound by name and length. Shared by every source that plays it; a null
// pointer means "no clip".

#include <memory>
#include <string>

namespace wildkin {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds at pitch 1

  static std::shared_ptr<AudioClip> Create(std::string name, float length) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
  }
};

}  // namespace wildkin
