/*
 * Turns the game's one-line tween calls into TweenRequest records and passes them to the
 * TweenModule of the object's world. The front-end functions fill in the fields their property
 * needs and meet in Tween::Start, which drops requests without a target. The returned handle holds
 * just the module and an id and looks the request up again on each call, so settings chained after
 * the tween is over have no effect. Cancelling and counting go to the module directly.
 */
#include "platform/tween/tween.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/tween/tween_module.h"

namespace {
// Asks the reflected type of each component on the object; the first that knows the method settles
// it.
bool HasMethod(const GameObject* object, const std::string& method) {
  for (const auto& c : object->components())
    if (c->Type().FindMethod(method)) return true;
  return false;
}

// Only logs, so a misspelt name shows up at the start while the tween still runs. The target must
// not be null; Start tests that before calling.
void CheckMethod(const TweenRequest& q) {
  if (!q.onCompleteMethod.empty() && !HasMethod(q.target, q.onCompleteMethod))
    Log::Error("Tween: \"" + q.target->name() + "\" has no method \"" + q.onCompleteMethod + "\" to call when its tween ends");
}

// Stores the object without touching it, so the functions below may be given null and leave it to
// Start.
TweenRequest Request(GameObject* object, TweenProperty property, float seconds) {
  TweenRequest q;
  q.target = object;
  q.property = property;
  q.duration = seconds;
  return q;
}

// The axis tells which parts of the target are meant: MoveX to 5 arrives as X with {5, 0, 0},
// where the zeros are mere filling.
TweenHandle Position(GameObject* object, TweenAxis axis, Vec3 to, float seconds, bool local) {
  TweenRequest q = Request(object, TweenProperty::Position, seconds);
  q.axis = axis;
  q.to = to;
  q.local = local;
  return Tween::Start(std::move(q));
}

TweenHandle ScaleOn(GameObject* object, TweenAxis axis, Vec3 to, float seconds) {
  TweenRequest q = Request(object, TweenProperty::Scale, seconds);
  q.axis = axis;
  q.to = to;
  return Tween::Start(std::move(q));
}

// The angle travels in the z part of the target vector, and the axis keeps its default.
TweenHandle Rotation(GameObject* object, float degrees, float seconds, bool local) {
  TweenRequest q = Request(object, TweenProperty::Rotation, seconds);
  q.to = {0, 0, degrees};
  q.local = local;
  return Tween::Start(std::move(q));
}
}  // namespace

// --- the handle -------------------------------------------------------------------

TweenRequest* TweenHandle::request() const { return module_ ? module_->Find(id_) : nullptr; }
// A default-made handle has no module and answers false.
bool TweenHandle::IsRunning() const { return module_ && module_->IsRunning(id_); }
void TweenHandle::Cancel() {
  if (module_) module_->Cancel(id_);
}

// The leading :: is needed because inside this class Ease names the method, not the enumeration.
TweenHandle& TweenHandle::Ease(::Ease ease) {
  if (TweenRequest* q = request()) q->ease = ease;
  return *this;
}
// An unknown name is logged and sets linear, replacing an easing chosen earlier. Once the tween is
// over the name is not even looked up.
TweenHandle& TweenHandle::Ease(std::string_view easeName) {
  if (TweenRequest* q = request()) q->ease = Easing::FromName(easeName);
  return *this;
}
TweenHandle& TweenHandle::Duration(float seconds) {
  if (TweenRequest* q = request()) q->duration = seconds;
  return *this;
}
// The duration stays stored beside the speed; setting one does not clear the other.
TweenHandle& TweenHandle::Speed(float unitsPerSecond) {
  if (TweenRequest* q = request()) q->speed = unitsPerSecond;
  return *this;
}
TweenHandle& TweenHandle::Delay(float seconds) {
  if (TweenRequest* q = request()) q->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::Local(bool local) {
  if (TweenRequest* q = request()) q->local = local;
  return *this;
}
// Loop and PingPong write the same two fields, so the last call wins: Loop(3).PingPong() leaves
// PingPong with a count of -1.
TweenHandle& TweenHandle::Loop(int cycles) { return Repeat(LoopMode::Loop, cycles); }
TweenHandle& TweenHandle::PingPong(int roundTrips) { return Repeat(LoopMode::PingPong, roundTrips); }
TweenHandle& TweenHandle::Repeat(LoopMode mode, int cycles) {
  if (TweenRequest* q = request()) {
    q->loop = mode;
    q->loopCount = cycles;
  }
  return *this;
}
TweenHandle& TweenHandle::IgnoreTimeScale(bool ignore) {
  if (TweenRequest* q = request()) q->ignoreTimeScale = ignore;
  return *this;
}
// Kept apart from the method name below, so setting one does not remove the other.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenRequest* q = request()) q->onComplete = std::move(callback);
  return *this;
}
// The check runs at once, so the component with the method must already be on the object or an
// error is logged.
TweenHandle& TweenHandle::OnComplete(std::string method) {
  if (TweenRequest* q = request()) {
    q->onCompleteMethod = std::move(method);
    CheckMethod(*q);
  }
  return *this;
}
TweenHandle& TweenHandle::Id(std::string valueId) {
  if (TweenRequest* q = request()) {
    q->valueId = std::move(valueId);
    // The name has to be stored first, because the module is given only the id and must read the
    // name from the request.
    module_->ClaimValueId(id_);
  }
  return *this;
}

// --- the front end ----------------------------------------------------------------

TweenHandle Tween::Start(TweenRequest request) {
  // The empty handle accepts further chained calls and ignores them, so callers need no null check
  // of their own.
  if (!request.target) return {};
  CheckMethod(request);
  TweenModule& module = request.target->world().Module<TweenModule>();
  const TweenId id = module.Start(std::move(request));
  // An id of 0 means that no tween was started. Otherwise the handle keeps the module's address
  // and must not be used after the module is gone.
  return id ? TweenHandle(&module, id) : TweenHandle();
}

TweenHandle Tween::Move(GameObject* o, Vec3 to, float s) { return Position(o, TweenAxis::All, to, s, false); }
TweenHandle Tween::MoveX(GameObject* o, float x, float s) { return Position(o, TweenAxis::X, {x, 0, 0}, s, false); }
TweenHandle Tween::MoveY(GameObject* o, float y, float s) { return Position(o, TweenAxis::Y, {0, y, 0}, s, false); }
TweenHandle Tween::MoveZ(GameObject* o, float z, float s) { return Position(o, TweenAxis::Z, {0, 0, z}, s, false); }
TweenHandle Tween::MoveLocal(GameObject* o, Vec3 to, float s) { return Position(o, TweenAxis::All, to, s, true); }
TweenHandle Tween::MoveLocalX(GameObject* o, float x, float s) { return Position(o, TweenAxis::X, {x, 0, 0}, s, true); }
TweenHandle Tween::MoveLocalY(GameObject* o, float y, float s) { return Position(o, TweenAxis::Y, {0, y, 0}, s, true); }
TweenHandle Tween::MoveLocalZ(GameObject* o, float z, float s) { return Position(o, TweenAxis::Z, {0, 0, z}, s, true); }

TweenHandle Tween::Scale(GameObject* o, Vec3 to, float s) { return ScaleOn(o, TweenAxis::All, to, s); }
TweenHandle Tween::ScaleX(GameObject* o, float x, float s) { return ScaleOn(o, TweenAxis::X, {x, 0, 0}, s); }
TweenHandle Tween::ScaleY(GameObject* o, float y, float s) { return ScaleOn(o, TweenAxis::Y, {0, y, 0}, s); }
TweenHandle Tween::ScaleZ(GameObject* o, float z, float s) { return ScaleOn(o, TweenAxis::Z, {0, 0, z}, s); }

TweenHandle Tween::RotateZ(GameObject* o, float degrees, float s) { return Rotation(o, degrees, s, false); }
TweenHandle Tween::RotateLocalZ(GameObject* o, float degrees, float s) { return Rotation(o, degrees, s, true); }

TweenHandle Tween::Color(GameObject* o, ::Color to, float s) {
  TweenRequest q = Request(o, TweenProperty::Color, s);
  q.toColor = to;
  return Start(std::move(q));
}

// Filed under the same property as Color, so cancelling or counting TweenProperty::Color concerns
// fades too. Only the alpha of the target colour is filled in, which alphaOnly signals.
TweenHandle Tween::Alpha(GameObject* o, float alpha, float s) {
  TweenRequest q = Request(o, TweenProperty::Color, s);
  q.toColor.a = alpha;
  q.alphaOnly = true;
  return Start(std::move(q));
}

// Unlike the other tweens, the start value is given by the caller, as there is no object property
// to read it from.
TweenHandle Tween::Value(GameObject* owner, float from, float to, float s, std::function<void(float)> setter) {
  TweenRequest q = Request(owner, TweenProperty::Value, s);
  q.fromValue = from;
  q.toValue = to;
  q.setter = std::move(setter);
  return Start(std::move(q));
}

namespace {
// Null for a null object or when no module is found; the callers below then do nothing or count 0,
// so IsTweening is false.
TweenModule* ModuleOf(const GameObject* object) { return object ? object->world().FindModule<TweenModule>() : nullptr; }
}  // namespace

void Tween::Cancel(GameObject* object) {
  if (TweenModule* m = ModuleOf(object)) m->Cancel(object);
}
void Tween::Cancel(GameObject* object, TweenProperty property) {
  if (TweenModule* m = ModuleOf(object)) m->Cancel(object, property);
}
int Tween::Count(const GameObject* object) {
  const TweenModule* m = ModuleOf(object);
  return m ? m->Count(object) : 0;
}
int Tween::Count(const GameObject* object, TweenProperty property) {
  const TweenModule* m = ModuleOf(object);
  return m ? m->Count(object, property) : 0;
}
