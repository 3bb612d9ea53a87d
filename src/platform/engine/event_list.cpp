/*
 * Runs the method calls bound to an event, and converts the list of them to and from a Value.
 * FromValue checks type, method, argument and target while the list is read and refuses all of it
 * at the first bad entry. Invoke resolves the names again at each call, since the component may
 * have gone in the meantime. Calls with a delay are handed to the world's scheduler.
 */
#include "platform/engine/event_list.h"

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

void EventList::Invoke() const {
  // Copy: a call may change the list (a button rebinding itself).
  std::vector<MethodBinding> calls = bindings;
  // The target is tested just before its own turn, so a binding is skipped if an earlier call in
  // the same run switched its object off.
  for (const MethodBinding& b : calls) {
    if (!b.target || b.target->destroyed() || !b.target->activeInHierarchy()) continue;
    Component* c = b.target->GetComponent(b.type);
    // A missing component and a missing method both leave m null and share one error; the bindings
    // after it still run.
    const MethodInfo* m = c ? c->Type().FindMethod(b.method) : nullptr;
    if (!m) {
      Log::Error("event: \"" + b.target->name() + "\" has no " + b.type + "." + b.method);
      continue;
    }
    if (b.delay > 0) {
      // The scheduler takes a Behaviour. Bindings can be filled in directly, without FromValue's
      // check, so the cast is tested here too.
      if (auto* behaviour = dynamic_cast<Behaviour*>(c)) b.target->world().scheduler().Invoke(behaviour, b.method, b.delay, -1, b.arg);
      else Log::Error("event: " + b.type + "." + b.method + " on \"" + b.target->name() + "\" cannot wait: it is not a behaviour");
      continue;
    }
    m->call(*c, b.arg);
  }
}

Value FieldTraits<EventList>::ToValue(const EventList& list) {
  std::vector<Value> items;
  for (const MethodBinding& b : list.bindings)
    items.push_back(Value::Array({Value::Object(b.target), Value::String(b.type + "." + b.method), b.arg, Value::Float(b.delay)}));
  return Value::Array(std::move(items));
}

bool FieldTraits<EventList>::FromValue(const Value& v, EventList& out, std::string& error) {
  if (v.kind != Value::Kind::Array) {
    error = "expected a list of method bindings";
    return false;
  }
  // Built aside, so out keeps its old bindings when a later entry fails.
  EventList result;
  for (size_t n = 0; n < v.items.size(); ++n) {
    const Value& item = v.items[n];
    if (item.kind != Value::Kind::Array || item.items.size() < 2 || item.items[1].kind != Value::Kind::String) {
      error = "[" + std::to_string(n) + "]: expected {target, method, arg}";
      return false;
    }
    MethodBinding b;
    // An entry without an object is accepted with a null target, which Invoke passes over.
    b.target = item.items[0].kind == Value::Kind::Object ? item.items[0].object : nullptr;
    const std::string& qualified = item.items[1].s;
    // Splits at the first dot: in "Fade.FadeIn" it is at 4, giving type "Fade" and method
    // "FadeIn".
    size_t dot = qualified.find('.');
    if (dot == std::string::npos) {
      error = "[" + std::to_string(n) + "]: method \"" + qualified + "\" must be written Type.Method";
      return false;
    }
    b.type = qualified.substr(0, dot);
    b.method = qualified.substr(dot + 1);
    const TypeInfo* type = Types::Find(b.type);
    if (!type) { error = "[" + std::to_string(n) + "]: unknown type \"" + b.type + "\""; return false; }
    const MethodInfo* m = type->FindMethod(b.method);
    if (!m) { error = "[" + std::to_string(n) + "]: " + b.type + " has no method \"" + b.method + "\""; return false; }
    if (item.items.size() > 2) b.arg = item.items[2];
    if (item.items.size() > 3 && !item.items[3].IsNone()) {
      float delay = 0;
      if (!ArgFromValue(item.items[3], ArgKind::Float, delay) || delay < 0) {
        error = "[" + std::to_string(n) + "]: delay must be a number of seconds, 0 or more";
        return false;
      }
      if (delay > 0 && !type->IsA(Behaviour::StaticType())) {
        error = "[" + std::to_string(n) + "]: " + b.type + " is not a behaviour, so its calls cannot wait";
        return false;
      }
      b.delay = delay;
    }
    if (m->arg != ArgKind::None && b.arg.IsNone()) {
      error = "[" + std::to_string(n) + "]: " + qualified + " takes one " + ArgKindName(m->arg) + " argument";
      return false;
    }
    // The target must already have its component when the list is read, or a correct binding is
    // refused.
    if (b.target && !b.target->GetComponent(*type)) {
      error = "[" + std::to_string(n) + "]: object \"" + b.target->name() + "\" has no " + b.type;
      return false;
    }
    result.bindings.push_back(std::move(b));
  }
  out = std::move(result);
  return true;
}
