/*
 * Validates the content through a SceneLibrary, printing one line for each problem and then the
 * totals, and turns an empty problem list into exit code 0.
 */
#include "app/validate.h"

#include <cstdio>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/log.h"
#include "platform/scene_file/scene_library.h"

int ValidateContent(const Options& options) {
  Log::SetEcho(false);
  // The roots must be set first, since the library is built from Content::Root() on the next line.
  options.RootContent();
  SceneLibrary library(Content::Root());
  if (!options.sceneFolder.empty()) library.AddSceneFolder(options.sceneFolder);
  std::vector<std::string> errors;
  library.ValidateAll(errors);
  for (const std::string& e : errors) std::printf("%s\n", e.c_str());
  std::printf("%zu scenes checked, %zu problems\n", library.buildOrder().size(), errors.size());
  return errors.empty() ? 0 : 1;
}
