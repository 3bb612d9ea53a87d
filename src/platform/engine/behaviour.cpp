/*
 * Passes a behaviour's timed calls and routines to the scheduler of the world its object lives in,
 * with the behaviour itself as their owner. Routines started by name are first looked up in the
 * reflected type, and both ways of starting one refuse an inactive object and return 0.
 */
#include "platform/engine/behaviour.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

VT_REGISTER(Behaviour)

namespace {
// Goes through the owner unchecked, so the behaviour must be attached first; a constructor is too
// early.
Scheduler& SchedulerOf(const Behaviour* b) { return b->gameObject()->world().scheduler(); }
}  // namespace

// The -1 stands where InvokeRepeating passes its rate, and marks a call that does not repeat.
void Behaviour::Invoke(const std::string& method, float delay) { SchedulerOf(this).Invoke(this, method, delay, -1); }
void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate) {
  SchedulerOf(this).Invoke(this, method, delay, rate);
}
void Behaviour::CancelInvoke() { SchedulerOf(this).CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { SchedulerOf(this).CancelInvoke(this, &method); }
bool Behaviour::IsInvoking() const { return SchedulerOf(this).IsInvoking(this, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return SchedulerOf(this).IsInvoking(this, &method); }

RoutineId Behaviour::StartCoroutine(Routine routine) {
  // Like the phone engine: an inactive object cannot start a routine.
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("StartCoroutine: \"" + name() + "\" is inactive; the routine does not start");
    return 0;
  }
  return SchedulerOf(this).Start(this, std::move(routine));
}

RoutineId Behaviour::StartCoroutine(const std::string& routineName) { return StartCoroutine(routineName, Value()); }

RoutineId Behaviour::StartCoroutine(const std::string& routineName, const Value& arg) {
  // Looked up before the activity check, so a misspelt name is an error even on an inactive
  // object.
  const RoutineInfo* info = Type().FindRoutine(routineName);
  if (!info) {
    Log::Error("StartCoroutine: " + Type().name + " on \"" + name() + "\" has no routine \"" + routineName + "\"");
    return 0;
  }
  if (!gameObject()->activeInHierarchy()) {
    Log::Warning("StartCoroutine: \"" + name() + "\" is inactive; routine \"" + routineName + "\" does not start");
    return 0;
  }
  // The name goes along so that StopCoroutine can later find the routine by it.
  return SchedulerOf(this).Start(this, info->make(*this, arg), routineName);
}

void Behaviour::StopCoroutine(RoutineId id) { SchedulerOf(this).Stop(id); }
void Behaviour::StopCoroutine(const std::string& routineName) { SchedulerOf(this).Stop(this, routineName); }
void Behaviour::StopAllCoroutines() { SchedulerOf(this).StopAll(this); }
