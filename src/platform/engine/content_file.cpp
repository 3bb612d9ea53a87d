/*
 * Reads files through SDL streams on Android and through POSIX descriptors elsewhere, behind the
 * same members. The constructor opens and the destructor closes; check ok() before the other
 * calls, which use the handle as it is.
 */
#include "platform/engine/content_file.h"

#if defined(__ANDROID__)
#include <SDL.h>

namespace {
SDL_RWops* Stream(void* stream) { return static_cast<SDL_RWops*>(stream); }
}  // namespace

ContentFile::ContentFile(const std::string& path) : stream_(SDL_RWFromFile(path.c_str(), "rb")) {}
ContentFile::~ContentFile() {
  if (stream_) SDL_RWclose(Stream(stream_));
}
bool ContentFile::ok() const { return stream_ != nullptr; }
std::int64_t ContentFile::Size() { return SDL_RWsize(Stream(stream_)); }
bool ContentFile::Seek(std::int64_t offset) { return SDL_RWseek(Stream(stream_), offset, RW_SEEK_SET) >= 0; }
// Items of 1 byte make the returned item count a byte count.
std::size_t ContentFile::Read(void* to, std::size_t bytes) { return SDL_RWread(Stream(stream_), to, 1, bytes); }
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

ContentFile::ContentFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
ContentFile::~ContentFile() {
  if (fd_ >= 0) close(fd_);
}
bool ContentFile::ok() const { return fd_ >= 0; }
std::int64_t ContentFile::Size() {
  struct stat info;
  return fstat(fd_, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}
bool ContentFile::Seek(std::int64_t offset) { return lseek(fd_, offset, SEEK_SET) == offset; }
std::size_t ContentFile::Read(void* to, std::size_t bytes) {
  std::size_t done = 0;
  // One read may give less than asked, so it repeats until full; a short total means the end or an
  // error.
  while (done < bytes) {
    const ssize_t n = read(fd_, static_cast<char*>(to) + done, bytes - done);
    // A signal cut in before any byte moved, so the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}
#endif
