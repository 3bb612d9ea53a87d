/*
 * Translates between typed C++ fields and the generic Value, with the specialisation of
 * FieldTraits picked at compile time from the field's type. The constants and RefType describe a
 * field without needing an instance, ToValue wraps its content, and FromValue checks the kind of
 * the Value before it writes. On a mismatch FromValue returns false with a message and leaves the
 * field as it was. Lists are built on the traits of their element, so a type that has traits can
 * also be used in a std::vector.
 */
#pragma once
// How each kind of reflected field converts to and from a Value. Higher
// folders add their own kinds (sprites, sounds) by specialising FieldTraits.
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/value.h"

// Declarations are enough here, because whatever needs the full classes goes through the helper
// functions below.
class Component;
class GameObject;
struct TypeInfo;

// How a scene file writes the field: a plain value, a path to another object,
// a resource path of a picture or sound, or a list of method bindings
// whose targets are object paths (EventList).
enum class FieldKind { Plain, ObjectRef, Asset, Event };

// Helpers for references, defined where GameObject is known.
Component* FindComponentOf(GameObject* object, const TypeInfo& type);
GameObject* OwnerOf(const Component* component);
std::string TypeNameOf(const TypeInfo& type);
std::string ObjectNameOf(const GameObject* object);

// Left undefined on purpose of the language rule that using it then fails to compile: a field type
// without a specialisation is caught at build time, not while a scene loads.
template <class T>
struct FieldTraits;

template <class T, Value::Kind K>
struct PlainFieldTraits {
  static constexpr FieldKind kind = FieldKind::Plain;
  // The kind ToValue produces, not the sole kind FromValue takes: bools, numbers and vectors are
  // more lenient.
  static constexpr Value::Kind valueKind = K;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, Value::Kind::Bool> {
  static Value ToValue(bool x) { return Value::Bool(x); }
  static bool FromValue(const Value& v, bool& out, std::string& error) {
    // Numbers are accepted as well as bools. The test is against zero, so 0.5 reads as true where
    // a cast to int would have made it 0.
    if (!v.IsNumber()) { error = "expected a bool, got " + std::string(KindName(v.kind)); return false; }
    out = v.AsNumber() != 0;
    return true;
  }
};

// Serves the integer and floating types together. bool counts as arithmetic too, so it is excluded
// and keeps its own traits above.
template <class N>
  requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
struct FieldTraits<N> : PlainFieldTraits<N, std::is_integral_v<N> ? Value::Kind::Int : Value::Kind::Float> {
  static Value ToValue(N x) {
    if constexpr (std::is_integral_v<N>) return Value::Int(x);
    else return Value::Float(x);
  }
  static bool FromValue(const Value& v, N& out, std::string& error) {
    if (!v.IsNumber()) { error = "expected a number, got " + std::string(KindName(v.kind)); return false; }
    // The cast drops the fraction for integer fields: 2.9 becomes 2 and -2.9 becomes -2, without
    // an error.
    out = static_cast<N>(v.AsNumber());
    return true;
  }
};

template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, Value::Kind::String> {
  static Value ToValue(const std::string& x) { return Value::String(x); }
  static bool FromValue(const Value& v, std::string& out, std::string& error) {
    // Numbers are not turned into text: a field that should hold "5" needs a string value.
    if (v.kind != Value::Kind::String) { error = "expected a string, got " + std::string(KindName(v.kind)); return false; }
    out = v.s;
    return true;
  }
};

template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, Value::Kind::Vec2> {
  static Value ToValue(Vec2 x) { return Value::Vector2(x); }
  static bool FromValue(const Value& v, Vec2& out, std::string& error) {
    // A three-part vector is taken as well and loses its z: (1, 2, 3) is stored as (1, 2).
    if (v.kind != Value::Kind::Vec2 && v.kind != Value::Kind::Vec3) { error = "expected a vector, got " + std::string(KindName(v.kind)); return false; }
    out = v.v.xy();
    return true;
  }
};

template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, Value::Kind::Vec3> {
  static Value ToValue(Vec3 x) { return Value::Vector3(x); }
  static bool FromValue(const Value& v, Vec3& out, std::string& error) {
    // Both vector kinds keep their numbers in v, so a two-part value is copied with the z that v
    // holds.
    if (v.kind != Value::Kind::Vec2 && v.kind != Value::Kind::Vec3) { error = "expected a vector, got " + std::string(KindName(v.kind)); return false; }
    out = v.v;
    return true;
  }
};

template <>
struct FieldTraits<Color> : PlainFieldTraits<Color, Value::Kind::Color> {
  static Value ToValue(Color x) { return Value::Colour(x); }
  static bool FromValue(const Value& v, Color& out, std::string& error) {
    if (v.kind != Value::Kind::Color) { error = "expected a colour, got " + std::string(KindName(v.kind)); return false; }
    out = v.c;
    return true;
  }
};

template <>
struct FieldTraits<GameObject*> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static constexpr Value::Kind valueKind = Value::Kind::Object;
  static constexpr bool isArray = false;
  // Null means that the reference is not tied to a component type, unlike the component references
  // below.
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(GameObject* x) { return Value::Object(x); }
  static bool FromValue(const Value& v, GameObject*& out, std::string& error) {
    // None is a valid value that clears the reference, not a mismatch.
    if (v.kind == Value::Kind::None) { out = nullptr; return true; }
    if (v.kind != Value::Kind::Object) { error = "expected an object, got " + std::string(KindName(v.kind)); return false; }
    out = v.object;
    return true;
  }
};

// A reference to a component: the scene names the object, the field keeps its
// component of the right type.
template <class C>
  requires std::derived_from<C, Component>
struct FieldTraits<C*> {
  static constexpr FieldKind kind = FieldKind::ObjectRef;
  static constexpr Value::Kind valueKind = Value::Kind::Object;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return &C::StaticType(); }
  // Only the owner is stored, not which component it was. If an object has several that match,
  // FindComponentOf decides which one is read back.
  static Value ToValue(C* x) { return Value::Object(x ? OwnerOf(x) : nullptr); }
  static bool FromValue(const Value& v, C*& out, std::string& error) {
    // Both ways of writing "no reference" end here, before the look-up and its error message,
    // which need an object.
    if (v.kind == Value::Kind::None || (v.kind == Value::Kind::Object && !v.object)) { out = nullptr; return true; }
    if (v.kind != Value::Kind::Object) { error = "expected an object, got " + std::string(KindName(v.kind)); return false; }
    Component* found = FindComponentOf(v.object, C::StaticType());
    if (!found) {
      error = "object \"" + ObjectNameOf(v.object) + "\" has no " + TypeNameOf(C::StaticType());
      return false;
    }
    // The cast is unchecked and relies on the look-up by type. C therefore needs a StaticType of
    // its own: one inherited from a base would let a plain base component through.
    out = static_cast<C*>(found);
    return true;
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  using Inner = FieldTraits<E>;
  // These describe the element, and isArray alone marks the list: std::vector<float> has valueKind
  // Float, although its Value is an Array.
  static constexpr FieldKind kind = Inner::kind;
  static constexpr Value::Kind valueKind = Inner::valueKind;
  static constexpr bool isArray = true;
  static const TypeInfo* RefType() { return Inner::RefType(); }
  // Exists only when the element's traits have a CheckAsset, so a requires test on a list gives
  // the same answer as on its element.
  static bool CheckAsset(const std::string& path, std::string& error)
    requires requires(const std::string& p, std::string& e) { Inner::CheckAsset(p, e); }
  {
    return Inner::CheckAsset(path, error);
  }
  static Value ToValue(const std::vector<E>& x) {
    std::vector<Value> items;
    items.reserve(x.size());
    for (const E& e : x) items.push_back(Inner::ToValue(e));
    return Value::Array(std::move(items));
  }
  static bool FromValue(const Value& v, std::vector<E>& out, std::string& error) {
    if (v.kind != Value::Kind::Array) { error = "expected an array, got " + std::string(KindName(v.kind)); return false; }
    std::vector<E> result(v.items.size());
    for (size_t n = 0; n < v.items.size(); ++n) {
      // Read into a local first, since std::vector<bool> hands out proxies that cannot bind to the
      // bool& FromValue expects.
      E element{};
      // The index goes in front of the element's own message, as in "[2]: expected a string, got
      // ...".
      if (!Inner::FromValue(v.items[n], element, error)) { error = "[" + std::to_string(n) + "]: " + error; return false; }
      result[n] = std::move(element);
    }
    // Reached only when each element was converted, so a failed list never leaves out half filled.
    out = std::move(result);
    return true;
  }
};
