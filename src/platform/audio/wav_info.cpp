/*
 * Works out how long a WAV file lasts from its headers, with no sample decoded. ReadWavInfo checks
 * the 12-byte RIFF/WAVE header, then hops from chunk to chunk until it has both the format and the
 * data size, in either order. The caller's out is written only on success; every failure fills
 * error instead.
 */
#include "platform/audio/wav_info.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/content_file.h"

namespace {
// The top byte is widened before its shift, because 0x80 or more shifted by 24 does not fit a
// signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
}  // namespace

bool ReadWavInfo(const std::string& path, WavInfo& out, std::string& error) {
  // As content is read, which also reaches the assets of a phone's package.
  ContentFile in(path);
  if (!in.ok()) { error = path + ": no such file"; return false; }
  const auto read = [&](void* to, size_t n) { return in.Read(to, n) == n; };
  const int64_t fileSize = in.Size();

  unsigned char riff[12];
  if (!read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = path + ": not a WAV file (no RIFF/WAVE header)";
    return false;
  }

  bool haveFormat = false, haveData = false;
  uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  uint32_t rate = 0;
  uint64_t dataBytes = 0;
  int64_t at = 12;
  while (at + 8 <= fileSize && !(haveFormat && haveData)) {
    unsigned char head[8];
    if (!in.Seek(at) || !read(head, 8)) break;
    const uint32_t size = U32(head + 4);
    const int64_t body = at + 8;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !read(fmt, 16)) {
        error = path + ": damaged format chunk";
        return false;
      }
      format = U16(fmt);
      channels = U16(fmt + 2);
      rate = U32(fmt + 4);
      blockAlign = U16(fmt + 12);
      bits = U16(fmt + 14);
      haveFormat = true;
    } else if (std::memcmp(head, "data", 4) == 0) {
      // A file cut short still plays what it holds.
      const uint64_t available = static_cast<uint64_t>(fileSize - body);
      // The loop condition keeps body within the file, so available cannot go below zero.
      dataBytes = size < available ? size : available;
      haveData = true;
    }
    // A 5-byte chunk at 12 has its body at 20, so the next header is at 26. The sum is 64-bit, so
    // a huge size cannot wrap it back.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }

  if (!haveFormat) { error = path + ": no format chunk"; return false; }
  if (!haveData) { error = path + ": no sound data"; return false; }
  if (format != kPcm && format != kFloat && format != kExtensible) {
    error = path + ": compressed WAV (format " + std::to_string(format) + ") is not supported";
    return false;
  }
  if (rate == 0 || blockAlign == 0 || channels == 0) {
    error = path + ": format chunk gives no sample rate or frame size";
    return false;
  }
  out.sampleRate = static_cast<int>(rate);
  out.channels = channels;
  out.bitsPerSample = bits;
  // Whole frames over rate: 176400 bytes in 4-byte frames are 44100 frames, 1 second at 44100 Hz.
  // The integer division drops a frame cut short.
  out.seconds = static_cast<float>(static_cast<double>(dataBytes / blockAlign) / rate);
  return true;
}
