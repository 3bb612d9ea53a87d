/*
 * Turns a selector's text into one object of the world, or into null with the reason in error. The
 * first character picks the route: "=" searches by name, "@" by component type, and other text is
 * a path. The name and type routes yield a starting object, from which Descend walks what follows
 * the slash. The result is told by the pointer, since error is left untouched on success.
 */
#include "automation/selector.h"

#include <charconv>

#include "platform/engine/world.h"

namespace {
// Returns the first active carrier in AllObjects order. The first inactive one is only kept as a
// fallback, so it is returned when no active object has the type; null means that none has it.
GameObject* FindWithType(World& world, const TypeInfo& type) {
  GameObject* inactive = nullptr;
  for (GameObject* o : world.AllObjects()) {
    if (!o->GetComponent(type)) continue;
    if (o->activeInHierarchy()) return o;
    if (!inactive) inactive = o;
  }
  return inactive;
}

// An empty rest stands for the start itself, so "=Shop/" gives the same object as "=Shop". whole
// is used only for the message.
GameObject* Descend(GameObject* from, std::string_view rest, const std::string& whole, std::string& error) {
  if (!from || rest.empty()) return from;
  Transform* t = from->transform()->Find(rest);
  if (!t) error = "no object \"" + std::string(rest) + "\" below \"" + from->name() + "\" (in " + whole + ")";
  return t ? t->gameObject() : nullptr;
}
}  // namespace

GameObject* ResolveSelector(World& world, const Selector& selector, std::string& error) {
  const std::string& s = selector.text;
  // Tested first, so quoted text that begins with "=" or "@" is still a path.
  if (selector.isPath) {
    GameObject* o = world.FindByPath(s);
    if (!o) error = "no object \"" + s + "\"";
    return o;
  }
  if (s.starts_with("=")) {
    size_t slash = s.find('/');
    // For "=Shop/Buy" the slash is at 5, so four characters from 1 give "Shop", and Descend gets
    // "Buy".
    std::string name = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    GameObject* o = world.FindByName(name, true);
    if (!o) { error = "no object named \"" + name + "\""; return nullptr; }
    return slash == std::string::npos ? o : Descend(o, std::string_view(s).substr(slash + 1), s, error);
  }
  if (s.starts_with("@")) {
    size_t end = s.find_first_of("./", 1);
    std::string typeName = s.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    const TypeInfo* type = Types::Find(typeName);
    if (!type) { error = "unknown type \"" + typeName + "\" in " + s; return nullptr; }
    GameObject* o = FindWithType(world, *type);
    if (!o) { error = "no object carries " + typeName; return nullptr; }
    if (end == std::string::npos) return o;
    if (s[end] == '/') return Descend(o, std::string_view(s).substr(end + 1), s, error);
    // @Type.field or @Type.field[i]
    size_t fieldEnd = s.find_first_of("[/", end + 1);
    // For "@Menu.tabs[2]/Icon", end is 5 and fieldEnd is 10, so the field is "tabs". The bracket
    // closes at 12, restAt becomes 13, and Descend gets "Icon" from 14 on.
    std::string fieldName = s.substr(end + 1, fieldEnd == std::string::npos ? std::string::npos : fieldEnd - end - 1);
    const FieldInfo* field = type->FindField(fieldName);
    if (!field) { error = typeName + " has no field \"" + fieldName + "\""; return nullptr; }
    // The component exists here, because FindWithType accepts only objects that carry it.
    Value v = field->get(*o->GetComponent(*type));
    size_t restAt = fieldEnd;
    if (fieldEnd != std::string::npos && s[fieldEnd] == '[') {
      size_t close = s.find(']', fieldEnd);
      int index = -1;
      if (close == std::string::npos ||
          std::from_chars(s.data() + fieldEnd + 1, s.data() + close, index).ec != std::errc() || v.kind != Value::Kind::Array) {
        error = "bad index in " + s;
        return nullptr;
      }
      if (index < 0 || index >= static_cast<int>(v.items.size())) {
        error = typeName + "." + fieldName + " has no element " + std::to_string(index);
        return nullptr;
      }
      v = v.items[index];
      restAt = close + 1;
    }
    // An array field written without an index also ends here, as its kind is Array and not Object.
    if (v.kind != Value::Kind::Object || !v.object) {
      error = typeName + "." + fieldName + " refers to no object";
      return nullptr;
    }
    // restAt is npos when neither bracket nor slash follows the field, and equals the size when
    // the text ends at "]". Both mean the referred object itself.
    if (restAt == std::string::npos || restAt >= s.size()) return v.object;
    return Descend(v.object, std::string_view(s).substr(restAt + 1), s, error);
  }
  // A bare word is a path too.
  GameObject* o = world.FindByPath(s);
  if (!o) error = "no object \"" + s + "\"";
  return o;
}
