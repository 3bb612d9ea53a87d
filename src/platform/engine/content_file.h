#pragma once
// One content file opened for reading. On a phone it is read through SDL's
// streams, which also reach the assets inside the application's package;
// elsewhere straight from the file system, so that a run that draws and plays
// nothing never needs SDL at all.
#include <cstddef>
#include <cstdint>
#include <string>

class ContentFile {
 public:
  explicit ContentFile(const std::string& path);
  ~ContentFile();
  ContentFile(const ContentFile&) = delete;
  ContentFile& operator=(const ContentFile&) = delete;

  bool ok() const;
  // The length in bytes, or -1 when it cannot be told.
  std::int64_t Size();
  bool Seek(std::int64_t offset);  // from the start
  // Up to `bytes` into `to`; how many were read (0 at the end).
  std::size_t Read(void* to, std::size_t bytes);

 private:
#if defined(__ANDROID__)
  void* stream_ = nullptr;  // SDL's stream
#else
  int fd_ = -1;
#endif
};
