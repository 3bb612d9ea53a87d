#pragma once
// One tween request: which property of which object moves towards what goal,
// and how (duration or speed, easing, delay, looping, clock, completion).
#include <functional>
#include <string>

#include "platform/engine/math.h"
#include "platform/tween/easing.h"

class GameObject;

// The properties a request can animate. One object runs at most one tween per
// property (value tweens: per value id), so a new request replaces the old one.
enum class TweenProperty { Position, Scale, Rotation, Color, Value };
enum class TweenAxis { All, X, Y, Z };
enum class LoopMode { None, Loop, PingPong };

using TweenId = unsigned long long;

struct TweenRequest {
  // What moves, how long and how; these are read every step, so they come first.
  GameObject* target = nullptr;       // the object animated; for value tweens, their owner
  TweenProperty property = TweenProperty::Position;
  TweenAxis axis = TweenAxis::All;    // position and scale: every axis, or just one
  bool local = false;                 // position and rotation: local rather than world space
  bool alphaOnly = false;             // colour: just the opacity
  bool ignoreTimeScale = false;       // runs on real time, also while the game is paused
  Vec3 to;                            // position or scale goal (one axis: that part of it); rotation: to.z degrees
  float duration = 1;                 // seconds
  float speed = 0;                    // > 0: units per second instead; duration = distance / speed when it starts
  Ease ease = Ease::OutExpo;
  float delay = 0;                    // seconds before it starts (and reads its start value)
  LoopMode loop = LoopMode::None;
  int loopCount = -1;                 // when looping: cycles (ping-pong: round trips); -1 forever

  Color toColor;                      // colour goal; alpha tweens read toColor.a
  float fromValue = 0, toValue = 0;   // value tweens run from fromValue to toValue through setter
  std::function<void(float)> setter;
  std::string valueId;                // value tweens of one owner with the same non-empty id replace each other

  // When it ends on its own (not when cancelled or replaced), after its final value.
  std::function<void()> onComplete;
  std::string onCompleteMethod;       // a reflected method of a behaviour on the target
};
