#include "platform/engine/log.h"
#include "platform/store/store.h"

namespace {
std::unique_ptr<KeyValueStore>& Current() {
  // The log must be constructed first so that it still exists when this holder
  // commits the last writes at exit and may report a failure.
  static bool logReady = (Log::Contains(""), true);
  (void)logReady;
  static std::unique_ptr<KeyValueStore> current;
  return current;
}
}  // namespace

void Store::Open(const std::string& path) {
  std::unique_ptr<KeyValueStore>& current = Current();
  current.reset();  // commits and closes the old file before the new one is read
  current = std::make_unique<KeyValueStore>(path);
}

void Store::Close() { Current().reset(); }

KeyValueStore& Store::Get() {
  std::unique_ptr<KeyValueStore>& current = Current();
  if (!current) {
    Log::Warning("Store: no store file is open; keeping values in memory only");
    current = std::make_unique<KeyValueStore>(":memory:");
  }
  return *current;
}
