/*
 * Specialises FieldTraits for the two enumerations, so that component fields of these types
 * convert to and from a Value. Writing gives a name; reading returns false with a message when the
 * value does not fit.
 */
#pragma once
// How scene files write a tween component's easing and style: by name
// ("easeOutBack"; "once", "loop", "pingPong"), the style also as 0, 1 or 2.
#include <string>

#include "platform/engine/field_traits.h"
#include "platform/tween/easing.h"

// The order is part of the scene format, because the numbers 0 to 2 are cast straight to these
// values.
enum class TweenStyle { Once, Loop, PingPong };

namespace TweenStyles {
const char* Name(TweenStyle style);
bool Find(const std::string& name, TweenStyle& out);
}  // namespace TweenStyles

template <>
struct FieldTraits<Ease> : PlainFieldTraits<Ease, Value::Kind::String> {
  static Value ToValue(Ease e) { return Value::String(Easing::Name(e)); }
  static bool FromValue(const Value& v, Ease& out, std::string& error) {
    // A wrong kind and an unknown name get separate messages, and neither falls back to linear as
    // Easing::FromName does.
    if (v.kind != Value::Kind::String) { error = "expected an easing name, got " + std::string(KindName(v.kind)); return false; }
    if (!Easing::Find(v.s, out)) { error = "unknown easing \"" + v.s + "\""; return false; }
    return true;
  }
};

template <>
struct FieldTraits<TweenStyle> : PlainFieldTraits<TweenStyle, Value::Kind::String> {
  static Value ToValue(TweenStyle s) { return Value::String(TweenStyles::Name(s)); }
  static bool FromValue(const Value& v, TweenStyle& out, std::string& error) {
    // The range is tested before the cast, so 3 ends in the error below.
    if (v.kind == Value::Kind::Int && v.i >= 0 && v.i <= 2) { out = static_cast<TweenStyle>(v.i); return true; }
    if (v.kind == Value::Kind::String && TweenStyles::Find(v.s, out)) return true;
    error = "expected a tween style (\"once\", \"loop\", \"pingPong\" or 0 to 2), got " + v.ToString();
    return false;
  }
};
