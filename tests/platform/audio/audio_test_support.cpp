/*
 * Gives each audio test a world, a sound folder of its own and silent WAV files made to measure.
 * The constructor points the static clip folder at a new directory and the destructor restores the
 * old one, so two fixtures must not be alive at once unless they are nested. Clip writes its file
 * before looking up the name.
 */
#include "audio_test_support.h"

#include <atomic>
#include <cstdint>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace audio_test {
namespace {
// Writes the lowest byte first, as RIFF requires, whatever the machine's own order.
void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  out.write(b, 2);
}
}  // namespace

void WriteWav(const std::filesystem::path& file, const WavShape& shape) {
  std::filesystem::create_directories(file.parent_path());
  const uint32_t blockAlign = shape.channels * shape.bits / 8;
  const uint32_t frames = static_cast<uint32_t>(shape.seconds * shape.sampleRate);
  const uint32_t dataBytes = frames * blockAlign;
  const char list[] = "INFOISFT\4\0\0\0test";  // 16 bytes of LIST body
  const uint32_t listChunk = shape.listBeforeData ? 8 + 16 : 0;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  // Counts all that follows this field: WAVE (4), the fmt chunk (24), the optional LIST chunk, the
  // data header (8) and the data. The default shape has 8000 data bytes, giving 8036.
  Put32(out, 4 + 24 + listChunk + 8 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  Put32(out, 16);
  Put16(out, static_cast<uint16_t>(shape.format));
  Put16(out, static_cast<uint16_t>(shape.channels));
  Put32(out, shape.sampleRate);
  Put32(out, shape.sampleRate * blockAlign);
  Put16(out, static_cast<uint16_t>(blockAlign));
  Put16(out, static_cast<uint16_t>(shape.bits));
  if (shape.listBeforeData) {
    out.write("LIST", 4);
    Put32(out, 16);
    out.write(list, 16);
  }
  out.write("data", 4);
  // States the full size even when cutBytes shortens the data actually written.
  Put32(out, dataBytes);
  // The min keeps the unsigned subtraction from wrapping when more is cut than exists.
  std::vector<char> silence(dataBytes - std::min<uint32_t>(dataBytes, shape.cutBytes), 0);
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

AudioTest::AudioTest() {
  // The counter separates fixtures within a process; the process id separates processes.
  static std::atomic<int> counter{0};
  folder_ = std::filesystem::temp_directory_path() /
            ("ventricle-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(folder_);
  previousFolder_ = AudioClip::folder();
  AudioClip::SetFolder(folder_.string());
  AudioLog::Clear();
  Log::SetEcho(false);
  Log::ClearLines();
}

AudioTest::~AudioTest() {
  AudioClip::SetFolder(previousFolder_);
  // With an error code remove_all does not throw on a file error, which matters in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

AudioClip* AudioTest::Clip(const std::string& name, float seconds) {
  WavShape shape;
  shape.seconds = seconds;
  WriteWav(folder_ / (name + ".wav"), shape);
  return AudioClip::Find(name);
}

AudioSource* AudioTest::Source(const std::string& objectName, AudioClip* clip, bool loop) {
  GameObject* o = world_.CreateObject(objectName);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = clip;
  s->loop = loop;
  return s;
}

void AudioTest::RunSeconds(float seconds) {
  // Rounds to the nearest frame, so 1.0f / 60 still gives one if the product falls just below 1.
  const int frames = static_cast<int>(seconds * 60 + 0.5f);
  for (int i = 0; i < frames; ++i) world_.Frame(1.0 / 60);
}

}  // namespace audio_test
