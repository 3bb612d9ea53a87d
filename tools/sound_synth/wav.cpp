/*
 * Writes mono 16-bit PCM WAV files and reads WAV data back as raw samples. WriteWav builds the
 * whole file in memory, writes it beside the target and renames it into place. ReadWav loads the
 * whole file and walks its chunks until it has read the samples. Both return false on failure,
 * with a message that starts with a path.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

// WAV numbers are little-endian; shifting out the bytes gives that order on any machine.
void PutU32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::vector<char>& b, uint16_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>(v >> 8));
}

// The caller must make sure that four bytes exist at this position. The cast to uint8_t matters
// where char is signed: a byte of 0xFF would otherwise set all the higher bits.
uint32_t GetU32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

uint16_t GetU16(const std::vector<char>& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<char> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  PutU32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, static_cast<uint32_t>(sampleRate));
  // Bytes per second: one channel of two bytes for each sample.
  PutU32(b, static_cast<uint32_t>(sampleRate) * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutU32(b, dataBytes);
  for (float s : samples) {
    const float c = std::clamp(s, -1.0f, 1.0f);
    // Going through int16_t keeps the sign bits: -1.0 becomes -32767 and is stored as 0x8001.
    PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = file.parent_path().string() + ": cannot create folder: " + ec.message();
    return false;
  }
  // Written beside the target and renamed, so a failed run never leaves a
  // truncated sound where the game would load it.
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    // The enclosing block closes the file before it is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.write(b.data(), static_cast<std::streamsize>(b.size()))) {
      error = tmp.string() + ": cannot write";
      return false;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = file.string() + ": cannot replace: " + ec.message();
    return false;
  }
  return true;
}

bool ReadWav(const std::filesystem::path& file, WavData& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot open";
    return false;
  }
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") {
    error = file.string() + ": not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.data() + at, 4);
    const uint32_t size = GetU32(b, at + 4);
    const size_t body = at + 8;
    // The reads below rely on this check to stay inside the buffer.
    if (body + size > b.size()) {
      error = file.string() + ": chunk '" + id + "' runs past the end of the file";
      return false;
    }
    if (id == "fmt " && size >= 16) {
      if (GetU16(b, body) != 1) {
        error = file.string() + ": not PCM";
        return false;
      }
      out.channels = GetU16(b, body + 2);
      out.sampleRate = static_cast<int>(GetU32(b, body + 4));
      out.bitsPerSample = GetU16(b, body + 14);
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt || out.bitsPerSample != 16) {
        error = file.string() + ": data before fmt, or not 16-bit";
        return false;
      }
      out.samples.resize(size / 2);
      for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<int16_t>(GetU16(b, body + 2 * i));
      return true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 6. Unknown chunks are
    // skipped this way too.
    at = body + size + (size & 1);
  }
  error = file.string() + ": no data chunk";
  return false;
}
