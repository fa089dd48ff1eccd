#pragma once
// Reads JSON written by people or tools outside the game (content files,
// scenario scripts) within fixed limits, so no file can crash, hang or
// exhaust the process: the size, the nesting depth and the number of
// containers are bounded before the parser builds anything, and every
// failure is one short error instead of an exception.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wildkin {

struct JsonLimits {
  std::size_t maxBytes = 8u << 20;      // 8 MiB
  int maxDepth = 64;                    // nested arrays and objects
  std::size_t maxContainers = 200000;   // arrays and objects in the whole file
};

class JsonText {
 public:
  // Parses `text`; false with `error` set ("at byte 12: ...", "nested deeper
  // than 64 levels", the parser's own message for bad syntax or a number out
  // of range). NUL bytes, and NUL characters written as \u0000 inside
  // strings, are refused: names must not be cut short silently.
  static bool Parse(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits = {});
  // Reads and parses a file; a file over the size limit is refused before
  // it is read.
  static bool ReadFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error,
                       const JsonLimits& limits = {});
  // A value as an error line may quote it: a container by its kind and
  // size, a scalar dumped and cut short with control characters replaced.
  static std::string Quote(const nlohmann::json& value);
};

}  // namespace wildkin
