/*
 * Gives back nothing for a usable path, or the system's own words for why it is not. Each check
 * looks at the file type before it opens the path. Failures from the filesystem library, from
 * fixed codes and from errno all get their wording from Reason.
 */
#include "platform/io/path_checks.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// "No such file or directory" reads as part of a sentence in lower case.
std::string Reason(std::error_code ec) {
  std::string text = ec.message();
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string Reason(std::errc code) { return Reason(std::make_error_code(code)); }

std::string LastError() { return Reason(std::error_code(errno, std::generic_category())); }

// Tries open(2) itself: only the call names a missing permission.
std::optional<std::string> TryOpen(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();
  ::close(fd);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WhyCannotRead(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec) return Reason(ec);
  // Opening a directory read-only succeeds on POSIX systems, so TryOpen alone would let one
  // through.
  if (fs::is_directory(status)) return Reason(std::errc::is_a_directory);
  return TryOpen(file, O_RDONLY);
}

std::optional<std::string> WhyNotAFolder(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (ec) return Reason(ec);
  if (!fs::is_directory(status)) return Reason(std::errc::not_a_directory);
  // Reading a folder's status needs no permission to list it, so the listing is opened as well.
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return LastError();
  ::closedir(dir);
  return std::nullopt;
}

std::optional<std::string> WhyCannotAppend(const fs::path& file) {
  std::error_code ec;
  // An error here is passed over: a file that does not exist yet is no obstacle, since TryOpen
  // creates it, empty, and leaves it there.
  if (fs::is_directory(file, ec)) return Reason(std::errc::is_a_directory);
  return TryOpen(file, O_WRONLY | O_APPEND | O_CREAT);
}

}  // namespace wildkin
