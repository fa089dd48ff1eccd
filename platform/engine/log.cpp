/*
 * Fans each line out to a process-wide list of sinks, which starts with stderr alone. Writing and
 * changing the list share one lock, held while the sinks write, so lines from different threads
 * reach the sinks one at a time; a sink must therefore not log or change the list from its own
 * Write. The capture sink needs a second lock because tests read it without going through the log.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace wildkin {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks{std::make_shared<StderrSink>()};
};

// Built on first use, so code that logs during static initialisation still finds the stderr sink
// in place.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void StderrSink::Write(LogLevel level, std::string_view line) {
  // The precision argument bounds the read, since a string_view need not end in a null byte.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view line) {
  if (!file_) return;
  std::fprintf(file_, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  std::fflush(file_);
}

void CaptureSink::Write(LogLevel, std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
}

std::vector<std::string> CaptureSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool CaptureSink::Contains(std::string_view text) const { return Count(text) > 0; }

size_t CaptureSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Counts lines that hold the text, not occurrences: a line with it twice adds one, and an empty
  // text matches every line.
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

void CaptureSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log::Write(LogLevel level, std::string_view line) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  for (auto& sink : state.sinks) sink->Write(level, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Compares pointers: a sink added twice is removed altogether, and an unknown one changes
  // nothing.
  std::erase(state.sinks, sink);
}

void Log::ResetToStderr() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.clear();
  state.sinks.push_back(std::make_shared<StderrSink>());
}

void Log::RemoveAllSinks() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.clear();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace wildkin
