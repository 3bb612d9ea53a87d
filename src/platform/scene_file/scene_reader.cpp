#include "platform/engine/content.h"
#include "platform/scene_file/scene_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/component.h"
#include "platform/engine/json_nesting.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/scene_file/json_text.h"
#include "platform/scene_file/json_value.h"
#include "platform/scene_file/object_paths.h"

using nlohmann::json;

std::string SceneError(const std::string& file, const std::string& objectPath, const std::string& problem) {
  return objectPath.empty() ? file + ": " + problem : file + ": " + objectPath + ": " + problem;
}

std::string ObjectBlueprint::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

bool ObjectBlueprint::HasComponent(const TypeInfo& type) const {
  if (transformType && transformType->IsA(type)) return true;
  if (!transformType && Transform::StaticType().IsA(type)) return true;
  return std::any_of(components.begin(), components.end(), [&](const ComponentBlueprint& c) { return c.type->IsA(type); });
}

namespace {
bool ReadText(const std::string& path, std::string& text) { return Content::Read(path, text); }

std::string Position(const std::string& text, size_t byte) { return TextPosition(text, byte); }

bool ParseJson(const std::string& text, const std::string& file, json& out, std::vector<std::string>& errors) {
  if (ReadJsonText(text, out, kMaxJsonNesting)) return true;
  // Not plainly well-formed, or nested too deep: the faults are told below.
  if (std::optional<size_t> at = JsonTooDeep(text)) {
    errors.push_back(SceneError(file, "", Position(text, *at) + ": values nest deeper than " +
                                              std::to_string(kMaxJsonNesting) + " levels"));
    return false;
  }
  try {
    out = json::parse(text, nullptr, true, true);
    return true;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    size_t cut = what.find("syntax error");
    errors.push_back(SceneError(file, "", "malformed JSON at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                                             (cut == std::string::npos ? what : what.substr(cut))));
    return false;
  } catch (const json::exception& e) {  // a number too large, and the like
    errors.push_back(SceneError(file, "", std::string("malformed JSON: ") + e.what()));
    return false;
  }
}

// Always succeeds: references are checked once the whole tree is known.
const ReferenceResolver kAnyReference = [](const std::string&, const TypeInfo*, GameObject*& out, std::string&) {
  out = nullptr;
  return true;
};

void SetField(ComponentBlueprint& c, const FieldInfo* f, const json& value) {
  for (FieldBlueprint& existing : c.fields)
    if (existing.field == f) { existing.value = value; return; }
  c.fields.push_back({f, value});
}

struct BlueprintAccess {
  const std::string& name(const ObjectBlueprint* n) const { return n->name; }
  const ObjectBlueprint* parent(const ObjectBlueprint* n) const { return n->parent; }
  std::vector<const ObjectBlueprint*> children(const ObjectBlueprint* n) const {
    std::vector<const ObjectBlueprint*> out;
    for (const auto& c : n->children) out.push_back(c.get());
    return out;
  }
};
}  // namespace

SceneReader::SceneReader(std::string prefabDir, std::string displayRoot)
    : prefabDir_(std::move(prefabDir)), displayRoot_(std::move(displayRoot)) {}

std::string SceneReader::DisplayName(const std::string& path) const {
  if (!displayRoot_.empty() && path.starts_with(displayRoot_ + "/")) return path.substr(displayRoot_.size() + 1);
  return path;
}

std::unique_ptr<SceneBlueprint> SceneReader::ReadScene(const std::string& path, std::vector<std::string>& errors) {
  std::string text;
  if (!ReadText(path, text)) {
    errors.push_back(SceneError(DisplayName(path), "", "cannot be read"));
    return nullptr;
  }
  return ParseScene(text, DisplayName(path), errors);
}

std::unique_ptr<SceneBlueprint> SceneReader::ParseScene(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
  json j;
  if (!ParseJson(text, file, j, errors)) return nullptr;
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    errors.push_back(SceneError(file, "", "a scene is an object with an \"objects\" array"));
    return nullptr;
  }
  for (const auto& [key, value] : j.items())
    if (key != "objects" && key != "comment") errors.push_back(SceneError(file, "", "unknown key \"" + key + "\""));
  auto scene = std::make_unique<SceneBlueprint>();
  scene->file = file;
  size_t before = errors.size();
  objectCount_ = 0;
  inScene_ = true;
  for (const auto& o : j["objects"])
    if (auto blueprint = ReadObject(o, file, nullptr, errors, 0)) scene->roots.push_back(std::move(blueprint));
  inScene_ = false;
  if (errors.size() != before) return nullptr;
  return scene;
}

// A prefab name is a path below the prefab folder, as a picture's is below the art.
static bool SafePrefabName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == ".." || part == ".") return false;
  return true;
}

std::unique_ptr<ObjectBlueprint> SceneReader::ReadPrefab(const std::string& name, std::vector<std::string>& errors) {
  const std::string path = prefabDir_ + "/" + name + ".json";
  const std::string file = DisplayName(path);
  if (prefabStack_.empty() && !inScene_) objectCount_ = 0;  // a prefab read on its own
  if (!SafePrefabName(name)) {
    errors.push_back(SceneError(DisplayName(prefabDir_), "", "prefab \"" + name + "\": the name must stay inside the prefab folder"));
    return nullptr;
  }
  if (std::find(prefabStack_.begin(), prefabStack_.end(), name) != prefabStack_.end()) {
    errors.push_back(SceneError(file, "", "prefab \"" + name + "\" contains itself"));
    return nullptr;
  }
  std::string text;
  if (!ReadText(path, text)) {
    errors.push_back(SceneError(file, "", "prefab \"" + name + "\" not found"));
    return nullptr;
  }
  // A prefab used many times (a level's tools) is parsed once; a file that
  // changed since is parsed again.
  auto kept = parsedPrefabs_.find(path);
  if (kept == parsedPrefabs_.end() || kept->second.text != text) {
    json j;
    if (!ParseJson(text, file, j, errors)) return nullptr;
    kept = parsedPrefabs_.insert_or_assign(path, ParsedPrefab{std::move(text), std::move(j)}).first;
  }
  prefabStack_.push_back(name);
  auto blueprint = ReadObject(kept->second.json, file, nullptr, errors, 0);
  prefabStack_.pop_back();
  return blueprint;
}

std::unique_ptr<ObjectBlueprint> SceneReader::ReadObject(const json& j, const std::string& file, ObjectBlueprint* parent,
                                                    std::vector<std::string>& errors, int depth) {
  const std::string where = parent ? parent->Path() + "/?" : "?";
  if (!j.is_object()) {
    errors.push_back(SceneError(file, where, "an object must be a JSON object"));
    return nullptr;
  }
  if (depth > 64) {
    errors.push_back(SceneError(file, where, "objects nest too deep"));
    return nullptr;
  }
  // Counts every object, those that prefabs bring in too, so that prefabs that
  // include each other many times over cannot build millions of objects.
  if (++objectCount_ > kMaxSceneObjects) {
    if (objectCount_ == kMaxSceneObjects + 1)
      errors.push_back(SceneError(file, "", "more than " + std::to_string(kMaxSceneObjects) +
                                                " objects in one scene, prefabs included"));
    return nullptr;
  }
  std::unique_ptr<ObjectBlueprint> blueprint;
  static const std::set<std::string> kObjectKeys = {"name", "tag", "active", "transform", "rect", "components", "children", "comment"};
  static const std::set<std::string> kPrefabKeys = {"prefab", "name", "tag", "active", "transform", "rect", "set", "children", "comment"};
  const bool isPrefab = j.contains("prefab");
  if (isPrefab) {
    if (!j["prefab"].is_string()) {
      errors.push_back(SceneError(file, where, "\"prefab\" must be a prefab name"));
      return nullptr;
    }
    blueprint = ReadPrefab(j["prefab"].get<std::string>(), errors);
    if (!blueprint) {
      errors.push_back(SceneError(file, where, "prefab \"" + j["prefab"].get<std::string>() + "\" could not be used"));
      return nullptr;
    }
  } else {
    blueprint = std::make_unique<ObjectBlueprint>();
    if (!j.contains("name") || !j["name"].is_string()) {
      errors.push_back(SceneError(file, where, "an object needs a \"name\""));
      return nullptr;
    }
  }
  blueprint->parent = parent;
  blueprint->file = file;
  if (j.contains("name")) {
    if (j["name"].is_string()) blueprint->name = j["name"].get<std::string>();
    else errors.push_back(SceneError(file, where, "\"name\" must be a string"));
  }
  const std::string path = blueprint->Path();
  for (const auto& [key, value] : j.items())
    if (!(isPrefab ? kPrefabKeys : kObjectKeys).count(key))
      errors.push_back(SceneError(file, path, "unknown key \"" + key + "\""));
  if (j.contains("tag")) {
    if (j["tag"].is_string()) blueprint->tag = j["tag"].get<std::string>();
    else errors.push_back(SceneError(file, path, "\"tag\" must be a string"));
  }
  if (j.contains("active")) {
    if (j["active"].is_boolean()) blueprint->active = j["active"].get<bool>();
    else errors.push_back(SceneError(file, path, "\"active\" must be true or false"));
  }
  if (j.contains("rect")) ReadTransform(j["rect"], *blueprint, true, errors);
  if (j.contains("transform")) ReadTransform(j["transform"], *blueprint, false, errors);
  if (j.contains("components")) {
    if (!j["components"].is_array()) errors.push_back(SceneError(file, path, "\"components\" must be an array"));
    else
      for (const auto& c : j["components"]) ReadComponent(c, *blueprint, errors);
  }
  if (isPrefab && j.contains("set")) ApplyOverrides(j["set"], *blueprint, errors);
  if (j.contains("children")) {
    if (!j["children"].is_array()) errors.push_back(SceneError(file, path, "\"children\" must be an array"));
    else
      for (const auto& c : j["children"])
        if (auto child = ReadObject(c, file, blueprint.get(), errors, depth + 1)) blueprint->children.push_back(std::move(child));
  }
  // Children that came from a prefab now hang under this object's path.
  for (auto& child : blueprint->children) child->parent = blueprint.get();
  return blueprint;
}

void SceneReader::ReadTransform(const json& j, ObjectBlueprint& object, bool rect, std::vector<std::string>& errors) {
  const std::string path = object.Path();
  if (!j.is_object()) {
    errors.push_back(SceneError(object.file, path, std::string("\"") + (rect ? "rect" : "transform") + "\" must be an object"));
    return;
  }
  if (rect) {
    const TypeInfo* type = Types::Find("RectTransform");
    if (!type) {
      errors.push_back(SceneError(object.file, path, "RectTransform is not available in this build"));
      return;
    }
    object.transformType = type;
  }
  const TypeInfo& type = object.transformType ? *object.transformType : Transform::StaticType();
  object.transform.type = &type;
  for (const auto& [key, value] : j.items()) {
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      errors.push_back(SceneError(object.file, path, type.name + " has no field \"" + key + "\""));
      continue;
    }
    Value v;
    std::string error;
    if (!JsonToValue(value, *f, kAnyReference, v, error)) {
      errors.push_back(SceneError(object.file, path, type.name + "." + key + ": " + error));
      continue;
    }
    SetField(object.transform, f, value);
  }
}

void SceneReader::ReadComponent(const json& j, ObjectBlueprint& object, std::vector<std::string>& errors) {
  const std::string path = object.Path();
  // A component whose own field is called "type" (Image) names itself with "component".
  const char* typeKey = j.is_object() && j.contains("component") ? "component" : "type";
  if (!j.is_object() || !j.contains(typeKey) || !j[typeKey].is_string()) {
    errors.push_back(SceneError(object.file, path, "a component needs a \"type\""));
    return;
  }
  const std::string typeName = j[typeKey].get<std::string>();
  const TypeInfo* type = Types::Find(typeName);
  if (!type) {
    errors.push_back(SceneError(object.file, path, "unknown component type \"" + typeName + "\""));
    return;
  }
  if (!type->create || type->IsA(Transform::StaticType())) {
    errors.push_back(SceneError(object.file, path, typeName + " cannot be added by a scene"));
    return;
  }
  ComponentBlueprint c;
  c.type = type;
  for (const auto& [key, value] : j.items()) {
    if (key == typeKey || key == "comment") continue;
    const FieldInfo* f = type->FindField(key);
    if (!f) {
      errors.push_back(SceneError(object.file, path, typeName + " has no field \"" + key + "\""));
      continue;
    }
    Value v;
    std::string error;
    if (!JsonToValue(value, *f, kAnyReference, v, error)) {
      errors.push_back(SceneError(object.file, path, typeName + "." + key + ": " + error));
      continue;
    }
    SetField(c, f, value);
  }
  object.components.push_back(std::move(c));
}

void SceneReader::ApplyOverrides(const json& set, ObjectBlueprint& root, std::vector<std::string>& errors) {
  const std::string path = root.Path();
  if (!set.is_object()) {
    errors.push_back(SceneError(root.file, path, "\"set\" must be an object of \"[Child/Path:]Type.field\": value"));
    return;
  }
  for (const auto& [key, value] : set.items()) {
    size_t colon = key.find(':');
    std::string target = colon == std::string::npos ? "" : key.substr(0, colon);
    std::string member = colon == std::string::npos ? key : key.substr(colon + 1);
    const std::string relative = "./" + target;
    const ObjectBlueprint* found = target.empty() ? &root : ResolveObjectPath(std::string_view(relative), static_cast<const ObjectBlueprint*>(&root), {}, BlueprintAccess{});
    ObjectBlueprint* object = const_cast<ObjectBlueprint*>(found);
    if (!object) {
      errors.push_back(SceneError(root.file, path, "override \"" + key + "\": no child \"" + target + "\""));
      continue;
    }
    if (member == "active" || member == "tag" || member == "name") {
      if (member == "active" && value.is_boolean()) object->active = value.get<bool>();
      else if (member != "active" && value.is_string()) (member == "tag" ? object->tag : object->name) = value.get<std::string>();
      else errors.push_back(SceneError(root.file, path, "override \"" + key + "\": wrong kind of value"));
      continue;
    }
    size_t dot = member.find('.');
    if (dot == std::string::npos) {
      errors.push_back(SceneError(root.file, path, "override \"" + key + "\" must name Type.field"));
      continue;
    }
    const std::string typeName = member.substr(0, dot), fieldName = member.substr(dot + 1);
    ComponentBlueprint* component = nullptr;
    if (object->transform.type && object->transform.type->name == typeName) component = &object->transform;
    else if (typeName == "Transform" || typeName == "RectTransform") {
      object->transform.type = object->transformType ? object->transformType : &Transform::StaticType();
      component = &object->transform;
    }
    for (ComponentBlueprint& c : object->components)
      if (!component && c.type->name == typeName) component = &c;
    if (!component) {
      errors.push_back(SceneError(root.file, object->Path(), "override \"" + key + "\": the object has no " + typeName));
      continue;
    }
    const FieldInfo* f = component->type->FindField(fieldName);
    Value v;
    std::string error;
    if (!f) errors.push_back(SceneError(root.file, object->Path(), typeName + " has no field \"" + fieldName + "\""));
    else if (!JsonToValue(value, *f, kAnyReference, v, error))
      errors.push_back(SceneError(root.file, object->Path(), typeName + "." + fieldName + ": " + error));
    else SetField(*component, f, value);
  }
}

void SceneReader::CheckScene(const SceneBlueprint& scene, std::vector<std::string>& errors, Assets assets) const {
  std::vector<const ObjectBlueprint*> roots;
  roots.reserve(scene.roots.size());
  for (const auto& r : scene.roots) roots.push_back(r.get());
  for (const auto& root : scene.roots) CheckObject(roots, *root, errors, assets);
}

void SceneReader::CheckObject(const std::vector<const ObjectBlueprint*>& roots, const ObjectBlueprint& object,
                              std::vector<std::string>& errors, Assets assets) const {
  ReferenceResolver resolve = [&](const std::string& path, const TypeInfo* mustCarry, GameObject*& out, std::string& error) {
    out = nullptr;
    if (IsPersistentPath(path)) return true;  // made by an earlier scene
    const ObjectBlueprint* target = ResolveObjectPath(std::string_view(path), &object, roots, BlueprintAccess{});
    if (!target) {
      error = "missing reference \"" + path + "\"";
      return false;
    }
    if (mustCarry && !target->HasComponent(*mustCarry)) {
      error = "reference \"" + path + "\" has no " + mustCarry->name;
      return false;
    }
    return true;
  };
  auto check = [&](const ComponentBlueprint& c) {
    for (const FieldBlueprint& f : c.fields) {
      Value v;
      std::string error;
      if (!JsonToValue(f.value, *f.field, resolve, v, error)) {
        errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
        continue;
      }
      if (assets == Assets::Skip || f.field->kind != FieldKind::Asset || !f.field->checkAsset) continue;
      std::vector<Value> names = v.kind == Value::Kind::Array ? v.items : std::vector<Value>{v};
      for (const Value& name : names) {
        if (name.kind != Value::Kind::String || name.s.empty()) continue;
        if (!f.field->checkAsset(name.s, error))
          errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
      }
    }
  };
  if (object.transform.type) check(object.transform);
  for (const ComponentBlueprint& c : object.components) {
    check(c);
    // Plain values are also tried on a spare component, so a value of the
    // right kind that the field still refuses (an unknown easing name) is
    // reported now rather than when the scene wakes.
    std::unique_ptr<Component> probe = c.type->create ? c.type->create() : nullptr;
    for (const FieldBlueprint& f : c.fields) {
      if (!probe || f.field->kind != FieldKind::Plain) continue;
      Value v;
      std::string error;
      if (JsonToValue(f.value, *f.field, resolve, v, error) && !f.field->set(*probe, v, error))
        errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
    }
  }
  for (const auto& child : object.children) CheckObject(roots, *child, errors, assets);
}
