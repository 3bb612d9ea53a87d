/*
 * Turns scene and prefab names into checked blueprints, keeps them, and builds from them on
 * request. Blueprint() is the way to a scene: it finds the file, compares its text with the kept
 * copy, and parses and checks only when they differ. The preparer wraps that result in a function
 * the scene system can run later, while Instantiate keeps and builds prefabs by itself. Both share
 * reader_, and with it the prefabs already parsed. ValidateAll uses a reader of its own and
 * collects faults instead of building.
 */
#include "platform/engine/content.h"
#include "platform/scene_file/scene_library.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/scene_file/scene_builder.h"

namespace fs = std::filesystem;

// contentRoot_ is declared before reader_ in the class, so it is already set when Reader() uses it
// here; swapping the two members would break that.
SceneLibrary::SceneLibrary(std::string contentRoot) : contentRoot_(std::move(contentRoot)), reader_(Reader()) {
  sceneFolders_.push_back(contentRoot_ + "/scenes");
}

SceneReader SceneLibrary::Reader() const {
  // Messages show files relative to the parent of the content root: with root /game/content,
  // /game/content/build.json appears as content/build.json.
  return SceneReader(contentRoot_ + "/prefabs", fs::path(contentRoot_).parent_path().string());
}

void SceneLibrary::AddSceneFolder(const std::string& given) {
  // A folder of the tester's, relative to where the game was started.
  std::error_code ec;
  const std::string folder = fs::absolute(given, ec).string();
  sceneFolders_.push_back(folder);
  std::vector<std::string> names;
  for (const std::string& file : Content::List(folder))
    if (fs::path(file).extension() == ".json") names.push_back(fs::path(file).stem().string());
  std::sort(names.begin(), names.end());
  for (const std::string& n : names)
    if (std::find(buildOrder_.begin(), buildOrder_.end(), n) == buildOrder_.end()) buildOrder_.push_back(n);
}

bool SceneLibrary::LoadBuildOrder(std::vector<std::string>& errors) {
  const std::string path = contentRoot_ + "/build.json";
  const std::string file = Reader().DisplayName(path);
  std::string text;
  if (!Content::Read(path, text)) {
    errors.push_back(file + ": cannot be read");
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    errors.push_back(file + ": malformed JSON: " + e.what());
    return false;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    errors.push_back(file + ": expected {\"scenes\": [names in build order]}");
    return false;
  }
  // Filled apart from buildOrder_, so a bad entry halfway leaves the old order untouched. With [A,
  // B] in the file and T from an added folder, the result is A, B, T.
  std::vector<std::string> order;
  for (const auto& n : j["scenes"]) {
    if (!n.is_string()) { errors.push_back(file + ": scene names must be strings"); return false; }
    order.push_back(n.get<std::string>());
  }
  // Extra folders' scenes stay at the end.
  for (const std::string& n : buildOrder_)
    if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
  buildOrder_ = std::move(order);
  return true;
}

std::string SceneLibrary::ScenePath(const std::string& scene) const {
  // Searched from the newest folder back, so an added folder's scene hides one of the same name
  // under the content root. If none has it, the content root's path is returned and the caller
  // finds the file missing.
  for (auto it = sceneFolders_.rbegin(); it != sceneFolders_.rend(); ++it) {
    std::string p = *it + "/" + scene + ".json";
    if (Content::Exists(p)) return p;
  }
  return sceneFolders_.front() + "/" + scene + ".json";
}

std::shared_ptr<SceneBlueprint> SceneLibrary::Blueprint(const std::string& scene, std::vector<std::string>& errors) {
  const std::string path = ScenePath(scene);
  std::string text;
  if (!Content::Read(path, text)) {
    errors.push_back(SceneError(reader_.DisplayName(path), "", "cannot be read"));
    return nullptr;
  }
  if (auto kept = scenes_.find(path); kept != scenes_.end() && kept->second.text == text)
    return kept->second.blueprint;  // read and checked on an earlier load
  std::shared_ptr<SceneBlueprint> blueprint = reader_.ParseScene(text, reader_.DisplayName(path), errors);
  if (blueprint) reader_.CheckScene(*blueprint, errors, SceneReader::Assets::Skip);
  // Only a scene without faults is kept, and errors must come in empty for that. A blueprint with
  // check faults is still returned, so callers judge by errors and not by the pointer.
  if (blueprint && errors.empty()) scenes_[path] = {std::move(text), blueprint};
  return blueprint;
}

void SceneLibrary::ReadAhead(const std::string& scene) {
  std::vector<std::string> errors;
  Blueprint(scene, errors);
}

ScenePreparer SceneLibrary::Preparer() {
  // The function holds this, so the library must outlive whoever keeps it.
  return [this](const std::string& scene, std::string& error) -> SceneBuilder {
    std::vector<std::string> errors;
    std::shared_ptr<SceneBlueprint> blueprint = Blueprint(scene, errors);
    if (!errors.empty()) {
      for (size_t i = 1; i < errors.size(); ++i) Log::Error(errors[i]);
      error = errors.front();
      // Three faults give the first one followed by "(and 2 more)"; the other two went to the log
      // above.
      if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more)";
      return {};
    }
    blueprint->name = scene;
    // Shares ownership of the blueprint, so the build still works if a changed file replaces the
    // entry in scenes_ before it runs.
    return [blueprint](World& world) { BuildScene(world, *blueprint); };
  };
}

void SceneLibrary::Install(World& world) {
  world.scenes().SetBuildOrder(buildOrder_);
  world.scenes().SetPreparer(Preparer());
}

GameObject* SceneLibrary::Instantiate(World& world, const std::string& prefab, Transform* parent) {
  if (auto kept = prefabs_.find(prefab); kept != prefabs_.end()) return BuildObject(world, *kept->second, parent);
  SceneReader& reader = reader_;
  std::vector<std::string> errors;
  auto blueprint = reader.ReadPrefab(prefab, errors);
  if (blueprint) {
    // CheckScene takes a whole scene, so the prefab becomes its only root for the check and is
    // then moved back out. Its references must resolve inside the prefab, persistent paths aside.
    SceneBlueprint scene;
    scene.roots.push_back(std::move(blueprint));
    reader.CheckScene(scene, errors, SceneReader::Assets::Skip);
    blueprint = std::move(scene.roots.front());
  }
  // ReadPrefab can return an object and still have added errors, so the list decides. A failed
  // prefab is not kept and is read again on the next call.
  if (!errors.empty()) {
    for (const std::string& e : errors) Log::Error(e);
    return nullptr;
  }
  const ObjectBlueprint& made = *(prefabs_[prefab] = std::move(blueprint));
  return BuildObject(world, made, parent);
}

void SceneLibrary::ValidateAll(std::vector<std::string>& errors) {
  SceneReader reader = Reader();
  std::set<std::string> checkedArt;
  auto checkArt = [&](const ObjectBlueprint& root, auto&& self) -> void {
    for (const ComponentBlueprint* c : [&] {
           std::vector<const ComponentBlueprint*> all{&root.transform};
           for (const ComponentBlueprint& x : root.components) all.push_back(&x);
           return all;
         }()) {
      if (!c->type) continue;
      for (const FieldBlueprint& f : c->fields) {
        if (f.field->kind != FieldKind::Asset) continue;
        const std::vector<Value> names = f.value.kind == Value::Kind::Array ? f.value.items : std::vector<Value>{f.value};
        for (const Value& n : names) {
          if (n.kind != Value::Kind::String) continue;
          const std::string svg = contentRoot_ + "/art/" + n.s + ".svg";
          // insert() fails for a picture seen before, so one used by many objects is checked once.
          // A missing picture is passed over here.
          if (!checkedArt.insert(svg).second || !Content::Exists(svg)) continue;
          for (const std::string& fault : CheckSvg(svg)) errors.push_back(reader.DisplayName(svg) + ": " + fault);
        }
      }
    }
    for (const auto& child : root.children) self(*child, self);
  };

  std::vector<std::string> order;
  bool haveOrder = LoadBuildOrder(errors);
  for (const std::string& scene : buildOrder_) {
    const std::string path = ScenePath(scene);
    if (!Content::Exists(path)) {
      // The loop still runs when build.json is broken, over the names known so far, but a missing
      // file is reported only against an order that was read.
      if (haveOrder) errors.push_back(reader.DisplayName(contentRoot_ + "/build.json") + ": scene \"" + scene + "\" has no file " + reader.DisplayName(path));
      continue;
    }
    auto blueprint = reader.ReadScene(path, errors);
    if (!blueprint) continue;
    reader.CheckScene(*blueprint, errors);
    for (const auto& root : blueprint->roots) checkArt(*root, checkArt);
  }
  std::vector<fs::path> prefabs;
  for (const std::string& file : Content::List(contentRoot_ + "/prefabs"))
    if (fs::path(file).extension() == ".json") prefabs.push_back(fs::path(contentRoot_ + "/prefabs") / file);
  std::sort(prefabs.begin(), prefabs.end());
  for (const fs::path& p : prefabs) {
    auto blueprint = reader.ReadPrefab(p.stem().string(), errors);
    if (!blueprint) continue;
    SceneBlueprint scene;
    scene.file = reader.DisplayName(p.string());
    scene.roots.push_back(std::move(blueprint));
    reader.CheckScene(scene, errors);
    checkArt(*scene.roots.front(), checkArt);
  }
}
