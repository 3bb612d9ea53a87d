#pragma once
// A scene or prefab as read from its file, before any object exists: what the
// reader checks and what the builder makes.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/value.h"

struct TypeInfo;
struct FieldInfo;

// A field that names objects (a reference, a list of calls) keeps what the file
// says until those objects exist; any other field keeps the value read from it.
struct FieldBlueprint {
  const FieldInfo* field = nullptr;
  nlohmann::json written;  // when it names objects
  Value value;             // when it does not
  bool namesObjects() const;  // a reference or a list of calls
};

struct ComponentBlueprint {
  const TypeInfo* type = nullptr;
  std::vector<FieldBlueprint> fields;
};

struct ObjectBlueprint {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  const TypeInfo* transformType = nullptr;  // RectTransform for UI objects
  ComponentBlueprint transform;                  // the transform's own fields
  std::vector<ComponentBlueprint> components;
  std::vector<std::unique_ptr<ObjectBlueprint>> children;
  ObjectBlueprint* parent = nullptr;
  std::string file;                         // where it was written, for messages
  std::string Path() const;                 // names from the root, "Canvas/Panel/Button"

  bool HasComponent(const TypeInfo& type) const;
};

struct SceneBlueprint {
  std::string name;
  std::string file;
  std::vector<std::unique_ptr<ObjectBlueprint>> roots;
};
