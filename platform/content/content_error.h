#pragma once
// The first problem found while reading a content file, with where it is:
// file, object path and field. Loading stops at the first error.

#include <fmt/format.h>

#include <string>

namespace wildkin {

struct ContentError {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string message;

  explicit operator bool() const { return !message.empty(); }
  // "content: scenes/GamePlay.json: Canvas/Panel/Ok: Button.onClick[0]: no method 'Paus' on QuestManager"
  std::string ToString() const;
};

// Collects the first error; later ones are dropped (they are usually echoes).
class ContentErrors {
 public:
  void Fail(std::string objectPath, std::string field, std::string message) {
    if (first_) return;
    first_ = {file_, std::move(objectPath), std::move(field), std::move(message)};
  }
  template <class... A>
  void Failf(std::string objectPath, std::string field, fmt::format_string<A...> f, A&&... a) {
    Fail(std::move(objectPath), std::move(field), fmt::format(f, std::forward<A>(a)...));
  }
  bool failed() const { return static_cast<bool>(first_); }
  const ContentError& first() const { return first_; }
  void SetFile(std::string file) { file_ = std::move(file); }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  ContentError first_;
};

}  // namespace wildkin
