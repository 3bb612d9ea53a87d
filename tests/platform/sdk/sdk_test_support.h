#pragma once
// Helpers shared by the sdk tests: frame stepping, a movable wall clock and a
// scratch directory.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdk/sandbox_device.h"

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr SdkVec2 kScreen{1920, 1080};

// Ticks `part` frame by frame for `seconds`, as the game loop would.
template <typename Part>
void RunFor(Part& part, float seconds) {
  const int frames = int(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) part.Tick(kFrame);
}

struct FakeClock {
  double now = 1'700'000'000.0;
  WallClock Fn() {
    return [this] { return now; };
  }
};

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ventricle-sdk-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const char* name) const { return (path / name).string(); }
};
