/*
 * Plays a tween that is set up as a component. factor_ is the position on the way from 0 to 1 and
 * direction_ the way it moves; Step advances it, and Sample eases it and hands it to the
 * subclass's Apply. Enabling registers the component with the TweenModule, which then calls Step
 * each frame, and disabling takes it out. Play sets the direction before it enables, so the tween
 * carries on from factor_.
 */
#include "platform/tween/ui_tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/tween/tween_module.h"

VT_REGISTER(UiTween)

namespace TweenStyles {
const char* Name(TweenStyle style) {
  switch (style) {
    case TweenStyle::Once: return "once";
    case TweenStyle::Loop: return "loop";
    case TweenStyle::PingPong: return "pingPong";
  }
  return "once";
}

// Ignores case, hyphens, underscores and spaces, so "Ping-Pong" and "ping_pong" both match. An
// unknown name leaves out untouched.
bool Find(const std::string& name, TweenStyle& out) {
  std::string lower;
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "once") out = TweenStyle::Once;
  else if (lower == "loop") out = TweenStyle::Loop;
  else if (lower == "pingpong") out = TweenStyle::PingPong;
  else return false;
  return true;
}
}  // namespace TweenStyles

void UiTween::Reflect(Reflector<UiTween>& r) {
  r.Field("duration", &UiTween::duration)
      .Field("delay", &UiTween::delay)
      .Field("style", &UiTween::style)
      .Field("easing", &UiTween::easing)
      .Field("ignoreTimeScale", &UiTween::ignoreTimeScale)
      .Field("onFinished", &UiTween::onFinished)
      // A tween the scene switches off waits until something plays it.
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Method("PlayForward", &UiTween::PlayForward)
      .Method("PlayReverse", &UiTween::PlayReverse)
      .Method("Toggle", &UiTween::Toggle)
      .Method("ResetToBeginning", &UiTween::ResetToBeginning);
}

// The play state is not copied: a copy of a half-played tween starts with factor_ at 0, facing
// forwards.
UiTween::UiTween(const UiTween& other)
    : Behaviour(other),
      duration(other.duration),
      delay(other.delay),
      style(other.style),
      easing(other.easing),
      ignoreTimeScale(other.ignoreTimeScale),
      onFinished(other.onFinished) {}

void UiTween::OnEnable() {
  gameObject()->world().Module<TweenModule>().Register(this);
  // Plain enabling restarts from the beginning; PlayForward / PlayReverse
  // enable it to carry on from where it is. The restart waits for the first
  // step so that a Play call right after enabling still decides the direction.
  if (!explicitPlay_) restartPending_ = true;
}

void UiTween::OnDisable() { gameObject()->world().Module<TweenModule>().Unregister(this); }
// May follow OnDisable; Unregister ignores a component it does not find.
void UiTween::OnDestroy() { gameObject()->world().Module<TweenModule>().Unregister(this); }

void UiTween::Play(bool forward) {
  direction_ = forward ? 1 : -1;
  open_ = forward;
  // Otherwise a restart still pending from plain enabling would turn the tween forwards from 0 at
  // the next step.
  restartPending_ = false;
  // The delay is loaded only when leaving from an end; a tween reversed at 0.4 gets no new wait.
  if ((forward && factor_ <= 0) || (!forward && factor_ >= 1)) delayLeft_ = delay;
  // Set just around SetEnabled, so that OnEnable does not ask for a restart.
  explicitPlay_ = true;
  SetEnabled(true);
  explicitPlay_ = false;
}

void UiTween::ResetToBeginning() {
  restartPending_ = false;
  // When the tween faces backwards, its beginning is 1.
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  delayLeft_ = delay;
  Sample(factor_);
}

void UiTween::Sample(float f) { Apply(Easing::Evaluate(easing, f)); }

namespace {
// Frame times add up to a hair under whole seconds.
constexpr float kSlack = 1e-5f;
}  // namespace

void UiTween::Step(float deltaTime, float unscaledDeltaTime) {
  float delta = ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  if (restartPending_) {
    restartPending_ = false;
    factor_ = 0;
    direction_ = 1;
    open_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= delta;
    if (delayLeft_ > kSlack) return;
    // The part of the frame beyond the delay is played: with 0.02 left and a frame of 0.05, 0.03
    // goes into the tween.
    delta = std::max(0.0f, -delayLeft_);
    delayLeft_ = 0;
  }
  const float step = duration > 0 ? delta / duration : 1.0f;
  factor_ += direction_ * step;
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      finished = direction_ > 0 ? factor_ >= 1 - kSlack : factor_ <= kSlack;
      // Snaps to the exact end, so the slack leaves no remainder in the final value.
      factor_ = finished ? (direction_ > 0 ? 1.0f : 0.0f) : std::clamp(factor_, 0.0f, 1.0f);
      break;
    case TweenStyle::Loop:
      // 1.25 wraps to 0.25 and, played backwards, -0.25 wraps to 0.75.
      factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      // Bounce off either end, however far a long frame carried it.
      while (factor_ > 1 || factor_ < 0) {
        // 1.3 turns back to 0.7. 2.5 goes to -0.5 and then 0.5, with the direction flipped twice.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
  }
  Sample(factor_);
  if (finished) Finished();
}

void UiTween::Finished() {
  // Switched off before the calls, so a callback that plays the tween again leaves it enabled.
  SetEnabled(false);
  if (!onFinished.empty()) gameObject()->SendMessage(onFinished);
  if (finishedCallback) finishedCallback();
}
