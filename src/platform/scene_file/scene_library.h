#pragma once
// The game's scenes and prefabs on disk: the build order, reading a scene by
// name for the scene system, making prefabs at run time, and validating all.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_system.h"
#include "platform/scene_file/scene_reader.h"

class GameObject;
class Transform;
class World;

class SceneLibrary {
 public:
  // contentRoot holds build.json, scenes/, prefabs/ and art/.
  explicit SceneLibrary(std::string contentRoot);

  // Scenes in another folder (tests) join the end of the build.
  void AddSceneFolder(const std::string& folder);
  // Reads build.json; false with errors when it is broken.
  bool LoadBuildOrder(std::vector<std::string>& errors);
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }
  std::string ScenePath(const std::string& scene) const;

  // Build order and scene reading handed to the world's scene system.
  void Install(World& world);
  ScenePreparer Preparer();
  // Reads and checks a scene now so that loading it later only builds it;
  // faults are left for that load to report.
  void ReadAhead(const std::string& scene);

  // Makes a prefab by name under parent (run time); null and a log line on failure.
  GameObject* Instantiate(World& world, const std::string& prefab, Transform* parent);

  // Reads and checks every scene and prefab; each fault is one line.
  void ValidateAll(std::vector<std::string>& errors);

  const std::string& contentRoot() const { return contentRoot_; }

 private:
  SceneReader Reader() const;
  // The scene's checked blueprint, read again only when its file changed.
  std::shared_ptr<SceneBlueprint> Blueprint(const std::string& scene, std::vector<std::string>& errors);
  // Scenes and prefabs read once per run and built again from the blueprint
  // on the next load. A scene is read again when its file changed.
  struct KeptScene {
    std::string text;
    std::shared_ptr<SceneBlueprint> blueprint;
  };
  std::map<std::string, KeptScene> scenes_;
  std::map<std::string, std::unique_ptr<ObjectBlueprint>> prefabs_;
  std::string contentRoot_;
  SceneReader reader_;  // keeps the prefabs it parsed for the next scene
  std::vector<std::string> sceneFolders_;
  std::vector<std::string> buildOrder_;
};

// Faults in one SVG picture that the game's rasteriser cannot draw.
std::vector<std::string> CheckSvg(const std::string& path);
