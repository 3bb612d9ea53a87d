#pragma once
// What the game needs to know about a sound file without decoding it: how long
// it lasts.
#include <string>

struct WavInfo {
  int sampleRate = 0;
  int channels = 0;
  int bitsPerSample = 0;
  float seconds = 0;
};

// Reads the RIFF header of a PCM (or float) WAV file. False with a message
// naming the file when it is missing or not a WAV the mixer can play.
bool ReadWavInfo(const std::string& path, WavInfo& out, std::string& error);
