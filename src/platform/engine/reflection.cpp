/*
 * Finds component types by name, and their fields, methods and routines by name within a type. A
 * type is first declared with a function that describes it; the first Find runs that function,
 * which stores the result through Add, and later calls return the stored pointer. Member searches
 * climb the base chain from the derived type. SetField joins these steps: it takes the component's
 * own type, finds the field and hands the value to that field's setter.
 */
#include "platform/engine/reflection.h"

#include <map>
#include <mutex>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The nearest type wins, so a derived type's field hides a base field of the same name.
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routine) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const RoutineInfo& r : t->routines)
      if (r.name == routine) return &r;
  return nullptr;
}

// Derived fields come first. A name declared in both a type and its base is listed twice, unlike
// in FindField.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields) out.push_back(&f);
  return out;
}

// Any non-zero number is true, 0.5 included. On failure out keeps its value.
bool ArgFromValue(const Value& v, ArgKind, bool& out) {
  if (!v.IsNumber()) return false;
  out = v.AsNumber() != 0;
  return true;
}
bool ArgFromValue(const Value& v, ArgKind, int& out) {
  if (!v.IsNumber()) return false;
  // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  out = static_cast<int>(v.AsNumber());
  return true;
}
bool ArgFromValue(const Value& v, ArgKind, float& out) {
  if (!v.IsNumber()) return false;
  out = static_cast<float>(v.AsNumber());
  return true;
}
// Accepts every kind of value, so a method taking a string never reports a mismatch.
bool ArgFromValue(const Value& v, ArgKind, std::string& out) {
  if (v.kind == Value::Kind::String) out = v.s;
  else if (v.IsNone()) out.clear();
  else out = v.ToString();
  return true;
}
// No value counts as a null object and succeeds; any other kind that is not an object nulls out
// and fails.
bool ArgFromValue(const Value& v, ArgKind, GameObject*& out) {
  if (v.kind != Value::Kind::Object) { out = nullptr; return v.IsNone(); }
  out = v.object;
  return true;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "?";
}

namespace Types {
namespace {
struct Entry {
  const TypeInfo* info = nullptr;             // once described
  const TypeInfo& (*describe)() = nullptr;  // describes it (and adds it) when first asked for
};
struct Registry {
  std::mutex mutex;  // services' threads may look types up too
  // std::less<> lets Find search with a string_view without building a string.
  std::map<std::string, Entry, std::less<>> types;
};
Registry& TheRegistry() {
  // Made on first use, because VT_REGISTER calls Declare from static initialisers in other files,
  // whose order is not fixed.
  static Registry registry;
  return registry;
}
}  // namespace

void Declare(const char* name, const TypeInfo& (*describe)()) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  // Touches only describe, so a type already added before it is declared keeps its info.
  r.types[name].describe = describe;
}

void Add(const TypeInfo* info) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.types[info->name].info = info;
}

const TypeInfo* Find(std::string_view name) {
  Registry& r = TheRegistry();
  const TypeInfo& (*describe)() = nullptr;
  {
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    if (it == r.types.end()) return nullptr;
    if (it->second.info) return it->second.info;
    // Copied out for use after the lock ends: describing calls Add, which locks this same
    // non-recursive mutex.
    describe = it->second.describe;
  }
  // Outside the lock: describing a type describes its base types too.
  return describe ? &describe() : nullptr;
}

std::vector<const TypeInfo*> All() {
  // Names are copied first because Find takes the lock itself. This call describes every type not
  // yet described.
  std::vector<std::string> names;
  {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (auto& [name, entry] : r.types) names.push_back(name);
  }
  std::vector<const TypeInfo*> out;
  for (const std::string& name : names)
    if (const TypeInfo* info = Find(name)) out.push_back(info);
  return out;
}
}  // namespace Types

void ReportArgMismatch(const std::string& type, const std::string& method, ArgKind kind, const Value& given) {
  const char* article = kind == ArgKind::Int || kind == ArgKind::Object ? "an" : "a";
  Log::Error(type + "." + method + " takes " + article + " " + ArgKindName(kind) + ", got " + KindName(given.kind));
}

bool SetField(Component& component, std::string_view field, const Value& value, std::string& error) {
  const TypeInfo& type = component.Type();
  const FieldInfo* f = type.FindField(field);
  if (!f) {
    error = type.name + " has no field \"" + std::string(field) + "\"";
    return false;
  }
  std::string why;
  if (f->set(component, value, why)) return true;
  // The setter's reason gets the component's own type as prefix, even when the field belongs to a
  // base.
  error = type.name + "." + f->name + ": " + why;
  return false;
}
