/*
 * Turns resource paths into sprites and owns each sprite it hands out. LoadSprite looks in the map
 * first and on a miss runs Load, which checks the path, tries the candidate files and falls back
 * to a placeholder. Exists and FileFor use the same path check and candidate list but decode
 * nothing. One Library, guarded by its mutex, holds the root, the sprites and the soft disc.
 */
#include "platform/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/engine/content.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace {
struct Library;
const std::string& RootOf(const Library& lib);

struct Library {
  std::mutex mutex;
  std::optional<std::string> root;  // unset: the content folder of the game
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
  // Callers hold plain Sprite pointers, so replaced sprites move here instead of being destroyed.
  // Nothing empties this list while the program runs.
  std::vector<std::unique_ptr<Sprite>> retired;  // from an earlier content root, still referenced
  std::unique_ptr<Sprite> disc;
};

Library& Lib() {
  static Library library;
  return library;
}

// Scene files name pictures; a name must not reach files outside the art folder.
bool SafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  return true;
}

// The match is exact and in lower case. A name such as "step.5" has the extension ".5", so it
// still gets .svg and .png added.
bool HasPictureExtension(const std::string& path) {
  const std::string ext = fs::path(path).extension().string();
  return ext == ".svg" || ext == ".png";
}

// The files a path may name, in the order they are tried.
std::vector<std::string> Candidates(const std::string& root, const std::string& path) {
  // With root "data", the path "Menus/play" gives data/art/Menus/play.svg and then
  // data/art/Menus/play.png; an empty root gives paths that begin with art/.
  const std::string base = (root.empty() ? "" : root + "/") + "art/" + path;
  if (HasPictureExtension(path)) return {base};
  return {base + ".svg", base + ".png"};
}

bool ReadFile(const std::string& file, std::vector<uint8_t>& out) {
  std::string text;
  if (!Content::Read(file, text)) return false;
  out.assign(text.begin(), text.end());
  return true;
}

const std::string& RootOf(const Library& lib) { return lib.root ? *lib.root : Content::Root(); }

// Every way out returns a sprite, and each failure logs one error before giving a placeholder.
std::unique_ptr<Sprite> Load(const std::string& root, const std::string& path) {
  if (!SafeResourcePath(path)) {
    Log::Error("Resources: picture \"" + path + "\": the path must stay inside " + root + "/art");
    return Sprite::Placeholder(path, "");
  }
  const std::vector<std::string> files = Candidates(root, path);
  for (const std::string& file : files) {
    // Read at once: whether a file that could not be read is there at all is
    // asked only then.
    std::vector<uint8_t> bytes;
    const bool read = ReadFile(file, bytes);
    // Only an absent file lets the search go on. One that exists but cannot be read or decoded
    // ends it with a placeholder, so a broken .svg is not hidden by a .png of the same name.
    if (!read && !Content::Exists(file)) continue;
    std::string error;
    std::unique_ptr<Sprite> sprite;
    if (!read) error = "cannot be read";
    else if (fs::path(file).extension() == ".svg") sprite = Sprite::FromSvg(path, file, std::move(bytes), error);
    else sprite = Sprite::FromBitmap(path, file, bytes, error);
    if (sprite) return sprite;
    Log::Error("Resources: picture \"" + path + "\" (" + file + ") is broken: " + error);
    return Sprite::Placeholder(path, file);
  }
  Log::Error("Resources: picture \"" + path + "\" not found (" + files.front() +
             (files.size() > 1 ? " or " + files.back() : std::string()) + ")");
  return Sprite::Placeholder(path, files.front());
}

// White throughout, with only the opacity falling: 1 at the centre, 0.8 at radius 16 and 0 at the
// edge, radius 32.
const char* kSoftDisc =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
    "<defs><radialGradient id=\"g\" cx=\"32\" cy=\"32\" r=\"32\" gradientUnits=\"userSpaceOnUse\">"
    "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"1\"/>"
    "<stop offset=\"0.5\" stop-color=\"#ffffff\" stop-opacity=\"0.8\"/>"
    "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient></defs>"
    "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"url(#g)\"/></svg>";
}  // namespace

namespace Resources {

const std::string& ContentRoot() { return RootOf(Lib()); }


void SetContentRoot(const std::string& folder) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Setting the same folder again keeps the loaded sprites; the first explicit folder always
  // counts as a change.
  if (lib.root && *lib.root == folder) return;
  lib.root = folder;
  // Sprites already handed out stay valid; new look-ups read the new folder.
  for (auto& entry : lib.sprites) lib.retired.push_back(std::move(entry.second));
  lib.sprites.clear();
}

Sprite* LoadSprite(const std::string& path) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.sprites.find(path);
  if (it != lib.sprites.end()) return it->second.get();
  // The file is read with the lock held, so two threads asking for one new path cannot make two
  // sprites. The mutex is not recursive: nothing called from Load may come back to a function here
  // that takes it.
  std::unique_ptr<Sprite> sprite = Load(RootOf(lib), path);
  Sprite* raw = sprite.get();
  // Placeholders are kept as well, so a missing picture is logged once and not looked for again
  // until the content root changes.
  lib.sprites.emplace(path, std::move(sprite));
  return raw;
}

bool Exists(const std::string& path) {
  if (!SafeResourcePath(path)) return false;
  std::string root;
  {
    // The root is copied under the lock and the files are checked after it is released, so slow
    // disk access does not hold up LoadSprite.
    std::lock_guard lock(Lib().mutex);
    root = RootOf(Lib());
  }
  for (const std::string& file : Candidates(root, path))
    if (Content::Exists(file)) return true;
  return false;
}

std::string FileFor(const std::string& path) {
  if (!SafeResourcePath(path)) return "";
  std::string root;
  {
    std::lock_guard lock(Lib().mutex);
    root = RootOf(Lib());
  }
  const std::vector<std::string> files = Candidates(root, path);
  for (const std::string& file : files)
    if (Content::Exists(file)) return file;
  // With no file present the first candidate is returned, so a non-empty result does not mean the
  // file exists.
  return files.front();
}

Sprite* SoftDisc() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  // Made on first use and kept apart from the sprites map, so a change of content root leaves it
  // in place.
  if (!lib.disc) {
    const std::string text = kSoftDisc;
    std::string error;
    lib.disc = Sprite::FromSvg("(soft disc)", "(built in)", std::vector<uint8_t>(text.begin(), text.end()), error);
    if (!lib.disc) {
      Log::Error("Resources: the built-in particle picture cannot be made: " + error);
      lib.disc = Sprite::Placeholder("(soft disc)", "(built in)");
    }
  }
  return lib.disc.get();
}

}  // namespace Resources
