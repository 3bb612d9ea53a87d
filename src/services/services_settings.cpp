/*
 * Reads JSON settings and writes them into the reflected fields of the components under a root
 * object. ApplyFile loads the text and ApplyText resolves type names, then field names, then sets
 * the value on each matching component. A problem is collected as a message and the remaining
 * entries are still applied.
 */
#include "services/services_settings.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/content.h"
#include "platform/engine/game_object.h"

namespace {
Value ToValue(const nlohmann::json& j) {
  if (j.is_boolean()) return Value::Bool(j.get<bool>());
  // Integers are tested before numbers in general, since is_number accepts both: 3 becomes an Int,
  // 3.0 a Float.
  if (j.is_number_integer()) return Value::Int(j.get<int64_t>());
  if (j.is_number()) return Value::Float(j.get<double>());
  if (j.is_string()) return Value::String(j.get<std::string>());
  if (j.is_array()) {
    std::vector<Value> items;
    for (const auto& e : j) items.push_back(ToValue(e));
    return Value::Array(std::move(items));
  }
  // Null and nested objects end up here as an empty Value.
  return Value();
}

// Walks depth first, adding an object's own matches before those of its children.
void Collect(GameObject& object, const TypeInfo& type, std::vector<Component*>& out) {
  for (const auto& c : object.components())
    if (c->Type().IsA(type)) out.push_back(c.get());
  for (Transform* child : object.transform()->children()) Collect(*child->gameObject(), type, out);
}
}  // namespace

namespace ServicesSettings {
std::vector<std::string> ApplyText(const std::string& text, const std::string& file, GameObject& root) {
  std::vector<std::string> errors;
  // Exceptions are off and comments are allowed. Malformed text yields a discarded value, which is
  // not an object and so gets the message below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
  if (!j.is_object()) {
    errors.push_back(file + ": expected an object of {\"Type\": {\"field\": value}}");
    return errors;
  }
  for (const auto& [typeName, fields] : j.items()) {
    const TypeInfo* type = Types::Find(typeName);
    if (!type) {
      errors.push_back(file + ": " + typeName + ": no such component type");
      continue;
    }
    if (!fields.is_object()) {
      errors.push_back(file + ": " + typeName + ": expected an object of fields");
      continue;
    }
    std::vector<Component*> targets;
    Collect(root, *type, targets);
    // The fields are still checked against the type after this, so misspelt names are reported
    // too.
    if (targets.empty()) errors.push_back(file + ": " + typeName + ": no such component on " + root.name());
    for (const auto& [fieldName, value] : fields.items()) {
      const FieldInfo* field = type->FindField(fieldName);
      if (!field || field->kind != FieldKind::Plain) {
        errors.push_back(file + ": " + typeName + "." + fieldName + ": no such setting");
        continue;
      }
      for (Component* target : targets) {
        std::string error;
        if (!field->set(*target, ToValue(value), error)) {
          // The value itself stays out of the message: it may be a key.
          errors.push_back(file + ": " + typeName + "." + fieldName + ": " + error);
          // One message per field is enough; targets set before the refusal keep the new value.
          break;
        }
      }
    }
  }
  return errors;
}

std::vector<std::string> ApplyFile(const std::string& path, GameObject& root) {
  std::string text;
  if (!Content::Read(path, text)) return {path + ": cannot be read; the services keep the settings of the scene"};
  return ApplyText(text, path, root);
}
}  // namespace ServicesSettings
