#pragma once
// A dynamically typed value: what scene files, play scripts and calls by name
// hand to a behaviour's reflected fields and methods.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

class GameObject;

struct Value {
  enum class Kind { None, Bool, Int, Float, String, Vec2, Vec3, Color, Object, Array };
  Kind kind = Kind::None;
  bool b = false;
  int64_t i = 0;
  double f = 0;
  std::string s;
  Vec3 v;
  Color c;
  GameObject* object = nullptr;
  std::vector<Value> items;

  Value() = default;
  static Value Bool(bool x) { Value r; r.kind = Kind::Bool; r.b = x; return r; }
  static Value Int(int64_t x) { Value r; r.kind = Kind::Int; r.i = x; return r; }
  static Value Float(double x) { Value r; r.kind = Kind::Float; r.f = x; return r; }
  static Value String(std::string x) { Value r; r.kind = Kind::String; r.s = std::move(x); return r; }
  static Value Vector2(::Vec2 x) { Value r; r.kind = Kind::Vec2; r.v = x; return r; }
  static Value Vector3(::Vec3 x) { Value r; r.kind = Kind::Vec3; r.v = x; return r; }
  static Value Colour(::Color x) { Value r; r.kind = Kind::Color; r.c = x; return r; }
  static Value Object(GameObject* x) { Value r; r.kind = Kind::Object; r.object = x; return r; }
  static Value Array(std::vector<Value> x) { Value r; r.kind = Kind::Array; r.items = std::move(x); return r; }

  bool IsNone() const { return kind == Kind::None; }
  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float || kind == Kind::Bool; }
  double AsNumber() const;  // bools as 0/1; other kinds 0
  // Text for messages and play-script comparisons.
  std::string ToString() const;
};

const char* KindName(Value::Kind kind);
