#include "platform/io/json_text.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/io/log_text.h"

namespace wildkin {
namespace {

using nlohmann::json;

// Builds the document through the library's own builder while keeping the
// path to the value being read, so that any failure (a number out of range,
// a NUL in a string, too deep) names where it is; the limits are checked as
// the parser goes, before anything large is built.
class LimitedBuilder {
 public:
  LimitedBuilder(json& out, const JsonLimits& limits) : dom_(out, false), limits_(limits) {}

  bool null() { return Scalar() && dom_.null(); }
  bool boolean(bool v) { return Scalar() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Scalar() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Scalar() && dom_.number_float(v, s); }
  bool string(json::string_t& v) {
    if (v.find('\0') != std::string::npos) return Refuse("a NUL character (\\u0000) in a string");
    return Scalar() && dom_.string(v);
  }
  bool binary(json::binary_t& v) { return Scalar() && dom_.binary(v); }
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(json::string_t& k) {
    if (k.find('\0') != std::string::npos) return Refuse("a NUL character (\\u0000) in a key");
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }
  bool parse_error(std::size_t, const std::string&, const json::exception& e) {
    // The library's message carries the line and column; the path says
    // which value, which matters most for a number out of range.
    if (error_.empty()) {
      const std::string path = Path();
      error_ = "bad JSON: " + LogSafe(e.what(), 240) + (path.empty() ? "" : " (at " + path + ")");
    }
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;
    std::string key;
  };

  std::string Path() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array)
        path += fmt::format("[{}]", f.index);
      else if (!f.key.empty() || &f != &frames_.back())
        path += (path.empty() ? "" : ".") + LogSafe(f.key, 60);
    }
    // A path 64 levels deep is long; its two ends say where it is.
    if (path.size() > 160) path = path.substr(0, 60) + "..." + path.substr(path.size() - 80);
    return path;
  }

  std::string Where() const {
    const std::string path = Path();
    return path.empty() ? std::string() : "at " + path + ": ";
  }

  bool Refuse(std::string message) {
    if (error_.empty()) error_ = Where() + message;
    return false;
  }

  // After a whole value, an array moves on to its next element.
  void Advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  bool Scalar() {
    Advance();
    return true;
  }
  bool Open(bool array) {
    if (static_cast<int>(frames_.size()) >= limits_.maxDepth)
      return Refuse(fmt::format("nested deeper than {} levels", limits_.maxDepth));
    if (++containers_ > limits_.maxContainers)
      return Refuse(fmt::format("more than {} arrays and objects", limits_.maxContainers));
    frames_.push_back({array, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    Advance();
    return true;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  const JsonLimits& limits_;
  std::vector<Frame> frames_;
  std::size_t containers_ = 0;
  std::string error_;
};

}  // namespace

bool JsonText::Parse(std::string_view text, json& out, std::string& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("{} bytes, more than the limit of {}", text.size(), limits.maxBytes);
    return false;
  }
  // The parser reads a NUL byte as the end of the text and would quietly
  // drop the rest.
  if (auto nul = text.find('\0'); nul != std::string_view::npos) {
    error = fmt::format("at byte {}: a NUL byte", nul);
    return false;
  }
  json document;
  LimitedBuilder builder(document, limits);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &builder);
  } catch (const json::exception& e) {
    // Every failure goes to parse_error above; this is a safety net for
    // anything the library throws outside it.
    error = std::string("bad JSON: ") + LogSafe(e.what(), 200);
    return false;
  }
  if (!ok) {
    error = builder.error().empty() ? std::string("bad JSON") : builder.error();
    return false;
  }
  out = std::move(document);
  return true;
}

bool JsonText::ReadFile(const std::filesystem::path& path, json& out, std::string& error, const JsonLimits& limits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > limits.maxBytes) {
    error = fmt::format("{} bytes, more than the limit of {}", size, limits.maxBytes);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + LogSafe(path.string(), 200);
    return false;
  }
  // Read at most one byte past the limit: the file may grow after file_size.
  std::string text;
  text.resize((ec ? limits.maxBytes : static_cast<std::size_t>(size)) + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return Parse(text, out, error, limits);
}

std::string JsonText::Quote(const json& value) {
  if (value.is_array()) return fmt::format("a list of {}", value.size());
  if (value.is_object()) return fmt::format("an object of {} keys", value.size());
  return LogSafe(value.dump(-1, ' ', false, json::error_handler_t::replace), 80);
}

}  // namespace wildkin
