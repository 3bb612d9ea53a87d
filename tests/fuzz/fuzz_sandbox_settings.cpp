// Feeds arbitrary bytes to the sandbox settings reader, as an --sdk file would:
// any text is applied or reported, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/sdk/sandbox_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetEcho(false), Log::SetLevel(LogLevel::Error), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  SandboxSettings settings;
  for (const std::string& error : settings.Apply(text, "fuzz.json"))
    if (error.rfind("fuzz.json", 0) != 0) __builtin_trap();
  return 0;
}
