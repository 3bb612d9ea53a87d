/*
 * Turns a sprite field into the path stored in a scene and back, loading the picture as the value
 * is read; CheckAsset only asks Resources whether the path exists.
 */
#pragma once
// Sprite fields of components and behaviours: a scene file writes the
// resource path ("Menus/MainScreen/play"), or null for none.
#include <string>

#include "platform/assets/resources.h"
#include "platform/assets/sprite.h"
#include "platform/engine/field_traits.h"

template <>
struct FieldTraits<Sprite*> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static constexpr Value::Kind valueKind = Value::Kind::String;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(const Sprite* s) { return s ? Value::String(s->path()) : Value(); }
  static bool FromValue(const Value& v, Sprite*& out, std::string& error) {
    // An object value that holds no object counts as null too. On a wrong kind, out keeps its old
    // value.
    if (v.kind == Value::Kind::None || (v.kind == Value::Kind::Object && !v.object)) { out = nullptr; return true; }
    if (v.kind != Value::Kind::String) { error = "expected a picture path, got " + std::string(KindName(v.kind)); return false; }
    out = v.s.empty() ? nullptr : Resources::LoadSprite(v.s);
    return true;
  }
  static bool CheckAsset(const std::string& path, std::string& error) {
    // An empty path passes because FromValue reads it as no sprite.
    if (path.empty() || Resources::Exists(path)) return true;
    error = "no picture \"" + path + "\" (" + Resources::FileFor(path) + ")";
    return false;
  }
};
