// Feeds arbitrary bytes to the play-script reader: any text either reads as a
// script or gives one "FILE:LINE: problem" message, and never crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PlayScript script;
  std::string error;
  if (!ParsePlayScript("fuzz.play", text, script, error) && error.rfind("fuzz.play:", 0) != 0) __builtin_trap();
  return 0;
}
