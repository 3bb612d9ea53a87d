/*
 * Turns scene and prefab JSON into trees of ObjectBlueprint, adding faults to errors and reading
 * on where it can. ReadObject does the main work: it calls ReadPrefab for an object made from a
 * prefab, and ReadPrefab calls it back for the prefab's own tree, with prefabStack_ and
 * objectCount_ bounding that recursion. References cannot be judged until the tree is whole, so
 * the read keeps them as written JSON, and CheckScene, called afterwards, resolves them. A reader
 * carries its parsed prefabs from one call to the next.
 */
#include "platform/engine/content.h"
#include "platform/scene_file/scene_reader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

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

// Fields of these kinds keep the JSON they were written in, since their target may be an object
// not read yet; SetField and CheckObject both branch on this.
bool FieldBlueprint::namesObjects() const { return field->kind == FieldKind::ObjectRef || field->kind == FieldKind::Event; }

std::string ObjectBlueprint::Path() const {
  // Climbs the parent links up to a root, so a Handle in a Door in a Level gives
  // Level/Door/Handle. The result changes as soon as a parent or a name does.
  return parent ? parent->Path() + "/" + name : name;
}

bool ObjectBlueprint::HasComponent(const TypeInfo& type) const {
  // The transform is not in components, so it is asked first; a null transformType stands for a
  // plain Transform. IsA also accepts a base type of what the object carries.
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
    // The library's text opens with its own error id and position. Cutting to "syntax error"
    // avoids two positions in one message. For the position given instead, byte counts from 1, so
    // 1 becomes offset 0, and a 0 is left as it is.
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

// `value` is what JsonToValue made of `written` (any reference left unresolved).
void SetField(ComponentBlueprint& c, const FieldInfo* f, const json& written, Value&& value) {
  // One entry per field: a field the prefab set to 2 and an override sets to 5 ends as a single
  // entry holding 5. The later writer wins, which is why the order of steps in ReadObject matters.
  auto existing = std::find_if(c.fields.begin(), c.fields.end(), [&](const FieldBlueprint& b) { return b.field == f; });
  FieldBlueprint& slot = existing != c.fields.end() ? *existing : c.fields.emplace_back();
  slot.field = f;
  if (slot.namesObjects()) slot.written = written;
  else slot.value = std::move(value);
}

// The keys of an object in a scene, found in one walk over its members.
struct ObjectKeys {
  // These point into the JSON that was walked, so they hold only as long as it does; null means
  // the key was not given.
  const json* prefab = nullptr;
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* active = nullptr;
  const json* transform = nullptr;
  const json* rect = nullptr;
  const json* components = nullptr;
  const json* set = nullptr;
  const json* children = nullptr;
  bool other = false;  // a key that no object has

  explicit ObjectKeys(const json::object_t& members) {
    for (const auto& [key, value] : members) {
      const std::string_view k = key;
      if (k == "name") name = &value;
      else if (k == "transform") transform = &value;
      else if (k == "components") components = &value;
      else if (k == "children") children = &value;
      else if (k == "rect") rect = &value;
      else if (k == "active") active = &value;
      else if (k == "tag") tag = &value;
      else if (k == "prefab") prefab = &value;
      else if (k == "set") set = &value;
      else if (k != "comment") other = true;
    }
  }
  // Whether some key does not belong: components are given to objects and
  // overrides to prefabs.
  bool AnyUnknown(bool isPrefab) const { return other || (isPrefab ? components : set) != nullptr; }
};

// Must list the same keys as ObjectKeys. It is asked only after AnyUnknown said yes, so a key
// added here alone costs a second walk and gives no message, and a key added there alone is
// reported only when some other key is wrong.
bool KnownKey(std::string_view key, bool isPrefab) {
  static constexpr std::string_view kObjectKeys[] = {"name", "tag", "active", "transform", "rect", "components", "children", "comment"};
  static constexpr std::string_view kPrefabKeys[] = {"prefab", "name", "tag", "active", "transform", "rect", "set", "children", "comment"};
  return isPrefab ? std::find(std::begin(kPrefabKeys), std::end(kPrefabKeys), key) != std::end(kPrefabKeys)
                  : std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

// An object's path, made when a message first needs it and then kept.
class PathForMessages {
 public:
  explicit PathForMessages(const ObjectBlueprint& object) : object_(object) {}
  const std::string& operator()() {
    // The first call fixes the text, so a later rename does not change it. The object's parent and
    // name must be set before that call, and the object must outlive this helper.
    if (!text_) text_ = object_.Path();
    return *text_;
  }

 private:
  const ObjectBlueprint& object_;
  std::optional<std::string> text_;
};

// Lets ResolveObjectPath walk a blueprint tree through its names and links. It hands out const
// pointers only, which is why ApplyOverrides has to cast the object it finds.
struct BlueprintAccess {
  const std::string& name(const ObjectBlueprint* n) const { return n->name; }
  const ObjectBlueprint* parent(const ObjectBlueprint* n) const { return n->parent; }
  size_t childCount(const ObjectBlueprint* n) const { return n->children.size(); }
  const ObjectBlueprint* child(const ObjectBlueprint* n, size_t i) const { return n->children[i].get(); }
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
  // Taken after the unknown top-level keys were reported, so those alone still give a scene, while
  // a fault in any object gives null. The other objects are read all the same, so their faults are
  // told in the same pass.
  size_t before = errors.size();
  objectCount_ = 0;
  // While this is set, ReadPrefab leaves objectCount_ alone; without it each prefab at the top of
  // the scene would start the count at 0 again.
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
  // Parts are compared whole, so a..b passes while a/../b does not.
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
  // The stack holds the prefabs being read right now. If A includes B and B includes A, it is A, B
  // when A comes up again, and the read ends here instead of recursing. The same prefab used twice
  // side by side is fine.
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
  // Read without a parent and from depth 0: messages inside show paths from the prefab's own root,
  // and the caller links the tree in afterwards. The name stays on the stack meanwhile, so no
  // nested read can replace the JSON being walked.
  auto blueprint = ReadObject(kept->second.json, file, nullptr, errors, 0);
  prefabStack_.pop_back();
  return blueprint;
}

// Builds one object and its subtree. The prefab comes first, then the keys given beside it, then
// its overrides, so each step can replace what the one before set; further children are added
// last. Null means the object is unusable, but a non-null result may still have added errors.
std::unique_ptr<ObjectBlueprint> SceneReader::ReadObject(const json& j, const std::string& file, ObjectBlueprint* parent,
                                                    std::vector<std::string>& errors, int depth) {
  // Where an object is told before it has a name.
  auto where = [&] { return parent ? parent->Path() + "/?" : std::string("?"); };
  if (!j.is_object()) {
    errors.push_back(SceneError(file, where(), "an object must be a JSON object"));
    return nullptr;
  }
  // The root of a file is depth 0, so depth 64 is still read and 65 is refused.
  if (depth > 64) {
    errors.push_back(SceneError(file, where(), "objects nest too deep"));
    return nullptr;
  }
  // Counts every object, those that prefabs bring in too, so that prefabs that
  // include each other many times over cannot build millions of objects.
  if (++objectCount_ > kMaxSceneObjects) {
    // Told once: with a limit of 1000, object 1001 gives this message and those after it do not
    // repeat it.
    if (objectCount_ == kMaxSceneObjects + 1)
      errors.push_back(SceneError(file, "", "more than " + std::to_string(kMaxSceneObjects) +
                                                " objects in one scene, prefabs included"));
    return nullptr;
  }
  const ObjectKeys keys(j.get_ref<const json::object_t&>());
  const bool isPrefab = keys.prefab != nullptr;
  std::unique_ptr<ObjectBlueprint> blueprint;
  if (isPrefab) {
    if (!keys.prefab->is_string()) {
      errors.push_back(SceneError(file, where(), "\"prefab\" must be a prefab name"));
      return nullptr;
    }
    const std::string& prefab = keys.prefab->get_ref<const std::string&>();
    blueprint = ReadPrefab(prefab, errors);
    if (!blueprint) {
      errors.push_back(SceneError(file, where(), "prefab \"" + prefab + "\" could not be used"));
      return nullptr;
    }
  } else {
    // Only a plain object must bring a name; one made from a prefab may leave it out and keep the
    // name of the prefab's root.
    if (!keys.name || !keys.name->is_string()) {
      errors.push_back(SceneError(file, where(), "an object needs a \"name\""));
      return nullptr;
    }
    blueprint = std::make_unique<ObjectBlueprint>();
  }
  blueprint->parent = parent;
  // Replaces the prefab's file on its root, so faults found there later name the file that used
  // the prefab; the prefab's own children keep theirs.
  blueprint->file = file;
  if (keys.name) {
    if (keys.name->is_string()) blueprint->name = keys.name->get_ref<const std::string&>();
    else errors.push_back(SceneError(file, where(), "\"name\" must be a string"));
  }
  PathForMessages path(*blueprint);
  if (keys.AnyUnknown(isPrefab))
    for (const auto& [key, value] : j.items())
      if (!KnownKey(key, isPrefab)) errors.push_back(SceneError(file, path(), "unknown key \"" + key + "\""));
  if (keys.tag) {
    if (keys.tag->is_string()) blueprint->tag = keys.tag->get_ref<const std::string&>();
    else errors.push_back(SceneError(file, path(), "\"tag\" must be a string"));
  }
  if (keys.active) {
    if (keys.active->is_boolean()) blueprint->active = keys.active->get<bool>();
    else errors.push_back(SceneError(file, path(), "\"active\" must be true or false"));
  }
  // rect goes first because it sets transformType, and the keys under transform are then looked up
  // in that type. A field given in both ends with the value from transform.
  if (keys.rect) ReadTransform(*keys.rect, *blueprint, true, errors);
  if (keys.transform) ReadTransform(*keys.transform, *blueprint, false, errors);
  if (keys.components) {
    if (!keys.components->is_array()) errors.push_back(SceneError(file, path(), "\"components\" must be an array"));
    else
      for (const auto& c : *keys.components) ReadComponent(c, *blueprint, errors);
  }
  if (isPrefab && keys.set) {
    path();  // an override may rename the object: its messages keep the name it was given here
    ApplyOverrides(*keys.set, *blueprint, errors);
  }
  // These join the children a prefab brought and are read after set, so an override in the same
  // object cannot name them.
  if (keys.children) {
    if (!keys.children->is_array()) errors.push_back(SceneError(file, path(), "\"children\" must be an array"));
    else
      for (const auto& c : *keys.children)
        if (auto child = ReadObject(c, file, blueprint.get(), errors, depth + 1)) blueprint->children.push_back(std::move(child));
  }
  // Children that came from a prefab now hang under this object's path.
  for (auto& child : blueprint->children) child->parent = blueprint.get();
  return blueprint;
}

void SceneReader::ReadTransform(const json& j, ObjectBlueprint& object, bool rect, std::vector<std::string>& errors) {
  PathForMessages path(object);
  if (!j.is_object()) {
    errors.push_back(SceneError(object.file, path(), std::string("\"") + (rect ? "rect" : "transform") + "\" must be an object"));
    return;
  }
  if (rect) {
    const TypeInfo* type = Types::Find("RectTransform");
    if (!type) {
      errors.push_back(SceneError(object.file, path(), "RectTransform is not available in this build"));
      return;
    }
    object.transformType = type;
  }
  // A prefab may already have made this a RectTransform, so a plain transform key beside it still
  // uses that type.
  const TypeInfo& type = object.transformType ? *object.transformType : Transform::StaticType();
  // Marks the transform as written; CheckObject passes over one whose type is null.
  object.transform.type = &type;
  for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
    const FieldInfo* f = type.FindField(key);
    if (!f) {
      errors.push_back(SceneError(object.file, path(), type.name + " has no field \"" + key + "\""));
      continue;
    }
    Value v;
    std::string error;
    if (!JsonToValue(value, *f, kAnyReference, v, error)) {
      errors.push_back(SceneError(object.file, path(), type.name + "." + key + ": " + error));
      continue;
    }
    SetField(object.transform, f, value, std::move(v));
  }
}

void SceneReader::ReadComponent(const json& j, ObjectBlueprint& object, std::vector<std::string>& errors) {
  PathForMessages path(object);
  // A component whose own field is called "type" (Image) names itself with "component".
  const json* typeGiven = JsonMember(j, "component");
  const bool named = typeGiven;
  // With component given, type is an ordinary field and is looked up like the others; without it,
  // type is the key to skip.
  const std::string_view typeKey = named ? "component" : "type";
  if (!named) typeGiven = JsonMember(j, "type");
  if (!typeGiven || !typeGiven->is_string()) {
    errors.push_back(SceneError(object.file, path(), "a component needs a \"type\""));
    return;
  }
  const std::string& typeName = typeGiven->get_ref<const std::string&>();
  const TypeInfo* type = Types::Find(typeName);
  if (!type) {
    errors.push_back(SceneError(object.file, path(), "unknown component type \"" + typeName + "\""));
    return;
  }
  // A type without create cannot be made here, and an object's one transform is kept apart from
  // its components, so both are refused.
  if (!type->create || type->IsA(Transform::StaticType())) {
    errors.push_back(SceneError(object.file, path(), typeName + " cannot be added by a scene"));
    return;
  }
  const json::object_t& members = j.get_ref<const json::object_t&>();  // it has a type, so it is an object
  ComponentBlueprint c;
  c.type = type;
  c.fields.reserve(members.size());
  for (const auto& [key, value] : members) {
    if (key == typeKey || std::string_view(key) == "comment") continue;
    const FieldInfo* f = type->FindField(key);
    if (!f) {
      errors.push_back(SceneError(object.file, path(), typeName + " has no field \"" + key + "\""));
      continue;
    }
    Value v;
    std::string error;
    if (!JsonToValue(value, *f, kAnyReference, v, error)) {
      errors.push_back(SceneError(object.file, path(), typeName + "." + key + ": " + error));
      continue;
    }
    SetField(c, f, value, std::move(v));
  }
  object.components.push_back(std::move(c));
}

// Changes the tree the prefab gave in place, one key at a time. Body/Arm:Door.speed splits into
// target Body/Arm, type Door and field speed; without a colon the target is the root itself.
void SceneReader::ApplyOverrides(const json& set, ObjectBlueprint& root, std::vector<std::string>& errors) {
  PathForMessages path(root);
  if (!set.is_object()) {
    errors.push_back(SceneError(root.file, path(), "\"set\" must be an object of \"[Child/Path:]Type.field\": value"));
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
      errors.push_back(SceneError(root.file, path(), "override \"" + key + "\": no child \"" + target + "\""));
      continue;
    }
    // These three belong to the object and not to a component, so they carry no dot and must be
    // handled before one is looked for.
    if (member == "active" || member == "tag" || member == "name") {
      if (member == "name") path();  // the prefab's messages keep the name it had before
      if (member == "active" && value.is_boolean()) object->active = value.get<bool>();
      else if (member != "active" && value.is_string()) (member == "tag" ? object->tag : object->name) = value.get<std::string>();
      else errors.push_back(SceneError(root.file, path(), "override \"" + key + "\": wrong kind of value"));
      continue;
    }
    size_t dot = member.find('.');
    if (dot == std::string::npos) {
      errors.push_back(SceneError(root.file, path(), "override \"" + key + "\" must name Type.field"));
      continue;
    }
    const std::string typeName = member.substr(0, dot), fieldName = member.substr(dot + 1);
    ComponentBlueprint* component = nullptr;
    if (object->transform.type && object->transform.type->name == typeName) component = &object->transform;
    else if (typeName == "Transform" || typeName == "RectTransform") {
      // Reached when the transform is not marked yet or is asked for by the other name. The
      // object's own transformType decides, so an override written for Transform works on a
      // RectTransform too, while a field that only RectTransform has is refused on a plain one.
      object->transform.type = object->transformType ? object->transformType : &Transform::StaticType();
      component = &object->transform;
    }
    // The first component with exactly this type name is taken: an override cannot go through a
    // base type, nor reach a second component of the same type.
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
    else SetField(*component, f, value, std::move(v));
  }
}

// Run on a finished tree, since a reference may name an object read later than the one that holds
// it. It changes neither the scene nor the reader and only adds to errors.
void SceneReader::CheckScene(const SceneBlueprint& scene, std::vector<std::string>& errors, Assets assets) const {
  std::vector<const ObjectBlueprint*> roots;
  roots.reserve(scene.roots.size());
  for (const auto& r : scene.roots) roots.push_back(r.get());
  for (const auto& root : scene.roots) CheckObject(roots, *root, errors, assets);
}

void SceneReader::CheckObject(const std::vector<const ObjectBlueprint*>& roots, const ObjectBlueprint& object,
                              std::vector<std::string>& errors, Assets assets) const {
  // Takes the place of a real lookup while no object is built: out stays null, and the answer only
  // tells whether the target exists and carries the wanted type. The search starts from the object
  // being checked.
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
      std::string error;
      if (f.namesObjects()) {
        // The value itself is thrown away; converting the written JSON again is what puts its
        // references through resolve.
        Value v;
        if (!JsonToValue(f.written, *f.field, resolve, v, error))
          errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
        continue;
      }
      if (assets == Assets::Skip || f.field->kind != FieldKind::Asset || !f.field->checkAsset) continue;
      auto checkName = [&](const Value& name) {
        if (name.kind != Value::Kind::String || name.s.empty()) return;
        if (!f.field->checkAsset(name.s, error))
          errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
      };
      if (f.value.kind == Value::Kind::Array) std::for_each(f.value.items.begin(), f.value.items.end(), checkName);
      else checkName(f.value);
    }
  };
  if (object.transform.type) check(object.transform);
  for (const ComponentBlueprint& c : object.components) {
    check(c);
    // Plain values are also tried on a spare component, so a value of the
    // right kind that the field still refuses (an unknown easing name) is
    // reported now rather than when the scene wakes.
    std::unique_ptr<Component> probe = c.type->create ? c.type->create() : nullptr;
    // References and assets were dealt with in check, so only Plain values are left to try. A type
    // without create has no spare component, and its values are passed over.
    for (const FieldBlueprint& f : c.fields) {
      if (!probe || f.field->kind != FieldKind::Plain) continue;
      std::string error;
      if (!f.field->set(*probe, f.value, error))
        errors.push_back(SceneError(object.file, object.Path(), c.type->name + "." + f.field->name + ": " + error));
    }
  }
  // The same roots go down, so children are checked against the whole scene and not just their own
  // branch.
  for (const auto& child : object.children) CheckObject(roots, *child, errors, assets);
}
