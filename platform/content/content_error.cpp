#include "platform/content/content_error.h"

#include "platform/io/log_text.h"

namespace wildkin {

std::string ContentError::ToString() const {
  // Every part may come from the file (names, keys, quoted values): each is
  // cut short and cleaned so one bad file yields one readable line.
  std::string out = "content";
  if (!file.empty()) out += ": " + LogSafe(file, 200);
  if (!objectPath.empty()) out += ": " + LogSafe(objectPath, 200);
  if (!field.empty()) out += ": " + LogSafe(field, 120);
  return out + ": " + LogSafe(message, 400);
}

}  // namespace wildkin
