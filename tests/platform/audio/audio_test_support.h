#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_world.h"
#include "platform/engine/engine.h"

namespace audio_test {

struct WavShape {
  int sampleRate = 8000;
  int channels = 1;
  int bits = 16;
  float seconds = 0.5f;
  int format = 1;             // 1 PCM
  bool listBeforeData = false;  // an extra chunk the reader must skip
  int cutBytes = 0;           // bytes missing from the end of the data
};

// Writes a WAV file of silence of the given shape.
void WriteWav(const std::filesystem::path& file, const WavShape& shape = {});

// A world with its sound folder in a fresh temporary directory.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest();
  ~AudioTest() override;

  // A clip of that length in the sound folder.
  AudioClip* Clip(const std::string& name, float seconds);
  AudioSource* Source(const std::string& objectName, AudioClip* clip, bool loop = false);
  void RunSeconds(float seconds);

  std::filesystem::path folder_;
  std::string previousFolder_;
  World world_;
};

}  // namespace audio_test
