#pragma once
// Tweens as the game writes them:
//
//   Tween::Move(tool, home, 1.0f).Local().Ease(Ease::OutBack).OnComplete("ChangeImages");
//   Tween::Scale(tool, {1.1f, 1.1f, 1}, 0.15f).PingPong();   // the due tool's pulse
//   Tween::Alpha(medicine, 0, 3.5f).IgnoreTimeScale();
//   if (!Tween::IsTweening(tool)) ...
//
// A request starts in the tween step of the frame after its delay and reads its
// start value then, so the settings chained after it always apply. It belongs to
// its object: it dies with it, and a new request for the same property replaces it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/tween/tween_request.h"

class TweenModule;

// A started request, to adjust while it runs or to cancel it. Harmless once the
// tween is over.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenModule* module, TweenId id) : module_(module), id_(id) {}

  TweenHandle& Ease(::Ease ease);
  TweenHandle& Ease(std::string_view easeName);
  TweenHandle& Duration(float seconds);
  TweenHandle& Speed(float unitsPerSecond);
  TweenHandle& Delay(float seconds);
  TweenHandle& Local(bool local = true);
  TweenHandle& Loop(int cycles = -1);
  TweenHandle& PingPong(int roundTrips = -1);
  TweenHandle& Repeat(LoopMode mode, int cycles = -1);
  TweenHandle& IgnoreTimeScale(bool ignore = true);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnComplete(std::string method);
  TweenHandle& Id(std::string valueId);

  bool IsRunning() const;
  void Cancel();
  TweenId id() const { return id_; }
  // The live request, or null once it is over.
  TweenRequest* request() const;

 private:
  TweenModule* module_ = nullptr;
  TweenId id_ = 0;
};

struct Tween {
  static TweenHandle Start(TweenRequest request);

  // Position, in world space unless made Local().
  static TweenHandle Move(GameObject* object, Vec3 to, float seconds = 1);
  static TweenHandle MoveX(GameObject* object, float x, float seconds = 1);
  static TweenHandle MoveY(GameObject* object, float y, float seconds = 1);
  static TweenHandle MoveZ(GameObject* object, float z, float seconds = 1);
  static TweenHandle MoveLocal(GameObject* object, Vec3 to, float seconds = 1);
  static TweenHandle MoveLocalX(GameObject* object, float x, float seconds = 1);
  static TweenHandle MoveLocalY(GameObject* object, float y, float seconds = 1);
  static TweenHandle MoveLocalZ(GameObject* object, float z, float seconds = 1);
  // Local scale.
  static TweenHandle Scale(GameObject* object, Vec3 to, float seconds = 1);
  static TweenHandle ScaleX(GameObject* object, float x, float seconds = 1);
  static TweenHandle ScaleY(GameObject* object, float y, float seconds = 1);
  static TweenHandle ScaleZ(GameObject* object, float z, float seconds = 1);
  // Z rotation in degrees, the short way round; world unless Local().
  static TweenHandle RotateZ(GameObject* object, float degrees, float seconds = 1);
  static TweenHandle RotateLocalZ(GameObject* object, float degrees, float seconds = 1);
  // The colour of the object's picture, sprite or text.
  static TweenHandle Color(GameObject* object, ::Color to, float seconds = 1);
  static TweenHandle Alpha(GameObject* object, float alpha, float seconds = 1);
  // A plain number handed to setter each step, for as long as owner lives.
  static TweenHandle Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> setter);

  static void Cancel(GameObject* object);
  static void Cancel(GameObject* object, TweenProperty property);
  static int Count(const GameObject* object);
  static int Count(const GameObject* object, TweenProperty property);
  static bool IsTweening(const GameObject* object) { return Count(object) > 0; }
  static bool IsTweening(const GameObject* object, TweenProperty property) { return Count(object, property) > 0; }
};
