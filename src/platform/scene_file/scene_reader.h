#pragma once
// Reads scene and prefab files into blueprints, checking every type, field and
// reference so that a broken file is reported before the current scene goes.
//
// A scene file:
//   { "objects": [ OBJECT, ... ] }
// An OBJECT:
//   { "name": "Play", "tag": "Untagged", "active": true,
//     "transform": { "localPosition": [0, 1, 0], "localScale": [1, 1, 1], "localEulerAngles": [0, 0, 90] },
//     "rect": { "anchorMin": [0.5, 0.5], "anchoredPosition": [0, -200], "sizeDelta": [300, 120] },  // a UI object
//     "components": [ { "type": "Image", "sprite": "Menus/play" }, { "type": "Button", "onClick": [...] } ],
//     (a component with a field called "type" is written { "component": "Image", "type": 3 })
//     "children": [ OBJECT, ... ] }
// or a prefab with overrides:
//   { "prefab": "Fade", "name": "Fade", "active": true, "transform": {...}, "rect": {...},
//     "set": { "Fade.delayFadeInStart": true, "Panel/Title:Text.text": "Paused" },
//     "children": [ OBJECT, ... ] }
// References are paths: "Canvas/Panel" from a root of the scene, "./Child" or
// "../Sibling" from the object that holds the field, "DontDestroyOnLoad/..."
// for objects kept across loads. Vectors are arrays, colours "#RRGGBB[AA]" or
// [r, g, b, a]. Comments are allowed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_file/scene_blueprint.h"

class SceneReader {
 public:
  // No scene of the game comes near this; a file beyond it is a fault.
  static constexpr int kMaxSceneObjects = 20000;

  // prefabDir: where "prefab": "NAME" is looked up (NAME.json).
  // displayRoot: file names in messages are shown relative to it.
  SceneReader(std::string prefabDir, std::string displayRoot);

  // Every fault is one "file: object/path: problem" line in errors.
  std::unique_ptr<SceneBlueprint> ReadScene(const std::string& path, std::vector<std::string>& errors);
  std::unique_ptr<SceneBlueprint> ParseScene(const std::string& text, const std::string& file, std::vector<std::string>& errors);
  std::unique_ptr<ObjectBlueprint> ReadPrefab(const std::string& name, std::vector<std::string>& errors);

  // Checks references (they need the whole tree) and, with assets, that every
  // named picture and sound exists. A game that is running does not stop for
  // a missing asset (it draws a placeholder, plays silence and logs); the
  // validation does.
  enum class Assets { Check, Skip };
  void CheckScene(const SceneBlueprint& scene, std::vector<std::string>& errors, Assets assets = Assets::Check) const;

  std::string DisplayName(const std::string& path) const;

 private:
  std::unique_ptr<ObjectBlueprint> ReadObject(const nlohmann::json& j, const std::string& file, ObjectBlueprint* parent,
                                         std::vector<std::string>& errors, int depth);
  void ReadComponent(const nlohmann::json& j, ObjectBlueprint& object, std::vector<std::string>& errors);
  void ReadTransform(const nlohmann::json& j, ObjectBlueprint& object, bool rect, std::vector<std::string>& errors);
  void ApplyOverrides(const nlohmann::json& set, ObjectBlueprint& root, std::vector<std::string>& errors);
  void CheckObject(const std::vector<const ObjectBlueprint*>& roots, const ObjectBlueprint& object,
                   std::vector<std::string>& errors, Assets assets) const;

  struct ParsedPrefab {
    std::string text;
    nlohmann::json json;
  };

  std::string prefabDir_;
  std::string displayRoot_;
  std::map<std::string, ParsedPrefab> parsedPrefabs_;  // by file, kept while its text stays the same
  std::vector<std::string> prefabStack_;  // against a prefab that contains itself
  int objectCount_ = 0;                    // objects read for the current scene or prefab
  bool inScene_ = false;
};

// "file: object/path: problem"
std::string SceneError(const std::string& file, const std::string& objectPath, const std::string& problem);
