/*
 * Switches the world between scenes, by name or by build position. LoadScene and LoadSceneAsync
 * only check the scene and queue a request; ProcessPending later takes the newest one and carries
 * it out, in one call for a plain load and over two for an async one. LoadSceneNow skips the
 * queue. Each path ends in Switch, which unloads the old objects, builds the new ones and tells
 * the listeners. A scene that is not in the build or cannot be read leaves the active one in
 * place.
 */
#include "platform/engine/scene_system.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

int SceneSystem::BuildIndexOf(const std::string& scene) const {
  auto it = std::find(buildOrder_.begin(), buildOrder_.end(), scene);
  return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

bool SceneSystem::Check(const std::string& scene, const char* call) const {
  if (BuildIndexOf(scene) >= 0) return true;
  Log::Error(std::string(call) + ": scene \"" + scene + "\" is not in the build; staying on \"" + active_ + "\"");
  return false;
}

bool SceneSystem::LoadScene(const std::string& scene) {
  if (!Check(scene, "LoadScene")) return false;
  // True means queued, not loaded: the current scene stays until ProcessPending runs.
  pending_.push_back({scene, nullptr, {}, 0});
  return true;
}

bool SceneSystem::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
    Log::Error("LoadScene: no scene at build position " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(buildOrder_[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& scene) {
  auto op = std::make_shared<AsyncOperation>();
  if (!Check(scene, "LoadSceneAsync")) {
    // Marked done at once so that a caller waiting on it does not wait forever; isDone therefore
    // does not mean the scene was loaded.
    op->isDone = true;
    return op;
  }
  pending_.push_back({scene, op, {}, 2});
  return op;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
    Log::Error("LoadSceneAsync: no scene at build position " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    op->isDone = true;
    return op;
  }
  return LoadSceneAsync(buildOrder_[buildIndex]);
}

bool SceneSystem::LoadSceneNow(const std::string& scene) {
  if (!Check(scene, "LoadScene")) return false;
  if (!preparer_) {
    Log::Error("LoadScene: no scene reader is set up");
    return false;
  }
  std::string error;
  // The scene is read before anything is unloaded, so a failure here leaves the current scene
  // whole.
  SceneBuilder builder = preparer_(scene, error);
  if (!builder) {
    Log::Error(error + " (staying on \"" + active_ + "\")");
    return false;
  }
  return Switch(scene, std::move(builder));
}

bool SceneSystem::Switch(const std::string& scene, SceneBuilder builder) {
  world_.UnloadSceneObjects();
  // Set before the builder runs, so code it calls already sees the new scene's name.
  active_ = scene;
  world_.BeginBatch();
  builder(world_);
  world_.EndBatch();
  // Iterates over a copy, since a listener may add or remove listeners. One removed during the
  // loop is still called this time.
  auto listeners = listeners_;
  for (auto& [id, listener] : listeners) listener(scene);
  return true;
}

void SceneSystem::ProcessPending() {
  if (pending_.empty()) return;
  // The last request wins over those asked before it.
  Pending next = std::move(pending_.back());
  // Emptied before any work, so a request made during the switch waits for the next call instead
  // of being lost.
  pending_.clear();
  if (next.async) {
    // Frame one reads the file, frame two swaps the scenes.
    if (next.framesLeft == 2) {
      std::string error;
      next.builder = preparer_ ? preparer_(next.scene, error) : SceneBuilder();
      if (!next.builder) {
        Log::Error((error.empty() ? "LoadSceneAsync: no scene reader is set up" : error) + " (staying on \"" + active_ + "\")");
        next.async->isDone = true;
        return;
      }
      // Stays at 0.9 until the switch is complete, so 1 is reached only with the new scene in
      // place.
      next.async->progress = 0.9f;
      next.framesLeft = 1;
      // Goes back in the queue, where a request made before the next call lands behind it and
      // wins.
      pending_.push_back(std::move(next));
      return;
    }
    // Listeners run inside this call, so they still see the operation as not done.
    Switch(next.scene, std::move(next.builder));
    next.async->progress = 1;
    next.async->isDone = true;
    return;
  }
  LoadSceneNow(next.scene);
}

int SceneSystem::AddLoadedListener(std::function<void(const std::string&)> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Returns the id just stored and moves the counter on, so the next listener gets a different
  // one.
  return nextListener_++;
}

void SceneSystem::RemoveLoadedListener(int id) {
  // An id that is not in the list removes nothing.
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// These static calls look up the current world each time, so they act on whichever world is
// current at the call.
bool SceneManager::LoadScene(const std::string& scene) { return World::Current().scenes().LoadScene(scene); }
bool SceneManager::LoadScene(int index) { return World::Current().scenes().LoadScene(index); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& scene) {
  return World::Current().scenes().LoadSceneAsync(scene);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  return World::Current().scenes().LoadSceneAsync(index);
}
const std::string& SceneManager::GetActiveSceneName() { return World::Current().scenes().activeSceneName(); }
int SceneManager::GetActiveSceneBuildIndex() { return World::Current().scenes().activeSceneBuildIndex(); }
