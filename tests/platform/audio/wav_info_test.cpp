/*
 * Checks the length and channel count read from generated WAV files, and that unplayable files are
 * refused with an error naming their path.
 */
#include <gtest/gtest.h>

#include "audio_test_support.h"
#include <fstream>

#include "platform/audio/wav_info.h"

namespace audio_test {
namespace {

using WavHeaders = AudioTest;

TEST_F(WavHeaders, TheLengthComesFromTheDataSizeRateAndFrameSize) {
  // The shape values are rate, channels, bits, seconds, format, LIST chunk and cut bytes. The last
  // case declares 16000 data bytes but lacks 8000, so at 16000 bytes a second 0.5 s remain: the
  // length follows what is present.
  struct Case {
    const char* what;
    WavShape shape;
    float seconds;
  } cases[] = {
      {"mono 16-bit", {8000, 1, 16, 0.5f}, 0.5f},
      {"stereo 16-bit", {22050, 2, 16, 2.0f}, 2.0f},
      {"float 32-bit", {8000, 1, 32, 1.0f, 3}, 1.0f},
      {"a chunk before the data", {8000, 1, 16, 0.25f, 1, true}, 0.25f},
      {"data cut short", {8000, 1, 16, 1.0f, 1, false, 8000}, 0.5f},
  };
  for (const Case& c : cases) {
    const auto file = folder_ / "case.wav";
    WriteWav(file, c.shape);
    WavInfo info;
    std::string error;
    ASSERT_TRUE(ReadWavInfo(file.string(), info, error)) << c.what << ": " << error;
    EXPECT_NEAR(info.seconds, c.seconds, 1e-4f) << c.what;
    EXPECT_EQ(info.channels, c.shape.channels) << c.what;
  }
}

TEST_F(WavHeaders, FilesThatAreNotPlayableWavsAreRefusedWithTheirPath) {
  const auto notWav = folder_ / "text.wav";
  { std::ofstream(notWav) << "hello, this is not a sound at all"; }
  const auto compressed = folder_ / "adpcm.wav";
  WavShape adpcm;
  // Only the format tag differs from a playable file, so the refusal rests on it.
  adpcm.format = 2;
  WriteWav(compressed, adpcm);
  const auto empty = folder_ / "empty.wav";
  { std::ofstream(empty) << ""; }

  // The last path is never written, which covers a file that cannot be opened.
  for (const auto& file : {notWav, compressed, empty, folder_ / "absent.wav"}) {
    WavInfo info;
    std::string error;
    EXPECT_FALSE(ReadWavInfo(file.string(), info, error)) << file;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace audio_test
