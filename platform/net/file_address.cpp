#include "platform/net/file_address.h"

#include <fmt/format.h>

#include <system_error>

namespace wildkin {

std::string FileAddress(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec) absolute = folder;
  std::string address = "file://";
  for (unsigned char c : absolute.generic_string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    // Works byte by byte: a space becomes %20, and a two-byte UTF-8 letter becomes two escapes.
    address += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  if (address.back() != '/') address += '/';
  return address;
}

}  // namespace wildkin
