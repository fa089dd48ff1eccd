/*
 * Counts recorded starts and tracks the current log: the latest one constructed registers itself,
 * and destroying an older one leaves that pointer alone.
 */
#include "platform/audio/audio_log.h"

#include <algorithm>

namespace wildkin {

AudioLog::AudioLog() { current_ = this; }

AudioLog::~AudioLog() {
  if (current_ == this) current_ = nullptr;
}

AudioLog& AudioLog::Current() { return current_ ? *current_ : Engine::Current().System<AudioLog>(); }

size_t AudioLog::Count(std::string_view clip) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const AudioLogEntry& e) { return e.clip == clip; }));
}

}  // namespace wildkin
