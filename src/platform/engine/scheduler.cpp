#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace {
constexpr double kEpsilon = 1e-6;
Scheduler* g_running = nullptr;
Behaviour* g_runningOwner = nullptr;
std::vector<RoutineId> g_runningStack;
}  // namespace

Scheduler::~Scheduler() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
}

Scheduler* Scheduler::Running() { return g_running; }

void Scheduler::Invoke(Behaviour* owner, const std::string& method, float delay, float rate) {
  if (!owner->Type().FindMethod(method)) {
    Log::Error("Invoke: " + owner->Type().name + " on \"" + owner->name() + "\" has no method \"" + method + "\"");
    return;
  }
  invokes_.push_back({owner, method, clock_.time() + std::max(0.0f, delay), rate, nextOrder_++});
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* method) {
  std::erase_if(invokes_, [&](const Invocation& i) { return i.owner == owner && (!method || i.method == *method); });
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* method) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const Invocation& i) { return i.owner == owner && (!method || i.method == *method); });
}

void Scheduler::RunDueInvokes() {
  // A call may schedule or cancel others, so pick the earliest due call afresh each time.
  const double now = clock_.time() + kEpsilon;
  for (int guard = 0; guard < 100000; ++guard) {
    auto next = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it)
      if (it->due <= now && (next == invokes_.end() || it->due < next->due ||
                             (it->due == next->due && it->order < next->order)))
        next = it;
    if (next == invokes_.end()) return;
    Behaviour* owner = next->owner;
    std::string method = next->method;
    if (next->rate >= 0) {
      next->due += std::max(next->rate, 1e-3f);
      next->order = nextOrder_++;
    } else {
      invokes_.erase(next);
    }
    if (!owner->gameObject()->activeInHierarchy()) continue;
    if (const MethodInfo* m = owner->Type().FindMethod(method)) m->call(*owner, Value());
  }
}

RoutineId Scheduler::Start(Behaviour* owner, Routine routine, std::string name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineId id = nextId_++;
  handle.promise().wait = {};
  routines_.push_back({id, owner, handle, std::move(name)});
  Resume(routines_.size() - 1);
  return id;
}

RoutineId Scheduler::StartChild(Routine child) {
  return Start(g_runningOwner, std::move(child));
}

void Scheduler::Resume(size_t index) {
  Routine::Handle h = routines_[index].handle;
  const RoutineId id = routines_[index].id;
  Scheduler* prevScheduler = g_running;
  Behaviour* prevOwner = g_runningOwner;
  g_running = this;
  g_runningOwner = routines_[index].owner;
  g_runningStack.push_back(id);
  ++runningDepth_;
  h.resume();
  --runningDepth_;
  g_runningStack.pop_back();
  g_running = prevScheduler;
  g_runningOwner = prevOwner;
  // Only appends happen while a routine runs, so the index still names it.
  Entry& e = routines_[index];
  if (h.done() || e.stopped) {
    h.destroy();
    e.handle = {};
    e.stopped = true;
    needsCompact_ = true;
  }
}

bool Scheduler::WaitOver(const Entry& e) const {
  const RoutineWait& w = e.handle.promise().wait;
  if (clock_.frameCount() <= w.afterFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameTime: return clock_.time() + kEpsilon >= w.until;
    case RoutineWait::Kind::RealTime: return clock_.realtime() + kEpsilon >= w.until;
    case RoutineWait::Kind::Condition: return w.condition() == w.conditionMeans;
    case RoutineWait::Kind::Child: return !IsRunning(w.child);
  }
  return true;
}

void Scheduler::RunRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped) continue;
    if (WaitOver(routines_[i])) Resume(i);
  }
  Compact();
}

void Scheduler::Stop(RoutineId id) {
  for (Entry& e : routines_) {
    if (e.id != id || e.stopped) continue;
    e.stopped = true;
    needsCompact_ = true;
    // A routine cannot be destroyed while it runs: Resume finishes it off.
    if (std::find(g_runningStack.begin(), g_runningStack.end(), id) == g_runningStack.end()) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  Compact();
}

void Scheduler::Stop(const Behaviour* owner, const std::string& name) {
  std::vector<RoutineId> ids;
  for (const Entry& e : routines_)
    if (e.owner == owner && e.name == name && !e.stopped) ids.push_back(e.id);
  for (RoutineId id : ids) Stop(id);
}

void Scheduler::StopAll(const Behaviour* owner) {
  std::vector<RoutineId> ids;
  for (const Entry& e : routines_)
    if (e.owner == owner && !e.stopped) ids.push_back(e.id);
  for (RoutineId id : ids) Stop(id);
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (const Entry& e : routines_)
    if (e.id == id) return !e.stopped;
  return false;
}

size_t Scheduler::routineCount() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.stopped; });
}

void Scheduler::Compact() {
  if (!needsCompact_ || runningDepth_ > 0) return;
  std::erase_if(routines_, [](const Entry& e) { return e.stopped && !e.handle; });
  needsCompact_ = false;
}

// --- awaiting inside a routine ---------------------------------------------

namespace {
RoutineWait& BeginWait(Routine::promise_type& p, RoutineWait::Kind kind) {
  p.wait = {};
  p.wait.kind = kind;
  if (Scheduler* s = Scheduler::Running()) p.wait.afterFrame = s->clock().frameCount();
  return p.wait;
}
double Now(bool real) {
  Scheduler* s = Scheduler::Running();
  if (!s) return 0;
  return real ? s->clock().realtime() : s->clock().time();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a routine stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("a routine stopped on an unknown error");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  BeginWait(*this, RoutineWait::Kind::GameTime).until = Now(false) + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  BeginWait(*this, RoutineWait::Kind::RealTime).until = Now(true) + w.seconds;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  BeginWait(*this, RoutineWait::Kind::Frame);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  BeginWait(*this, RoutineWait::Kind::Condition).condition = std::move(w.condition);
  return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  RoutineWait& wait = BeginWait(*this, RoutineWait::Kind::Condition);
  wait.condition = std::move(w.condition);
  wait.conditionMeans = false;
  return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine child) {
  RoutineWait& wait = BeginWait(*this, RoutineWait::Kind::Child);
  Scheduler* s = Scheduler::Running();
  wait.child = s ? s->StartChild(std::move(child)) : 0;
  // A child that finished at once should not cost a frame more than a wait would.
  return {};
}
