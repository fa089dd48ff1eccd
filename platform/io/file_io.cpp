#include "platform/io/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every exit path.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so the caller sees the error (some file systems report write
  // failures only at close).
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

std::string Reason(int error) { return std::strerror(error); }

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

fs::path TemporaryBeside(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  // A leading dot keeps it out of listings; pid and counter keep concurrent
  // writers (threads or a second game instance) from sharing one.
  std::string name = "." + file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

}  // namespace

std::optional<std::string> FileIO::Read(const std::filesystem::path& file, std::size_t maxBytes) {
  Descriptor fd(OpenRetrying(file.c_str(), O_RDONLY));
  if (!fd.valid()) {
    if (errno != ENOENT) Log::Errorf("io: cannot read '{}': {}", file.string(), Reason(errno));
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    Log::Errorf("io: cannot read '{}': {}", file.string(), Reason(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Log::Errorf("io: cannot read '{}': not a regular file", file.string());
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    Log::Errorf("io: cannot read '{}': {} bytes is over the limit of {}", file.string(), info.st_size,
                maxBytes);
    return std::nullopt;
  }
  std::string contents;
  contents.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Errorf("io: cannot read '{}': {}", file.string(), Reason(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    // The size can change under us (a file still being written); the limit
    // holds for what is actually read.
    if (contents.size() + static_cast<size_t>(n) > maxBytes) {
      Log::Errorf("io: cannot read '{}': over the limit of {} bytes", file.string(), maxBytes);
      return std::nullopt;
    }
    contents.append(buffer, static_cast<size_t>(n));
  }
  return contents;
}

bool FileIO::WriteAtomic(const std::filesystem::path& file, std::string_view contents) {
  if (file.empty() || !file.has_filename()) {
    Log::Errorf("io: cannot write '{}': not a file name", file.string());
    return false;
  }
  const fs::path temporary = TemporaryBeside(file);
  auto fail = [&](const char* step, int error) {
    Log::Errorf("io: cannot write '{}': {} failed: {}", file.string(), step, Reason(error));
    ::unlink(temporary.c_str());
    return false;
  };

  // Keep the permissions of the file being replaced; a new file gets the
  // usual 0666 less the umask.
  mode_t mode = 0666;
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) mode = existing.st_mode & 07777;

  Descriptor fd(OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode));
  if (!fd.valid()) {
    // Nothing was created, so there is nothing to remove.
    Log::Errorf("io: cannot write '{}': creating a temporary file failed: {}", file.string(),
                Reason(errno));
    return false;
  }
  if (S_ISREG(existing.st_mode) && ::fchmod(fd.get(), mode) != 0) return fail("setting permissions", errno);
  if (!WriteAll(fd.get(), contents)) return fail("writing", errno);
  if (::fsync(fd.get()) != 0) return fail("syncing", errno);
  if (fd.Close() != 0) return fail("closing", errno);
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("replacing", errno);
  fs::path folder = file.parent_path();
  return SyncDirectory(folder.empty() ? fs::path(".") : folder);
}

bool FileIO::SyncDirectory(const std::filesystem::path& folder) {
  Descriptor fd(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY));
  if (!fd.valid()) {
    Log::Errorf("io: cannot sync folder '{}': {}", folder.string(), Reason(errno));
    return false;
  }
  if (::fsync(fd.get()) != 0) {
    // Some file systems cannot sync a folder at all; there is nothing more to
    // be done there and the rename itself went through.
    if (errno == EINVAL || errno == ENOTSUP) return true;
    Log::Errorf("io: cannot sync folder '{}': {}", folder.string(), Reason(errno));
    return false;
  }
  return true;
}

}  // namespace wildkin
