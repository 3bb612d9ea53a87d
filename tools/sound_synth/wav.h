#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// 16-bit PCM mono WAV files, the format the game's mixer loads.
struct WavData {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  std::vector<int16_t> samples;
};

// Samples are clamped to [-1, 1] and scaled by 32767 so that +1 and -1 map
// symmetrically. Returns false with a message naming the file on failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& error);

// Reads back any PCM WAV with a plain fmt/data layout; used to check output.
bool ReadWav(const std::filesystem::path& file, WavData& out, std::string& error);
