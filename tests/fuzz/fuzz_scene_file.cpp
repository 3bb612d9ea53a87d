// Feeds arbitrary bytes to the scene reader and, when they read as a valid
// scene, builds and runs it for a few frames: no input may crash the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene_file/scene_builder.h"
#include "platform/scene_file/scene_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (Log::SetEcho(false), Log::SetLevel(LogLevel::Error), true);
  (void)quiet;
  Log::ClearLines();
  const std::string text(reinterpret_cast<const char*>(data), size);
  SceneReader reader(VENTRICLE_CONTENT_DIR "/prefabs", VENTRICLE_SOURCE_DIR);
  std::vector<std::string> errors;
  auto scene = reader.ParseScene(text, "fuzz.json", errors);
  if (!scene) return 0;
  reader.CheckScene(*scene, errors);
  if (!errors.empty()) return 0;
  World world;
  BuildScene(world, *scene);
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
  return 0;
}
