#include "platform/engine/scheduler.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "platform/engine/behaviour.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace {
constexpr double kEpsilon = 1e-6;
constexpr double kNever = std::numeric_limits<double>::infinity();
Scheduler* g_running = nullptr;
Behaviour* g_runningOwner = nullptr;
std::vector<RoutineId> g_runningStack;

// Bit i set when times[i] <= limit (count <= 64). Without branches: the few
// that are due among many are unpredictable.
uint64_t DueMask(const double* times, size_t count, double limit) {
  uint64_t mask = 0;
  for (size_t i = 0; i < count; ++i) mask |= static_cast<uint64_t>(times[i] <= limit) << i;
  return mask;
}

// Moves the items to keep, with their times beside them, down to the front
// in order, and drops the rest.
template <class Item, class Keep>
void KeepWhere(std::vector<Item>& items, std::vector<double>& times, Keep keep) {
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!keep(items[i])) continue;
    if (kept != i) {
      items[kept] = std::move(items[i]);
      times[kept] = times[i];
    }
    ++kept;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
  times.resize(kept);
}
}  // namespace

Scheduler::~Scheduler() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
}

Scheduler* Scheduler::Running() { return g_running; }

// --- scheduled calls -------------------------------------------------------------

unsigned Scheduler::Keep(Invocation call) {
  ++liveCalls_;
  if (freeSlots_.empty()) {
    calls_.push_back(std::move(call));
    dueAt_.push_back(kNever);
    return static_cast<unsigned>(calls_.size() - 1);
  }
  const unsigned slot = freeSlots_.back();
  freeSlots_.pop_back();
  calls_[slot] = std::move(call);
  return slot;
}

// The slot's method and argument stay as they are until a later call takes
// the slot: a call that ends its own slot still reads them.
void Scheduler::Free(unsigned slot) {
  --liveCalls_;
  calls_[slot].owner = nullptr;
  dueAt_[slot] = kNever;
  freeSlots_.push_back(slot);
}

void Scheduler::Schedule(Asked asked) {
  asked.call.order = asked.due.order;
  const unsigned slot = Keep(std::move(asked.call));
  dueAt_[slot] = asked.due.due;
}

void Scheduler::Invoke(Behaviour* owner, const std::string& method, float delay, float rate, Value arg) {
  const MethodInfo* info = owner->Type().FindMethod(method);
  if (!info) {
    Log::Error("Invoke: " + owner->Type().name + " on \"" + owner->name() + "\" has no method \"" + method + "\"");
    return;
  }
  Asked asked{{clock_.time() + std::max(0.0f, delay), nextOrder_++, 0}, {owner, info, method, rate, std::move(arg)}};
  // A call asked for by a call that is running now waits for the next frame,
  // so a method that schedules itself at once cannot spin within one frame.
  if (runningInvokes_) {
    invokesLater_.push_back(std::move(asked));
    return;
  }
  Schedule(std::move(asked));
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string* method) {
  auto match = [&](const Invocation& i) { return owner && i.owner == owner && (!method || i.name == *method); };
  std::erase_if(invokesLater_, [&](const Asked& a) { return match(a.call); });
  for (unsigned slot = 0; slot < calls_.size(); ++slot)
    if (match(calls_[slot])) Free(slot);
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string* method) const {
  auto match = [&](const Invocation& i) { return owner && i.owner == owner && (!method || i.name == *method); };
  return std::any_of(calls_.begin(), calls_.end(), match) ||
         std::any_of(invokesLater_.begin(), invokesLater_.end(), [&](const Asked& a) { return match(a.call); });
}

void Scheduler::RunDueInvokes() {
  const double now = clock_.time() + kEpsilon;
  // The calls whose time has come, earliest last; a call due again within
  // the frame joins them in its place.
  dueNow_.clear();
  const size_t slots = dueAt_.size();
  for (size_t base = 0; base < slots; base += 64) {
    for (uint64_t due = DueMask(dueAt_.data() + base, std::min<size_t>(64, slots - base), now); due; due &= due - 1) {
      const unsigned slot = static_cast<unsigned>(base + std::countr_zero(due));
      dueNow_.push_back({dueAt_[slot], calls_[slot].order, slot});
    }
  }
  if (dueNow_.empty()) {
    TrimCalls();
    return;
  }
  std::sort(dueNow_.begin(), dueNow_.end(), Later());
  runningInvokes_ = true;
  // No call is kept in a slot while calls run (they wait in invokesLater_), so
  // the one running stays where it is even if it cancels itself.
  for (int guard = 0; guard < 100000 && !dueNow_.empty(); ++guard) {
    const Due next = dueNow_.back();
    dueNow_.pop_back();
    Invocation& call = calls_[next.slot];
    if (!call.owner || call.order != next.order) {  // cancelled by an earlier call
      --guard;
      continue;
    }
    Behaviour* owner = call.owner;
    if (call.rate >= 0) {
      // Rescheduled before the call, so that the call can cancel itself.
      const Due again{next.due + std::max(call.rate, 1e-3f), nextOrder_++, next.slot};
      call.order = again.order;
      dueAt_[next.slot] = again.due;
      if (again.due <= now) dueNow_.insert(std::lower_bound(dueNow_.begin(), dueNow_.end(), again, Later()), again);
    } else {
      Free(next.slot);
    }
    if (owner->gameObject()->activeInHierarchy()) call.method->call(*owner, call.arg);
  }
  dueNow_.clear();
  runningInvokes_ = false;
  for (Asked& asked : invokesLater_) Schedule(std::move(asked));
  invokesLater_.clear();
  TrimCalls();
}

// Once most calls are over, the live ones move down to the first slots, so
// that a frame reads a short list again after a burst of calls.
void Scheduler::TrimCalls() {
  if (calls_.size() <= 64 || liveCalls_ * 4 > calls_.size()) return;
  KeepWhere(calls_, dueAt_, [](const Invocation& call) { return call.owner != nullptr; });
  freeSlots_.clear();
}

// --- routines --------------------------------------------------------------------

RoutineId Scheduler::Start(Behaviour* owner, Routine routine, std::string name) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineId id = nextId_++;
  handle.promise().wait = {};
  Entry e;
  e.id = id;
  e.owner = owner;
  e.handle = handle;
  e.name = std::move(name);
  routines_.push_back(std::move(e));
  wakeAt_.push_back(-kNever);
  Resume(routines_.size() - 1);
  return id;
}

RoutineId Scheduler::StartChild(Routine child) {
  Routine::Handle handle = child.Release();
  if (!handle) return 0;
  RoutineId id = nextId_++;
  handle.promise().wait = {};
  Entry e;
  e.id = id;
  e.owner = g_runningOwner;
  e.handle = handle;
  e.parent = g_runningStack.empty() ? 0 : g_runningStack.back();
  routines_.push_back(std::move(e));
  wakeAt_.push_back(-kNever);
  Resume(routines_.size() - 1);
  return id;
}

namespace {
bool IsOnStack(RoutineId id) { return std::find(g_runningStack.begin(), g_runningStack.end(), id) != g_runningStack.end(); }
}  // namespace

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
  const RoutineWait& wait = h.promise().wait;
  e.waitKind = wait.kind;
  e.afterFrame = wait.afterFrame;
  e.until = wait.until;
  SetWake(index);
  if (h.done() || e.stopped) {
    const bool finished = h.done() && !e.stopped;
    const RoutineId parent = e.parent;
    h.destroy();
    e.handle = {};
    e.stopped = true;
    wakeAt_[index] = kNever;
    needsCompact_ = true;
    if (finished && parent) ResumeParent(parent, id);
  }
}

void Scheduler::ResumeParent(RoutineId parent, RoutineId child) {
  // The routine that awaited this one goes on in the same frame.
  for (size_t i = 0; i < routines_.size(); ++i) {
    const Entry& p = routines_[i];
    if (p.id != parent) continue;
    if (p.stopped || !p.handle || IsOnStack(p.id)) return;
    const RoutineWait& w = p.handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Child && w.child == child && clock_.frameCount() > w.afterFrame) Resume(i);
    return;
  }
}

bool Scheduler::WaitOver(const Entry& e) const {
  if (clock_.frameCount() <= e.afterFrame) return false;
  switch (e.waitKind) {
    case RoutineWait::Kind::Frame: return true;
    case RoutineWait::Kind::GameTime: return clock_.time() + kEpsilon >= e.until;
    case RoutineWait::Kind::RealTime: return clock_.realtime() + kEpsilon >= e.until;
    case RoutineWait::Kind::Condition: {
      const RoutineWait& w = e.handle.promise().wait;
      return w.condition() == w.conditionMeans;
    }
    case RoutineWait::Kind::Child: return !IsRunning(e.handle.promise().wait.child);
  }
  return true;
}

void Scheduler::SetWake(size_t index) {
  const Entry& e = routines_[index];
  wakeAt_[index] = e.stopped                                  ? kNever
                   : e.waitKind == RoutineWait::Kind::GameTime ? e.until
                                                               : -kNever;
}

void Scheduler::RunRoutines() {
  // A wait's condition may start or stop routines: the list only grows and
  // stopped routines are freed after the walk. Only a routine's own running
  // changes its wait (and then not for this frame), so which routines may be
  // due is read before they run, 64 at a time, and each is asked in turn.
  resumingAll_ = true;
  const double now = clock_.time() + kEpsilon;
  const size_t count = routines_.size();
  for (size_t base = 0; base < count; base += 64) {
    for (uint64_t due = DueMask(wakeAt_.data() + base, std::min<size_t>(64, count - base), now); due; due &= due - 1) {
      const size_t i = base + std::countr_zero(due);
      if (routines_[i].stopped) continue;
      if (WaitOver(routines_[i]) && !routines_[i].stopped) Resume(i);
    }
  }
  resumingAll_ = false;
  // Stopping marks the list for compaction, so a frame that stopped none walks it no more.
  if (needsCompact_) {
    DestroyStopped();
    Compact();
  }
}

void Scheduler::Stop(RoutineId id) {
  for (Entry& e : routines_) {
    if (e.id != id || e.stopped) continue;
    e.stopped = true;
    wakeAt_[&e - routines_.data()] = kNever;
    needsCompact_ = true;
    // A routine cannot be destroyed while it runs (Resume finishes it off) or
    // while the routines are being walked (RunRoutines does).
    if (!resumingAll_ && !IsOnStack(id)) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  Compact();
}

void Scheduler::DestroyStopped() {
  for (Entry& e : routines_)
    if (e.stopped && e.handle && !IsOnStack(e.id)) {
      e.handle.destroy();
      e.handle = {};
    }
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
  if (!needsCompact_ || runningDepth_ > 0 || resumingAll_) return;
  KeepWhere(routines_, wakeAt_, [](const Entry& e) { return !e.stopped || e.handle; });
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
