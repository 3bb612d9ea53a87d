#pragma once
// A tween set up in a scene: it animates one property of its own object
// between `from` and `to`. Enabling it plays it forwards from the start; a
// once-tween that reaches its end switches itself off and calls onFinished.
// PlayForward / PlayReverse carry on from where it stands, so Toggle opens
// and closes a panel part smoothly even halfway.
#include <functional>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/tween/tween_fields.h"

class UiTween : public Behaviour {
  VT_COMPONENT(UiTween, Behaviour)
  static constexpr bool kTakesPointer = false;  // it animates its picture; presses go to the parent

  float duration = 1;
  float delay = 0;
  TweenStyle style = TweenStyle::Once;
  Ease easing = Ease::Linear;
  bool ignoreTimeScale = false;
  std::string onFinished;                  // a method called on this object when a once-tween ends
  std::function<void()> finishedCallback;  // the same for code; not copied with the object

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Plays forwards when closed, backwards when open.
  void Toggle() { Play(!open_); }
  // Back to the start of the current direction, applied at once.
  void ResetToBeginning();
  // The last play went forwards (towards `to`).
  bool isOpen() const { return open_; }
  float factor() const { return factor_; }

  // The tween module calls this each frame while the component is enabled.
  void Step(float deltaTime, float unscaledDeltaTime);
  // Puts the property where the curve is at this point of the way (0..1).
  void Sample(float factor);

  static void Reflect(Reflector<UiTween>& r);

 protected:
  UiTween() = default;
  UiTween(const UiTween& other);
  // k is the eased progress: 0 at `from`, 1 at `to`, beyond for overshooting curves.
  virtual void Apply(float k) = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Play(bool forward);
  void Finished();

  float factor_ = 0;
  int direction_ = 1;
  float delayLeft_ = 0;
  bool open_ = false;
  bool restartPending_ = false;
  bool explicitPlay_ = false;
};
