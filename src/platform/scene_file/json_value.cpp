/*
 * Converts the JSON written for a scene field into an engine Value, guided by the field's
 * description. JsonToValue splits array fields into items and passes each to One, which picks a
 * rule from the field's kind and then from its value kind, and turns object paths into objects
 * through the caller's resolver. PlainJsonToValue guesses a Value from the JSON alone, for call
 * arguments and for value kinds without a rule. The typed path reports bad input through a false
 * return and an error text, and writes its result only on success.
 */
#include "platform/scene_file/json_value.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/engine/behaviour.h"

namespace {
// Scene numbers land in 32-bit fields and floats; anything outside them is a
// fault in the file, never a wrapped or undefined value.
constexpr double kMaxSceneFloat = 3.0e38;

// The limit lies below the largest float, so a double that passes can be narrowed to float without
// overflowing.
bool FitsFloat(const nlohmann::json& n) {
  return n.is_number() && std::fabs(n.get<double>()) <= kMaxSceneFloat;  // false for inf and nan too
}

// True when the number lies in the int32 range; fractions are allowed, and anything that is not a
// number gives false.
bool FitsInt(const nlohmann::json& n) {
  // Unsigned must be tested first: the library also counts unsigned numbers as integers, and
  // reading 18446744073709551615 as int64_t would give -1, which would pass the signed test below.
  if (n.is_number_unsigned()) return n.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
  if (n.is_number_integer())
    return n.get<int64_t>() >= std::numeric_limits<int32_t>::min() && n.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  // NAN stands in for a non-number because it fails both comparisons.
  const double d = n.is_number() ? n.get<double>() : NAN;
  return d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max();
}

// Takes two or three numbers, with z as 0 when only two are given. Each item is checked before
// `out` is touched, so a failed read leaves it as it was; PlainJsonToValue relies on the plain
// false to try another reading.
bool ReadVector(const nlohmann::json& j, Vec3& out) {
  if (!j.is_array()) return false;
  const auto& n = j.get_ref<const nlohmann::json::array_t&>();
  if (n.size() < 2 || n.size() > 3) return false;
  for (const auto& x : n)
    if (!FitsFloat(x)) return false;
  out = {n[0].get<float>(), n[1].get<float>(), n.size() > 2 ? n[2].get<float>() : 0.0f};
  return true;
}

// A string goes to the colour parser; an array needs three or four numbers, with alpha 1 when it
// is left out. Channels are not clamped here.
bool ReadColour(const nlohmann::json& j, Color& out) {
  if (j.is_string()) return Color::Parse(j.get_ref<const std::string&>().c_str(), out);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  for (const auto& n : j)
    if (!FitsFloat(n)) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
  return true;
}

const char* JsonKind(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a bool";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

// Reads a single value, never the array of an array field. Reference, asset and event fields are
// settled in the first switch; plain ones fall through to the second, which goes by value kind.
bool One(const nlohmann::json& j, const FieldInfo& f, const ReferenceResolver& resolve, Value& out, std::string& error) {
  switch (f.kind) {
    case FieldKind::ObjectRef: {
      // Null is a valid way to write "no object", so the resolver is not asked.
      if (j.is_null()) { out = Value::Object(nullptr); return true; }
      if (!j.is_string()) { error = std::string("expected an object path, got ") + JsonKind(j); return false; }
      GameObject* target = nullptr;
      if (!resolve(j.get_ref<const std::string&>(), f.RefType(), target, error)) return false;
      out = Value::Object(target);
      return true;
    }
    case FieldKind::Asset:
      if (j.is_null()) { out = Value(); return true; }
      if (!j.is_string()) { error = std::string("expected a resource path, got ") + JsonKind(j); return false; }
      out = Value::String(j.get_ref<const std::string&>());
      return true;
    // Each listed call becomes an array Value of four: target, "Type.Method", argument, delay. The
    // first bad entry fails the whole list, with its index in front of the message.
    case FieldKind::Event: {
      if (!j.is_array()) { error = "expected a list of {\"target\", \"method\", \"arg\"}"; return false; }
      std::vector<Value> items;
      items.reserve(j.size());
      for (size_t n = 0; n < j.size(); ++n) {
        const auto& b = j[n];
        // JsonMember gives null for an entry that is not an object, so a stray number or string in
        // the list ends in this message too.
        const nlohmann::json* methodName = JsonMember(b, "method");
        if (!methodName || !methodName->is_string()) {
          error = "[" + std::to_string(n) + "]: expected {\"target\": path, \"method\": \"Type.Method\"}";
          return false;
        }
        const std::string& qualified = methodName->get_ref<const std::string&>();
        // The split is at the first dot: "Door.Open" gives type "Door" and method "Open", while
        // "A.B.C" gives type "A" and method "B.C". Without a dot the type stays null and the check
        // below rejects it.
        const size_t dot = qualified.find('.');
        const TypeInfo* type = dot == std::string::npos ? nullptr : Types::Find(std::string_view(qualified).substr(0, dot));
        if (!type) {
          error = "[" + std::to_string(n) + "]: \"" + qualified + "\" must name a known Type.Method";
          return false;
        }
        const std::string_view methodPart = std::string_view(qualified).substr(dot + 1);
        const MethodInfo* method = type->FindMethod(methodPart);
        if (!method) {
          error = "[" + std::to_string(n) + "]: " + type->name + " has no method \"" + std::string(methodPart) + "\"";
          return false;
        }
        GameObject* target = nullptr;
        // A missing or null target is accepted and leaves the call with a null object; only a
        // target of another kind, or one the resolver refuses, is an error.
        if (const nlohmann::json* path = JsonMember(b, "target"); path && !path->is_null()) {
          if (!path->is_string()) { error = "[" + std::to_string(n) + "]: target must be a path"; return false; }
          if (!resolve(path->get_ref<const std::string&>(), type, target, error)) {
            error = "[" + std::to_string(n) + "]: " + error;
            return false;
          }
        }
        const nlohmann::json* given = JsonMember(b, "arg");
        // An argument left out becomes an empty Value. Only a string is resolved as a path below,
        // so a null argument for an object method stays empty.
        Value arg = given ? PlainJsonToValue(*given) : Value();
        // A method that takes an object is given a path.
        if (method->arg == ArgKind::Object && arg.kind == Value::Kind::String) {
          GameObject* o = nullptr;
          if (!resolve(arg.s, nullptr, o, error)) { error = "[" + std::to_string(n) + "]: arg: " + error; return false; }
          arg = Value::Object(o);
        }
        Value delay = Value::Float(0);
        if (const nlohmann::json* wait = JsonMember(b, "delay")) {
          // The kind is tested first because get<double>() throws on JSON that is not a number.
          if (!wait->is_number() || wait->get<double>() < 0) {
            error = "[" + std::to_string(n) + "]: delay must be a number of seconds, 0 or more";
            return false;
          }
          delay = Value::Float(wait->get<double>());
          // A delay of 0 is the same as none and is accepted for every type; only a real wait
          // needs a Behaviour.
          if (delay.f > 0 && !type->IsA(Behaviour::StaticType())) {
            error = "[" + std::to_string(n) + "]: " + type->name + " is not a behaviour, so its calls cannot wait";
            return false;
          }
        }
        // The order is fixed, since the four items carry no names: whoever reads the call must
        // take them by position.
        std::vector<Value> call;
        call.reserve(4);
        call.push_back(Value::Object(target));
        call.push_back(Value::String(qualified));
        call.push_back(std::move(arg));
        call.push_back(std::move(delay));
        items.push_back(Value::Array(std::move(call)));
      }
      out = Value::Array(std::move(items));
      return true;
    }
    case FieldKind::Plain: break;
  }
  switch (f.valueKind) {
    case Value::Kind::Bool:
      // Numbers pass as bools: 0 is false, anything else true.
      if (!j.is_boolean() && !j.is_number()) { error = std::string("expected a bool, got ") + JsonKind(j); return false; }
      out = Value::Bool(j.is_boolean() ? j.get<bool>() : j.get<double>() != 0);
      return true;
    case Value::Kind::Int:
      if (!j.is_number()) { error = std::string("expected a whole number, got ") + JsonKind(j); return false; }
      if (!FitsInt(j)) { error = "number " + j.dump() + " is out of range (-2147483648 to 2147483647)"; return false; }
      // A number written with a fraction is cut towards zero, so 2.7 becomes 2. The range check
      // above must come first, as converting a double too large for the integer type is undefined.
      out = Value::Int(j.is_number_integer() ? j.get<int64_t>() : int64_t(j.get<double>()));
      return true;
    case Value::Kind::Float:
      if (!j.is_number()) { error = std::string("expected a number, got ") + JsonKind(j); return false; }
      if (!FitsFloat(j)) { error = "number " + j.dump() + " is out of range"; return false; }
      out = Value::Float(j.get<double>());
      return true;
    case Value::Kind::String:
      if (!j.is_string()) { error = std::string("expected a string, got ") + JsonKind(j); return false; }
      out = Value::String(j.get_ref<const std::string&>());
      return true;
    // Both kinds take two or three numbers: a Vec2 field given [1, 2, 3] drops the 3, and a Vec3
    // field given [1, 2] gets z 0.
    case Value::Kind::Vec2:
    case Value::Kind::Vec3: {
      Vec3 v;
      if (!ReadVector(j, v)) { error = std::string("expected [x, y] or [x, y, z], got ") + JsonKind(j); return false; }
      out = f.valueKind == Value::Kind::Vec2 ? Value::Vector2(v.xy()) : Value::Vector3(v);
      return true;
    }
    case Value::Kind::Color: {
      Color c;
      if (!ReadColour(j, c)) { error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"; return false; }
      out = Value::Colour(c);
      return true;
    }
    default:
      out = PlainJsonToValue(j);
      return true;
  }
}
}  // namespace

// For an array field, the first item that fails ends the read and its index goes in front of the
// message. In an array of event lists the indices stack up, as in "[1]: [0]: ...".
bool JsonToValue(const nlohmann::json& j, const FieldInfo& f, const ReferenceResolver& resolve, Value& out, std::string& error) {
  if (!f.isArray) return One(j, f, resolve, out, error);
  if (!j.is_array()) { error = std::string("expected an array, got ") + JsonKind(j); return false; }
  std::vector<Value> items;
  items.reserve(j.size());
  for (size_t n = 0; n < j.size(); ++n) {
    Value v;
    if (!One(j[n], f, resolve, v, error)) { error = "[" + std::to_string(n) + "]: " + error; return false; }
    items.push_back(std::move(v));
  }
  out = Value::Array(std::move(items));
  return true;
}

// Has no way to report a fault, so every input gives some Value; null and objects give an empty
// one.
Value PlainJsonToValue(const nlohmann::json& j) {
  if (j.is_boolean()) return Value::Bool(j.get<bool>());
  if (j.is_number_integer() && FitsInt(j)) return Value::Int(j.get<int64_t>());
  // A whole number outside 32 bits is kept as a float instead of wrapping: 3000000000 takes this
  // line.
  if (j.is_number_integer()) return Value::Float(j.get<double>());
  // A number beyond the float limit becomes 0.
  if (j.is_number()) return Value::Float(FitsFloat(j) ? j.get<double>() : 0.0);
  if (j.is_string()) return Value::String(j.get_ref<const std::string&>());
  if (j.is_array()) {
    Vec3 v;
    // Two or three numbers are always taken as a vector, so [1, 2] is a Vector2, while [1, 2, 3,
    // 4] or ["a", "b"] becomes an array converted item by item.
    if (ReadVector(j, v)) return j.size() == 2 ? Value::Vector2(v.xy()) : Value::Vector3(v);
    std::vector<Value> items;
    for (const auto& e : j) items.push_back(PlainJsonToValue(e));
    return Value::Array(std::move(items));
  }
  return Value();
}

// The pointer leads into `j` itself, so it holds only while `j` lives and the member is not
// removed.
const nlohmann::json* JsonMember(const nlohmann::json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  const auto& members = j.get_ref<const nlohmann::json::object_t&>();
  const auto at = members.find(key);
  return at == members.end() ? nullptr : &at->second;
}
