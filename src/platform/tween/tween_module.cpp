/*
 * Runs the tweens of one world. Start stores a request as a Running record, OnPhase advances the
 * records once per frame, and a record that reaches its end goes through Finish, which makes the
 * completion calls. On its way a record passes Sync, which copies its settings, Begin, which reads
 * the start value once the delay is over, and Classify, which picks its step; after that Advance
 * works out the progress and Apply writes it. Kill only marks a record dead, and OnPhase erases it
 * after the walk, so references held during a step stay valid. The live counters change only in
 * Start and Kill.
 */
#include "platform/tween/tween_module.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/color_target.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/tween/ui_tween.h"

namespace {
// An angle difference folded into [-180, 180), for turning the short way round.
float WrapDegrees(float a) {
  // 270 becomes fmod(450, 360) - 180 = -90.
  a = std::fmod(a + 180.0f, 360.0f);
  // fmod keeps the sign of its dividend: -270 gives -90 here, is lifted to 270 and comes out as
  // 90.
  if (a < 0) a += 360.0f;
  return a - 180.0f;
}

// The tween step runs once per tween per frame: the few helpers it calls are
// folded into it rather than called.
#define TWEEN_STEP_INLINE [[gnu::always_inline]] inline

// Lands exactly on the goal at k = 1, whatever the rounding on the way.
TWEEN_STEP_INLINE float Lerp(float a, float b, float k) { return k == 1.0f ? b : a + (b - a) * k; }
TWEEN_STEP_INLINE Vec3 Lerp(Vec3 a, Vec3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }

float AxisOf(Vec3 v, TweenAxis axis) {
  switch (axis) {
    case TweenAxis::X: return v.x;
    case TweenAxis::Y: return v.y;
    case TweenAxis::Z: return v.z;
    case TweenAxis::All: break;
  }
  // Reached for All, which has no single component; Blend and Distance handle All before they ask.
  return 0;
}

void SetAxis(Vec3& v, TweenAxis axis, float value) {
  if (axis == TweenAxis::X) v.x = value;
  else if (axis == TweenAxis::Y) v.y = value;
  else if (axis == TweenAxis::Z) v.z = value;
}

// With a single axis the other two components come from current, so whatever else moves the object
// along them is kept.
TWEEN_STEP_INLINE Vec3 Blend(Vec3 current, Vec3 from, Vec3 to, TweenAxis axis, float k) {
  if (axis == TweenAxis::All) return Lerp(from, to, k);
  SetAxis(current, axis, Lerp(AxisOf(from, axis), AxisOf(to, axis), k));
  return current;
}

float Distance(Vec3 from, Vec3 to, TweenAxis axis) {
  return axis == TweenAxis::All ? Vec3::Distance(from, to) : std::fabs(AxisOf(to, axis) - AxisOf(from, axis));
}
}  // namespace

// Takes the first component that is a ColorTarget. When there is none, *component is left as it
// was.
ColorTarget* ColorTargetOf(const GameObject* object, Component** component) {
  if (!object) return nullptr;
  for (Component* c : object->GetComponents<Component>())
    if (auto* target = dynamic_cast<ColorTarget*>(c)) {
      if (component) *component = c;
      return target;
    }
  return nullptr;
}

// --- requests ------------------------------------------------------------------

TweenId TweenModule::Start(TweenRequest request) {
  GameObject* target = request.target;
  if (!target || target->destroyed()) return 0;
  // Apply calls the setter without checking it, so a value tween without one is refused here.
  if (request.property == TweenProperty::Value && !request.setter) return 0;
  // Must come before the move below, which empties request. Ids begin at 1, so an exception of 0
  // spares no tween.
  KillMatching(target, request.property, &request.valueId, 0);
  Running r;
  r.id = nextId_++;
  r.detail = std::make_unique<Detail>();
  r.detail->request = std::move(request);
  const TweenId id = r.id;
  if (r.request().property == TweenProperty::Color) ++liveColor_;
  (stepping_ ? arriving_ : tweens_).push_back(std::move(r));
  ++live_;
  ++perObject_[target];
  return id;
}

// Also visits dead records that are not erased yet, so callbacks check alive. They must not start
// tweens, which could reallocate the list being walked.
template <class F>
void TweenModule::ForEachRunning(F&& f) {
  for (Running& r : tweens_) f(r);
  for (Running& r : arriving_) f(r);
}

TweenModule::Running* TweenModule::FindRunning(TweenId id) {
  return const_cast<Running*>(static_cast<const TweenModule*>(this)->FindRunning(id));
}

// Both lists are sorted by id, which allows a binary search in each. A dead record may still be in
// its list and counts as not found.
const TweenModule::Running* TweenModule::FindRunning(TweenId id) const {
  for (const std::vector<Running>* list : {&tweens_, &arriving_}) {
    auto it = std::lower_bound(list->begin(), list->end(), id, [](const Running& r, TweenId v) { return r.id < v; });
    if (it != list->end() && it->id == id) return it->alive ? &*it : nullptr;
  }
  return nullptr;
}

TweenRequest* TweenModule::Find(TweenId id) {
  Running* r = FindRunning(id);
  if (!r) return nullptr;
  r->synced = false;  // the caller may change it: its settings are read again at the next step
  // OnPhase does not look at synced for the two fast kinds; only a General tween gets to Sync,
  // which classifies it again.
  r->kind = StepKind::General;
  return &r->request();
}

bool TweenModule::IsRunning(TweenId id) const { return FindRunning(id) != nullptr; }

// Does nothing the second time, so the counters drop once per tween. No completion is called from
// here.
void TweenModule::Kill(Running& r) {
  if (!r.alive) return;
  r.alive = false;
  // A fast kind would still be stepped, because OnPhase checks alive beforehand only for General.
  r.kind = StepKind::General;
  --live_;
  if (r.request().property == TweenProperty::Color) --liveColor_;
  auto it = perObject_.find(r.request().target);
  // The entry goes with the last tween, so perObject_.count(target) tells at once whether an
  // object has any.
  if (it != perObject_.end() && --it->second <= 0) perObject_.erase(it);
}

void TweenModule::KillMatching(const GameObject* target, TweenProperty property, const std::string* valueId, TweenId except) {
  if (!perObject_.count(target)) return;
  // Value tweens only replace one another by a shared id.
  if (property == TweenProperty::Value && (!valueId || valueId->empty())) return;
  ForEachRunning([&](Running& r) {
    // A tween being claimed for passes its own id as the exception and survives its own search.
    if (!r.alive || r.id == except || r.request().target != target || r.request().property != property) return;
    if (property == TweenProperty::Value && r.request().valueId != *valueId) return;
    Kill(r);
  });
}

// Meant for after the id was written into the request: the other live value tweens of that owner
// with the same id are killed, and this one stays.
void TweenModule::ClaimValueId(TweenId id) {
  if (Running* r = FindRunning(id))
    KillMatching(r->request().target, r->request().property, &r->request().valueId, id);
}

void TweenModule::Cancel(TweenId id) {
  if (Running* r = FindRunning(id)) Kill(*r);
}

// A setter or completion may call this in the middle of a step, since the records are only marked.
void TweenModule::Cancel(const GameObject* target) {
  if (!perObject_.count(target)) return;
  ForEachRunning([&](Running& r) {
    if (r.alive && r.request().target == target) Kill(r);
  });
}

void TweenModule::Cancel(const GameObject* target, TweenProperty property) {
  if (!perObject_.count(target)) return;
  ForEachRunning([&](Running& r) {
    if (r.alive && r.request().target == target && r.request().property == property) Kill(r);
  });
}

int TweenModule::Count(const GameObject* target) const {
  auto it = perObject_.find(target);
  return it == perObject_.end() ? 0 : it->second;
}

int TweenModule::Count(const GameObject* target, TweenProperty property) const {
  if (!perObject_.count(target)) return 0;
  int n = 0;
  for (const std::vector<Running>* list : {&tweens_, &arriving_})
    for (const Running& r : *list)
      if (r.alive && r.request().target == target && r.request().property == property) ++n;
  return n;
}

// --- stepping --------------------------------------------------------------------

void TweenModule::Sync(Running& r) {
  // Leaves from and duration alone: a tween that has started keeps what Begin worked out, even if
  // the request's duration or speed changes later.
  const TweenRequest& q = r.request();
  r.to = q.to;
  r.ease = q.ease;
  r.property = q.property;
  r.axis = q.axis;
  r.local = q.local;
  r.ignoreTimeScale = q.ignoreTimeScale;
  r.pingPong = q.loop == LoopMode::PingPong;
  // Also true for a tween that does not loop and has the default loopCount of -1. That has no
  // effect, as such a tween ends before it completes a leg to forget.
  r.forgetsCycles = q.loopCount < 0;
  const int legsPerCycle = r.pingPong ? 2 : 1;
  // A leg is one run between the two ends. Three ping-pong cycles make 6 legs, and a loopCount of
  // 0 counts as one cycle.
  r.totalLegs = q.loop == LoopMode::None ? 1.0
                : q.loopCount < 0       ? std::numeric_limits<double>::infinity()
                                        : static_cast<double>(std::max(q.loopCount, 1)) * legsPerCycle;
  r.synced = true;
  Classify(r);
}

// Runs once, when the delay is over, so the start value is the one the object has at that moment.
// False means there is nothing to animate, and Advance then kills the tween without a completion.
bool TweenModule::Begin(Running& r) {
  const TweenRequest& q = r.request();
  Detail& d = *r.detail;
  Transform* t = q.target->transform();
  r.transform = t;
  float distance = 0;
  switch (q.property) {
    case TweenProperty::Position:
      r.from = q.local ? t->localPosition() : t->position();
      distance = Distance(r.from, q.to, q.axis);
      break;
    case TweenProperty::Scale:
      r.from = t->localScale();
      distance = Distance(r.from, q.to, q.axis);
      break;
    case TweenProperty::Rotation: {
      const float current = q.local ? t->localEulerAngles().z : t->eulerAngles().z;
      // Moves the start rather than the goal, so the tween still ends on to.z itself. From 350 to
      // 10 the difference of -340 wraps to 20, the start becomes -10, and the object turns 20
      // degrees instead of 340.
      r.from.z = q.to.z - WrapDegrees(q.to.z - current);
      distance = std::fabs(q.to.z - r.from.z);
      break;
    }
    case TweenProperty::Color: {
      // The component is kept beside the colour pointer so that OnComponentDestroyed can recognise
      // it and end the tween before the pointer dangles.
      d.color = ColorTargetOf(q.target, &d.colorComponent);
      if (!d.color) {
        Log::Warning("Tween: \"" + q.target->name() + "\" has no picture, sprite or text to colour; the tween is dropped");
        return false;
      }
      d.fromColor = d.color->GetColor();
      const Color& a = d.fromColor;
      const Color& b = q.toColor;
      // The channel that changes most sets the distance, so a speed is in channel units per
      // second.
      distance = q.alphaOnly ? std::fabs(b.a - a.a)
                             : std::max({std::fabs(b.r - a.r), std::fabs(b.g - a.g), std::fabs(b.b - a.b), std::fabs(b.a - a.a)});
      break;
    }
    case TweenProperty::Value:
      distance = std::fabs(q.toValue - q.fromValue);
      break;
  }
  // A distance of 300 at speed 150 takes 2 seconds. With a speed set and the goal already reached,
  // the duration is 0 and the tween ends in the same step.
  r.duration = q.speed > 0 ? distance / q.speed : q.duration;
  r.perSecond = r.duration > 0 ? 1.0 / r.duration : 0.0;
  return true;
}

// Called from both Sync and Advance, since either the syncing or the start can come last. Whatever
// a fast step does not check must be ruled out here: a delay, real time, a duration of zero or a
// single axis.
void TweenModule::Classify(Running& r) {
  r.kind = StepKind::General;
  if (!r.alive || !r.started || !r.synced || r.ignoreTimeScale || r.duration <= 0 || r.axis != TweenAxis::All) return;
  if (r.property == TweenProperty::Position && r.local) r.kind = StepKind::LocalMove;
  else if (r.property == TweenProperty::Scale) r.kind = StepKind::Scale;
}

template <TweenModule::StepKind kKind>
TWEEN_STEP_INLINE void TweenModule::Apply(Running& r, float k) {
  Transform* t = r.transform;
  if constexpr (kKind == StepKind::LocalMove) {
    t->SetLocalPosition(Lerp(r.from, r.to, k));
    return;
  } else if constexpr (kKind == StepKind::Scale) {
    t->SetLocalScale(Lerp(r.from, r.to, k));
    return;
  }
  switch (r.property) {
    case TweenProperty::Position:
      if (r.local) t->SetLocalPosition(Blend(t->localPosition(), r.from, r.to, r.axis, k));
      else t->SetPosition(Blend(r.axis == TweenAxis::All ? Vec3() : t->position(), r.from, r.to, r.axis, k));
      break;
    case TweenProperty::Scale:
      t->SetLocalScale(Blend(t->localScale(), r.from, r.to, r.axis, k));
      break;
    case TweenProperty::Rotation: {
      // Only z is animated; x and y are written back as they were read.
      const float angle = Lerp(r.from.z, r.to.z, k);
      Vec3 e = t->localEulerAngles();
      // Turning the local angle turns the world angle by the same amount.
      e.z = r.local ? angle : e.z + WrapDegrees(angle - t->eulerAngles().z);
      t->SetLocalEulerAngles(e);
      break;
    }
    case TweenProperty::Color: {
      const Detail& d = *r.detail;
      const TweenRequest& q = d.request;
      Color c;
      if (q.alphaOnly) {
        // Read anew each step, so changes others make to red, green and blue during a fade
        // survive.
        c = d.color->GetColor();
        c.a = Lerp(d.fromColor.a, q.toColor.a, k);
      } else {
        c = k == 1.0f ? q.toColor : Mathf::LerpUnclamped(d.fromColor, q.toColor, k);
      }
      // Overshooting curves must not push a colour out of range.
      d.color->SetColor({Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)});
      break;
    }
    case TweenProperty::Value: {
      const TweenRequest& q = r.request();
      // The setter may start or cancel tweens, this one included. New ones wait in arriving_, so r
      // stays where it is, and OnPhase checks alive again afterwards.
      q.setter(Lerp(q.fromValue, q.toValue, k));
      break;
    }
  }
}

// kKind: what Classify found; any kind but General is started, on the game
// clock and of a positive duration.
template <TweenModule::StepKind kKind>
TWEEN_STEP_INLINE bool TweenModule::Advance(Running& r, float delta) {
  constexpr double kSlack = 1e-6;  // frame times add up to a hair under whole seconds
  r.elapsed += delta;
  constexpr bool kGeneral = kKind == StepKind::General;
  if (kGeneral && !r.started) {
    const float delay = r.request().delay;
    if (r.elapsed + kSlack < delay) return false;
    // Time beyond the delay counts towards the tween: 0.52 s elapsed with a delay of 0.5 starts it
    // at 0.02. The max covers a start made a hair early through the slack.
    r.elapsed = std::max(0.0, r.elapsed - delay);
    if (!Begin(r)) {
      Kill(r);
      return false;
    }
    r.started = true;
    Classify(r);
  }
  // A ping-pong ends where it began, as its last leg runs backwards.
  const float end = r.pingPong ? 0.0f : 1.0f;  // every curve ends exactly there
  // perSecond is 0 here, so the leg count below would never grow. Such a tween ends in its first
  // step after the delay, even if it loops forever.
  if (kGeneral && r.duration <= 0) {
    Apply<kKind>(r, end);
    return true;
  }
  // 1.5 seconds at a duration of 0.5 are 3 legs.
  const double legs = r.elapsed * r.perSecond;
  if (legs + kSlack >= r.totalLegs) {
    Apply<kKind>(r, end);
    return true;
  }
  const long long leg = static_cast<long long>(legs + kSlack);  // legs >= 0: truncating is flooring
  // The slack can round leg up past legs: 1.9999995 counts as leg 2, and the phase of about
  // -0.0000005 is raised to 0.
  double phase = std::max(0.0, legs - static_cast<double>(leg));
  // Ping-pong runs its odd legs backwards (without a branch: the parity is unpredictable).
  const double backwards = r.pingPong ? static_cast<double>(leg & 1) : 0.0;
  // On an odd leg a phase of 0.25 becomes 0.25 + (1 - 0.5) = 0.75.
  phase += backwards * (1 - 2 * phase);
  // An endless loop forgets its finished cycles, so its clock stays precise.
  const int legsPerCycle = r.pingPong ? 2 : 1;
  // Drops whole cycles only, so the parity of the leg is kept. In a ping-pong of duration 2, 10.5
  // seconds is leg 5; 4 legs or 8 seconds go, and 2.5 seconds is leg 1 at the same phase.
  if (r.forgetsCycles && leg >= legsPerCycle) r.elapsed -= static_cast<double>(leg / legsPerCycle * legsPerCycle) * r.duration;
  Apply<kKind>(r, Easing::Evaluate(r.ease, static_cast<float>(phase)));
  return false;
}

void TweenModule::Finish(size_t index) {
  Running& r = tweens_[index];
  // Killed before the calls, so a completion already finds this tween gone from IsRunning and
  // Count.
  Kill(r);
  GameObject* target = r.request().target;
  std::string method = std::move(r.request().onCompleteMethod);
  std::function<void()> done = std::move(r.request().onComplete);
  // The calls may start or cancel tweens; nothing of r is used after them.
  if (!method.empty() && !target->destroyed()) target->SendMessage(method);
  // Called even when the target is destroyed; only the method needs the object.
  if (done) done();
}

void TweenModule::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Tweens) return;
  const Clock& clock = world_.clock();
  const float scaled = clock.deltaTime();
  const float unscaled = clock.unscaledDeltaTime();
  // Tweens started meanwhile (by a setter or a completion) begin with the next frame.
  // Nothing joins or leaves the list while it is stepped.
  stepping_ = true;
  // The pointer and count hold for the whole walk, because Start appends to arriving_ while
  // stepping_ is set and erasing waits until after the loop.
  Running* const list = tweens_.data();
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = list[i];
    // Most tweens move or scale: the same step without the questions it answers.
    if (r.kind == StepKind::LocalMove) {
      if (Advance<StepKind::LocalMove>(r, scaled) && r.alive) Finish(i);
      continue;
    }
    if (r.kind == StepKind::Scale) {
      if (Advance<StepKind::Scale>(r, scaled) && r.alive) Finish(i);
      continue;
    }
    if (!r.alive) continue;
    if (!r.synced) Sync(r);
    // A setter may cancel its own tween at the final value; the second look at alive then keeps
    // the completion from being called.
    if (Advance<StepKind::General>(r, r.ignoreTimeScale ? unscaled : scaled) && r.alive) Finish(i);
  }
  // Cleared before StepComponents, so tweens started by a component go straight into tweens_.
  stepping_ = false;
  // live_ covers both lists, so a difference means dead records are present. One killed while in
  // arriving_ is moved over dead and erased after the next step.
  if (tweens_.size() + arriving_.size() != static_cast<size_t>(live_))
    std::erase_if(tweens_, [](const Running& r) { return !r.alive; });
  for (Running& r : arriving_) tweens_.push_back(std::move(r));
  arriving_.clear();
  StepComponents(scaled, unscaled);
}

void TweenModule::OnObjectDestroyed(GameObject* object) { Cancel(object); }

void TweenModule::OnComponentDestroyed(Component* component) {
  if (auto* tween = GameObject::As<UiTween>(component)) Unregister(tween);
  // Spares the walk over the tweens for each destroyed component while no colour tween is alive.
  if (liveColor_ == 0) return;
  ForEachRunning([&](Running& r) {
    // A colour tween still in its delay has no colorComponent yet; it looks for one in Begin.
    if (r.alive && r.detail->colorComponent == component) Kill(r);
  });
}

// --- UI tween components ------------------------------------------------------------

void TweenModule::Register(UiTween* tween) {
  // A component listed twice would be stepped twice per frame.
  if (std::find(components_.begin(), components_.end(), tween) == components_.end()) components_.push_back(tween);
}

void TweenModule::Unregister(UiTween* tween) {
  // The slot is emptied, not erased, since this may be called from a Step and erasing would shift
  // the components after it.
  auto it = std::find(components_.begin(), components_.end(), tween);
  if (it == components_.end()) return;
  *it = nullptr;
  componentsDirty_ = true;
}

void TweenModule::StepComponents(float delta, float unscaledDelta) {
  // Components registered during the walk have their first step next frame. They may reallocate
  // the vector, hence the index instead of an iterator.
  const size_t count = components_.size();
  for (size_t i = 0; i < count; ++i)
    if (UiTween* tween = components_[i]) tween->Step(delta, unscaledDelta);
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}
