#pragma once
// Reflection, declared once per component type: the fields a scene may set,
// the methods that may be called by name (buttons, animation events, Invoke,
// SendMessage, play scripts) and the routines that may be started by name.
//
//   class Fade : public Behaviour {
//     VT_COMPONENT(Fade, Behaviour)
//    public:
//     bool delayFadeInStart = false;
//     void ScreenLoad();
//     Routine FadeOutE();
//     static void Reflect(Reflector<Fade>& r) {
//       r.Field("delayFadeInStart", &Fade::delayFadeInStart)
//        .Method("ScreenLoad", &Fade::ScreenLoad)
//        .Routine("FadeOutE", &Fade::FadeOutE);
//     }
//   };
//   VT_REGISTER(Fade)   // in the .cpp
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/field_traits.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

class Component;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Plain;
  Value::Kind valueKind = Value::Kind::None;  // of one element
  bool isArray = false;
  // The component type a reference must carry (null: any object). Asked
  // lazily, since a type may refer to itself while it is being described.
  const struct TypeInfo* (*refType)() = nullptr;
  const struct TypeInfo* RefType() const { return refType ? refType() : nullptr; }
  std::function<Value(const Component&)> get;
  // Returns false and fills error when the value does not fit.
  std::function<bool(Component&, const Value&, std::string& error)> set;
  // For asset fields: does the named resource exist (and is it usable)? Empty when unknown.
  std::function<bool(const std::string& resource, std::string& error)> checkAsset;
  // A secret setting (an SDK key): tools that show field values never show its value.
  bool secret = false;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<::Routine(Component&, const Value&)> make;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;                   // empty for abstract types
  std::function<std::unique_ptr<Component>(const Component&)> clone;    // deep copy for Instantiate
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RoutineInfo> routines;
  // What the pointer dispatch needs to know of a type, fixed when it is
  // registered so that a hit test asks no cast: whether a behaviour of this
  // type takes pointer events for its object (pictures, labels and tween
  // components only draw or animate), and which part it plays in the UI walk.
  // A type says so with `static constexpr bool kTakesPointer` or
  // `static constexpr UiRole kUiRole`, inherited like any member.
  enum class UiRole : unsigned char { None, Canvas, Graphic };
  bool takesPointer = true;
  UiRole uiRole = UiRole::None;
  // Which per-frame hooks a behaviour type overrides, also fixed at
  // registration: the frame neither calls nor visits a behaviour for a hook its
  // type leaves empty. cppType tells the registered class from a class derived
  // from it without registering its own type, which keeps every hook.
  enum Hook : unsigned char { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kEveryHook = 7 };
  unsigned char hooks = kEveryHook;
  const std::type_info* cppType = nullptr;
  // T's hooks, against the empty ones of its behaviour base B. A friend of
  // every component, so overrides declared private are seen too.
  template <class T, class B>
  static unsigned char HooksOf() {
    unsigned char h = 0;
    if (!std::is_same_v<decltype(&T::Update), void (B::*)()>) h |= kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (B::*)()>) h |= kLateUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (B::*)()>) h |= kFixedUpdate;
    return h;
  }

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // These search this type, then its bases.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  const RoutineInfo* FindRoutine(std::string_view routine) const;
  std::vector<const FieldInfo*> AllFields() const;
};

// Converts a value to a method argument; false when it cannot.
bool ArgFromValue(const Value& v, ArgKind kind, bool& out);
bool ArgFromValue(const Value& v, ArgKind kind, int& out);
bool ArgFromValue(const Value& v, ArgKind kind, float& out);
bool ArgFromValue(const Value& v, ArgKind kind, std::string& out);
bool ArgFromValue(const Value& v, ArgKind kind, GameObject*& out);
const char* ArgKindName(ArgKind kind);
// A method called by name with an argument it cannot take: a log line naming both.
void ReportArgMismatch(const std::string& type, const std::string& method, ArgKind kind, const Value& given);

// Sets a reflected field by name. False, with a message naming the type and the
// field, when the type has no such field or the value does not fit it.
bool SetField(Component& component, std::string_view field, const Value& value, std::string& error);

template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, GameObject*>) return ArgKind::Object;
  else static_assert(sizeof(D) == 0, "a method called by name takes no argument or one bool, int, float, string or GameObject*");
}

template <class T>
class Reflector {
 public:
  explicit Reflector(TypeInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::derived_from<T, C>
  Reflector& Field(const char* name, F C::*member) {
    using Traits = FieldTraits<F>;
    FieldInfo f = Describe<F>(name);
    f.get = [member](const Component& c) { return Traits::ToValue(static_cast<const T&>(c).*member); };
    f.set = [member](Component& c, const Value& v, std::string& error) {
      return Traits::FromValue(v, static_cast<T&>(c).*member, error);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // Marks the field described last as secret.
  Reflector& Secret() {
    info_.fields.back().secret = true;
    return *this;
  }

  // A field read and written through accessors, for state that must notice
  // changes (a transform's pose).
  template <class G, class C, class S>
    requires std::derived_from<T, C>
  Reflector& Property(const char* name, G (C::*getter)() const, void (C::*setter)(S)) {
    using F = std::remove_cvref_t<G>;
    using Traits = FieldTraits<F>;
    FieldInfo f = Describe<F>(name);
    f.get = [getter](const Component& c) { return Traits::ToValue((static_cast<const T&>(c).*getter)()); };
    f.set = [setter, getter](Component& c, const Value& v, std::string& error) {
      F value = (static_cast<const T&>(c).*getter)();
      if (!Traits::FromValue(v, value, error)) return false;
      (static_cast<T&>(c).*setter)(value);
      return true;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class C>
    requires std::derived_from<T, C>
  Reflector& Method(const char* name, R (C::*method)()) {
    info_.methods.push_back({name, ArgKind::None, [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  template <class R, class C, class A>
    requires std::derived_from<T, C>
  Reflector& Method(const char* name, R (C::*method)(A)) {
    constexpr ArgKind kind = ArgKindOf<A>();
    info_.methods.push_back({name, kind, [method, name](Component& c, const Value& v) {
                               std::remove_cvref_t<A> arg{};
                               // No value calls with the default; a value of another kind is a mistake.
                               if (!ArgFromValue(v, kind, arg) && !v.IsNone()) {
                                 ReportArgMismatch(static_cast<T&>(c).Type().name, name, kind, v);
                                 return;
                               }
                               (static_cast<T&>(c).*method)(arg);
                             }});
    return *this;
  }

  template <class C>
    requires std::derived_from<T, C>
  Reflector& Routine(const char* name, ::Routine (C::*routine)()) {
    info_.routines.push_back({name, ArgKind::None, [routine](Component& c, const Value&) { return (static_cast<T&>(c).*routine)(); }});
    return *this;
  }

  template <class C, class A>
    requires std::derived_from<T, C>
  Reflector& Routine(const char* name, ::Routine (C::*routine)(A)) {
    constexpr ArgKind kind = ArgKindOf<A>();
    info_.routines.push_back({name, kind, [routine](Component& c, const Value& v) {
                                std::remove_cvref_t<A> arg{};
                                ArgFromValue(v, kind, arg);
                                return (static_cast<T&>(c).*routine)(arg);
                              }});
    return *this;
  }

 private:
  // What every field of this kind says of itself, whatever reads and writes it.
  template <class F>
  static FieldInfo Describe(const char* name) {
    using Traits = FieldTraits<F>;
    FieldInfo f;
    f.name = name;
    f.kind = Traits::kind;
    f.valueKind = Traits::valueKind;
    f.isArray = Traits::isArray;
    f.refType = &Traits::RefType;
    if constexpr (requires(const std::string& p, std::string& e) { Traits::CheckAsset(p, e); })
      f.checkAsset = [](const std::string& p, std::string& e) { return Traits::CheckAsset(p, e); };
    return f;
  }

  TypeInfo& info_;
};

// Every registered component type, by name. A type is only named when the
// program starts; its description is made the first time it is asked for, so
// starting up does not run every type's reflection.
namespace Types {
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
void Add(const TypeInfo* info);
void Declare(const char* name, const TypeInfo& (*describe)());

template <class T>
const TypeInfo& Define(const char* name) {
  static TypeInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<T, typename T::Super>) info.base = &T::Super::StaticType();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
    info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
  if constexpr (std::is_same_v<T, Component>) info.isInstance = [](const Component&) { return true; };
  else info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  if constexpr (requires { T::kTakesPointer; }) info.takesPointer = T::kTakesPointer;
  if constexpr (requires { T::kUiRole; }) info.uiRole = T::kUiRole;
  info.cppType = &typeid(T);
  if constexpr (requires { typename T::HookBase; }) info.hooks = TypeInfo::HooksOf<T, typename T::HookBase>();
  if constexpr (requires(Reflector<T>& r) { T::Reflect(r); }) {
    Reflector<T> r(info);
    T::Reflect(r);
  }
  Add(&info);
  return info;
}
}  // namespace Types

#define VT_COMPONENT(T, Base)                                              \
 public:                                                                   \
  using Super = Base;                                                      \
  static const TypeInfo& StaticType();                                     \
  const TypeInfo& Type() const override { return T::StaticType(); }       \
                                                                           \
 private:                                                                  \
  friend struct ::TypeInfo;                                                \
                                                                           \
 public:

#define VT_REGISTER(T)                                                     \
  const TypeInfo& T::StaticType() {                                        \
    static const TypeInfo& info = Types::Define<T>(#T);                    \
    return info;                                                           \
  }                                                                        \
  [[maybe_unused]] static const bool vt_registered_##T = (Types::Declare(#T, &T::StaticType), true);
