#pragma once
// The engine's diagnostic log: plain lines fanned out to sinks (stderr, a
// file, or an in-memory capture that tests read back).

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wildkin {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

class StderrSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
};

// Appends lines to a file, flushing each so a crash loses nothing written.
class FileSink final : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  bool ok() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

// Keeps every line in memory; tests and the scenario runner search it.
class CaptureSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override;
  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Process-wide log. Thread-safe: worker threads (web requests, simulated ad
// SDKs) may write to it.
class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  // Drops every sink, then installs stderr only.
  static void ResetToStderr();
  static void RemoveAllSinks();
};

// Installs a capture sink for its lifetime (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CaptureSink& sink() { return *sink_; }
  bool Contains(std::string_view text) const { return sink_->Contains(text); }
  size_t Count(std::string_view text) const { return sink_->Count(text); }
  std::vector<std::string> Lines() const { return sink_->Lines(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace wildkin
