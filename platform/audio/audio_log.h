#pragma once
// Everything the engine's sources started playing, in order. Headless runs
// check it instead of listening; the front end reads new entries to make
// sound.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace wildkin {

struct AudioLogEntry {
  enum class Kind { Play, OneShot };
  Kind kind = Kind::Play;
  std::string source;  // object name
  std::string clip;
  float time = 0.0f;    // game time
  float volume = 1.0f;  // as heard: source x scale x listener, 0 when muted
  bool loop = false;
  float pitch = 1.0f;
};

class AudioLog final : public EngineSystem {
 public:
  AudioLog();
  ~AudioLog() override;
  AudioLog(const AudioLog&) = delete;
  AudioLog& operator=(const AudioLog&) = delete;

  // The running engine's log, created on first use.
  static AudioLog& Current();

  void Record(AudioLogEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<AudioLogEntry>& entries() const { return entries_; }
  // How many times a clip was started (Play and one-shots).
  size_t Count(std::string_view clip) const;
  void Clear() { entries_.clear(); }

 private:
  static inline AudioLog* current_ = nullptr;
  std::vector<AudioLogEntry> entries_;
};

}  // namespace wildkin
