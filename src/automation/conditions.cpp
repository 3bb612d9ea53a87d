/*
 * Decides whether one condition of a play script holds at this moment. Evaluate finds the object
 * where the condition needs one, reads the scene, store, log, clock or a reflected field, and
 * compares that with the expected text. It keeps a plain mismatch (Fails) apart from a question
 * that cannot be asked (CannotRun), because a script may wait out the first but ends on the
 * second. Along the way it puts what it found, or why it could not look, into actual for the
 * caller's message.
 */
#include "automation/conditions.h"

#include <cmath>
#include <cstdlib>

#include "automation/driver_host.h"
#include "automation/selector.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"

namespace {
// The number must take up the whole text: "12" passes, "12px" and empty text do not. out is
// written even when the answer is false, so callers use it only after a true.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0;
}

// A reflected field of some component on the object, as a Value.
bool ReadField(GameObject* o, const std::string& typeName, const std::string& field, Value& out, std::string& error,
               bool* secret = nullptr) {
  // On a missing component or field only error is written; out and secret keep what the caller put
  // there, so secret must start as false.
  Component* c = o->GetComponent(typeName);
  if (!c) { error = "\"" + o->name() + "\" has no " + typeName; return false; }
  const FieldInfo* f = c->Type().FindField(field);
  if (!f) { error = typeName + " has no field \"" + field + "\""; return false; }
  out = f->get(*c);
  if (secret) *secret = f->secret;
  return true;
}

// Picks one number out of a colour or vector, such as "a" of a colour. NAN marks a letter that
// names no part, and other kinds of value have no parts.
bool Part(const Value& v, const std::string& part, Value& out) {
  if (v.kind == Value::Kind::Color) {
    float x = part == "r" ? v.c.r : part == "g" ? v.c.g : part == "b" ? v.c.b : part == "a" ? v.c.a : NAN;
    if (std::isnan(x)) return false;
    out = Value::Float(x);
    return true;
  }
  if (v.kind == Value::Kind::Vec2 || v.kind == Value::Kind::Vec3) {
    float x = part == "x" ? v.v.x : part == "y" ? v.v.y : part == "z" ? v.v.z : NAN;
    if (std::isnan(x)) return false;
    out = Value::Float(x);
    return true;
  }
  return false;
}

// Tries the comparison as bool, then as number, then as text. An expected value written as a
// string goes straight to text, so "1" in quotes is compared with the field's printed form and not
// with its number.
bool Compare(const Value& actual, const std::string& op, const std::string& expected, bool expectedIsString) {
  double a = 0, e = 0;
  if (!expectedIsString && (expected == "true" || expected == "false") && actual.kind == Value::Kind::Bool) {
    bool eq = actual.b == (expected == "true");
    return op == "==" ? eq : op == "!=" ? !eq : false;
  }
  if (!expectedIsString && actual.IsNumber() && ParseNumber(expected, e)) {
    a = actual.AsNumber();
    // The tolerance absorbs float rounding: 3.00005 against 3 passes ==, <= and >=. The strict <
    // and > do without it, so 3.00005 is also > 3.
    const double eps = 1e-4;
    if (op == "==") return std::fabs(a - e) <= eps;
    if (op == "!=") return std::fabs(a - e) > eps;
    if (op == "<") return a < e;
    if (op == "<=") return a <= e + eps;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e - eps;
    return false;
  }
  // Text has no order here: < and its kin are false for it.
  std::string text = actual.ToString();
  if (op == "==") return text == expected;
  if (op == "!=") return text != expected;
  return false;
}

std::string InQuotes(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

Verdict Evaluate(World& world, DriverHost& host, const Condition& c, std::string& actual) {
  GameObject* o = nullptr;
  // Every case about an object calls this first. It sets o, or leaves the selector's complaint in
  // actual, and the case then answers CannotRun.
  auto need = [&]() {
    std::string error;
    o = ResolveSelector(world, c.selector, error);
    if (!o) actual = error;
    return o != nullptr;
  };
  auto verdict = [](bool holds) { return holds ? Verdict::Holds : Verdict::Fails; };
  switch (c.kind) {
    case Condition::Kind::Not: {
      Verdict v = Evaluate(world, host, *c.inner, actual);
      // CannotRun is passed on rather than flipped; otherwise "not active" would hold for an
      // object that could not be found. actual stays as the inner condition wrote it.
      if (v == Verdict::CannotRun) return v;
      return v == Verdict::Holds ? Verdict::Fails : Verdict::Holds;
    }
    case Condition::Kind::Scene:
      actual = "the scene is " + InQuotes(world.scenes().activeSceneName());
      return verdict(world.scenes().activeSceneName() == c.name);
    case Condition::Kind::Active:
    case Condition::Kind::Inactive: {
      if (!need()) return Verdict::CannotRun;
      bool active = o->activeInHierarchy();
      actual = InQuotes(o->name()) + (active ? " is active" : " is inactive");
      return verdict(active == (c.kind == Condition::Kind::Active));
    }
    case Condition::Kind::Tag:
      if (!need()) return Verdict::CannotRun;
      actual = "its tag is " + InQuotes(o->tag());
      return verdict(o->tag() == c.name);
    case Condition::Kind::Text: {
      if (!need()) return Verdict::CannotRun;
      Value v;
      // A missing component is a failure and not CannotRun, so a wait goes on and the component
      // may still turn up.
      if (!ReadField(o, "Text", "text", v, actual)) return Verdict::Fails;
      actual = "the text is " + InQuotes(v.s);
      return verdict(v.s == c.name);
    }
    case Condition::Kind::Sprite: {
      if (!need()) return Verdict::CannotRun;
      Value v;
      std::string error;
      // A UI image is tried first, then a sprite in the world. Only the second lookup's error is
      // reported, the first going into a local that is dropped.
      if (!ReadField(o, "Image", "sprite", v, error) && !ReadField(o, "SpriteRenderer", "sprite", v, actual)) return Verdict::Fails;
      actual = "the sprite is " + InQuotes(v.ToString());
      return verdict(v.kind == Value::Kind::String ? v.s == c.name : v.ToString() == c.name);
    }
    case Condition::Kind::Store:
    case Condition::Kind::StoreAbsent: {
      KeyValueStore& store = Store::Get();
      // An absent key settles both kinds: it satisfies StoreAbsent and fails Store, whatever value
      // was expected.
      if (!store.HasKey(c.name)) {
        actual = "it is absent";
        return verdict(c.kind == Condition::Kind::StoreAbsent);
      }
      if (c.kind == Condition::Kind::StoreAbsent) {
        actual = "it is present";
        return Verdict::Fails;
      }
      // The store keeps numbers and texts apart; a key holds one or the other.
      const std::string text = store.GetString(c.name, "\x01");
      const bool isText = text != "\x01";
      const std::string shown = isText ? InQuotes(text) : std::to_string(store.GetInt(c.name));
      actual = "it is " + shown;
      // The kinds must agree before the contents count: a stored 7 matches 7 but not "7" in
      // quotes. Numbers are compared as printed, so 07 does not match 7.
      return verdict(c.valueIsString ? isText && text == c.value : !isText && shown == c.value);
    }
    case Condition::Kind::Field: {
      if (!need()) return Verdict::CannotRun;
      // Image.color.a splits into type Image, field color and part a. Without a second dot, dot2
      // is npos and the field takes all the rest.
      size_t dot = c.name.find('.');
      if (dot == std::string::npos) { actual = "field must be written TYPE.FIELD"; return Verdict::CannotRun; }
      std::string type = c.name.substr(0, dot), rest = c.name.substr(dot + 1);
      size_t dot2 = rest.find('.');
      std::string field = rest.substr(0, dot2);
      Value v;
      bool secret = false;
      if (!ReadField(o, type, field, v, actual, &secret)) return Verdict::Fails;
      if (dot2 != std::string::npos) {
        Value part;
        if (!Part(v, rest.substr(dot2 + 1), part)) { actual = c.name + " has no part \"" + rest.substr(dot2 + 1) + "\""; return Verdict::Fails; }
        v = part;
      }
      // A secret field is still compared by its real value; only the message hides it.
      actual = secret ? "its value is secret and not shown" : "it is " + v.ToString();
      return verdict(Compare(v, c.op, c.value, c.valueIsString));
    }
    case Condition::Kind::TimeScale: {
      double e = 0;
      ParseNumber(c.value, e);
      actual = "the time scale is " + Value::Float(world.clock().timeScale()).ToString();
      // Compared with a small tolerance, since the scale is computed in floating point.
      return verdict(std::fabs(world.clock().timeScale() - e) < 1e-5);
    }
    case Condition::Kind::Event:
    case Condition::Kind::NoEvent: {
      bool logged = host.EventLogged(c.name);
      actual = logged ? "it was logged" : "it was not logged";
      return verdict(logged == (c.kind == Condition::Kind::Event));
    }
    case Condition::Kind::Log: {
      const bool held = Log::Contains(c.name);
      actual = held ? "the log holds it" : "the log does not hold it";
      return verdict(held);
    }
    case Condition::Kind::Tweening: {
      if (!need()) return Verdict::CannotRun;
      bool t = host.IsTweening(o);
      actual = t ? "it is tweening" : "no tween runs on it";
      return verdict(t);
    }
  }
  return Verdict::CannotRun;
}
