#pragma once
// Scenes by name or build position. A load asked for during a frame happens at
// its end; an asynchronous one completes over the following frames.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class World;

// Progress of an asynchronous scene load.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
};

// Reads a scene and makes its objects. Prepare checks the file without
// touching the world (so a broken scene leaves the current one running) and
// returns a builder that makes the objects; on failure it returns an empty
// function and fills error.
using SceneBuilder = std::function<void(World&)>;
using ScenePreparer = std::function<SceneBuilder(const std::string& scene, std::string& error)>;

class SceneSystem {
 public:
  explicit SceneSystem(World& world) : world_(world) {}

  void SetPreparer(ScenePreparer preparer) { preparer_ = std::move(preparer); }
  void SetBuildOrder(std::vector<std::string> order) { buildOrder_ = std::move(order); }
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }
  int BuildIndexOf(const std::string& scene) const;

  // false (and a log line) when the scene is not in the build.
  bool LoadScene(const std::string& scene);
  bool LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& scene);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now, not at the end of the frame (start-up, tests). false on failure.
  bool LoadSceneNow(const std::string& scene);

  const std::string& activeSceneName() const { return active_; }
  int activeSceneBuildIndex() const { return BuildIndexOf(active_); }
  bool loadPending() const { return !pending_.empty(); }

  int AddLoadedListener(std::function<void(const std::string&)> listener);
  void RemoveLoadedListener(int id);

  // Called by the world at the end of each frame.
  void ProcessPending();

 private:
  struct Pending {
    std::string scene;
    std::shared_ptr<AsyncOperation> async;
    SceneBuilder builder;   // prepared, for asynchronous loads
    int framesLeft = 0;
  };
  bool Check(const std::string& scene, const char* call) const;
  bool Switch(const std::string& scene, SceneBuilder builder);

  World& world_;
  ScenePreparer preparer_;
  std::vector<std::string> buildOrder_;
  std::string active_;
  std::vector<Pending> pending_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
  int nextListener_ = 1;
};

// The scenes, as the game reads them.
struct SceneManager {
  static bool LoadScene(const std::string& scene);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& scene);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static const std::string& GetActiveSceneName();
  static int GetActiveSceneBuildIndex();
};
