/*
 * Turns a dynamically typed Value into a number, into text or into the name of its kind, by
 * switching on the kind tag and reading the one member that goes with it.
 */
#include "platform/engine/value.h"

#include <cstdio>

#include "platform/engine/game_object.h"

double Value::AsNumber() const {
  switch (kind) {
    case Kind::Bool: return b ? 1 : 0;
    case Kind::Int: return static_cast<double>(i);
    case Kind::Float: return f;
    default: return 0;
  }
}

std::string Value::ToString() const {
  char buf[128];
  switch (kind) {
    case Kind::None: return "none";
    case Kind::Bool: return b ? "true" : "false";
    case Kind::Int: return std::to_string(i);
    // %g keeps six significant digits, so Float 1000000 gives "1e+06" where Int 1000000 gives
    // "1000000"; text comparisons see that difference.
    case Kind::Float: std::snprintf(buf, sizeof buf, "%g", f); return buf;
    case Kind::String: return s;
    case Kind::Vec2: std::snprintf(buf, sizeof buf, "(%g, %g)", v.x, v.y); return buf;
    case Kind::Vec3: std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z); return buf;
    case Kind::Color: std::snprintf(buf, sizeof buf, "(%g, %g, %g, %g)", c.r, c.g, c.b, c.a); return buf;
    case Kind::Object: return object ? object->name() : std::string("null");
    case Kind::Array: {
      std::string out = "[";
      // Items format themselves recursively, and the separator goes before each item but the
      // first: Ints 1 and 2 give "[1, 2]", an empty array "[]".
      for (size_t n = 0; n < items.size(); ++n) out += (n ? ", " : "") + items[n].ToString();
      return out + "]";
    }
  }
  return "";
}

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::None: return "nothing";
    case Value::Kind::Bool: return "bool";
    case Value::Kind::Int: return "int";
    case Value::Kind::Float: return "float";
    case Value::Kind::String: return "string";
    case Value::Kind::Vec2: return "vector2";
    case Value::Kind::Vec3: return "vector3";
    case Value::Kind::Color: return "colour";
    case Value::Kind::Object: return "object";
    case Value::Kind::Array: return "array";
  }
  return "?";
}
