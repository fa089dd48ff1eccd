#include "platform/content/content_error.h"

namespace wildkin {

std::string ContentError::ToString() const {
  std::string out = "content";
  if (!file.empty()) out += ": " + file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!field.empty()) out += ": " + field;
  return out + ": " + message;
}

}  // namespace wildkin
