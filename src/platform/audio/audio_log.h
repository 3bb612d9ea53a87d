#pragma once
// Every sound the game started in this run, whichever backend played it, so
// tests and play scripts can check what a player would have heard. Main
// thread only, like the sources that write it.
#include <string>
#include <string_view>
#include <vector>

struct AudioLogEntry {
  std::string clip;     // resource name
  std::string source;   // name of the object whose audio source played it
  double time = 0;      // real seconds since the run began
  float volume = 1;
  bool loop = false;
  bool muted = false;
};

namespace AudioLog {
void Record(AudioLogEntry entry);
// Oldest first. A long run keeps only the most recent entries.
std::vector<AudioLogEntry> Entries();
bool Played(std::string_view clip);
int PlayCount(std::string_view clip);
void Clear();
}  // namespace AudioLog
