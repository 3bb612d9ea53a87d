#pragma once
// Calls bound in a scene: a button's clicks, a tween's end, a step's "done".
// Each binding names an object, a component type and one of its reflected
// methods, with at most one argument, and may wait a delay first.
#include <string>
#include <vector>

#include "platform/engine/field_traits.h"
#include "platform/engine/value.h"

struct MethodBinding {
  GameObject* target = nullptr;
  std::string type;    // component type on the target, e.g. "Fade"
  std::string method;  // reflected method, e.g. "FadeIn"
  Value arg;           // none, or the one argument
  // Seconds on the game clock before the call; the call is then a scheduled
  // call of the target behaviour (Invoke), cancelled with its other ones.
  float delay = 0;
};

class EventList {
 public:
  std::vector<MethodBinding> bindings;
  void Invoke() const;  // a binding whose target is gone or inactive is skipped
  bool empty() const { return bindings.empty(); }
};

// A scene file writes a binding as
//   {"target": "Path/To/Object", "method": "Type.Method", "arg": ..., "delay": 1.5};
// as a Value it is an Array of bindings, each an Array [Object target,
// String "Type.Method", arg, Float delay] (the delay may be left off).
template <>
struct FieldTraits<EventList> {
  static constexpr FieldKind kind = FieldKind::Event;
  static constexpr Value::Kind valueKind = Value::Kind::Array;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(const EventList& list);
  static bool FromValue(const Value& v, EventList& out, std::string& error);
};
