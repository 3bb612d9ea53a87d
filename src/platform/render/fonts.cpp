/*
 * Finds the regular and bold font files and opens each at the pixel sizes asked for. Get takes the
 * path from FileFor, which searches once per face, then starts SDL_ttf on first use and keeps each
 * opened size. All of this lives in one function-local state behind a mutex, and failures are kept
 * as well as successes, so they are neither retried nor logged again.
 */
#include "platform/render/fonts.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace {
struct FontState {
  std::mutex mutex;
  bool initialised = false;
  bool initFailed = false;
  bool searched[2] = {false, false};
  std::string file[2];
  std::map<std::pair<bool, int>, TTF_Font*> open;

  // Fonts are closed before TTF_Quit, since they belong to the library it shuts down.
  ~FontState() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    if (initialised) TTF_Quit();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  if (const char* dir = std::getenv("VENTRICLE_FONT_DIR")) folders.emplace_back(dir);
  folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                 "/usr/share/fonts/TTF", "/usr/local/share/fonts"});
  return folders;
}

std::string Find(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  // The game ships its font; the system's copy is the fallback.
  if (std::string shipped = Content::Locate(std::string("fonts/") + name); !shipped.empty()) return shipped;
  std::string tried = "fonts/" + std::string(name) + " in the content";
  for (const std::string& folder : SearchFolders()) {
    const std::string file = folder + "/" + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    tried += (tried.empty() ? "" : ", ") + file;
  }
  Log::Error(std::string("Text: font ") + name + " not found (tried " + tried +
             "); install fonts-dejavu-core. Text in this face is not drawn");
  return "";
}

constexpr int kSteps[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 44, 48,
                          56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320, 384};
}  // namespace

namespace Fonts {

std::string FileFor(bool bold) {
  FontState& s = State();
  std::lock_guard lock(s.mutex);
  // Marked before the search, so an empty result also counts as an answer and the disk is not
  // searched again.
  if (!s.searched[bold]) {
    s.searched[bold] = true;
    s.file[bold] = Find(bold);
  }
  return s.file[bold];
}

TTF_Font* Get(bool bold, int pixelSize) {
  // FileFor takes the same non-recursive mutex, so it has to finish before the lock below is
  // taken.
  const std::string file = FileFor(bold);
  FontState& s = State();
  std::lock_guard lock(s.mutex);
  if (file.empty() || s.initFailed) return nullptr;
  if (!s.initialised) {
    if (TTF_Init() != 0) {
      s.initFailed = true;
      Log::Error(std::string("Text: the font library cannot start: ") + TTF_GetError());
      return nullptr;
    }
    s.initialised = true;
  }
  auto key = std::make_pair(bold, pixelSize);
  auto it = s.open.find(key);
  if (it != s.open.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) Log::Error("Text: cannot open " + file + " at " + std::to_string(pixelSize) + " px: " + TTF_GetError());
  s.open[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

// Takes the first step at or above the size: 17 gives 18. The 0.01 slack keeps rounding from
// skipping a step, so 20.005 stays at 20. Sizes past the ladder get 384.
int SizeStep(float pixels) {
  for (int step : kSteps)
    if (static_cast<float>(step) >= pixels - 0.01f) return step;
  return kSteps[std::size(kSteps) - 1];
}

}  // namespace Fonts
