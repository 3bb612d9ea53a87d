#pragma once
// The running tweens of one world: requests and the UI tween components,
// advanced together in the frame's tween step.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/world_module.h"
#include "platform/tween/tween_request.h"

class ColorTarget;
class Component;
class Transform;
class UiTween;
class World;

// The colour an object shows (its picture, sprite or text), or null.
ColorTarget* ColorTargetOf(const GameObject* object, Component** component = nullptr);

class TweenModule : public WorldModule {
 public:
  explicit TweenModule(World& world) : world_(world) {}

  TweenId Start(TweenRequest request);
  // The live request of that id, or null once it ended, was cancelled or replaced.
  TweenRequest* Find(TweenId id);
  bool IsRunning(TweenId id) const;
  void Cancel(TweenId id);
  void Cancel(const GameObject* target);
  void Cancel(const GameObject* target, TweenProperty property);
  int Count(const GameObject* target) const;
  int Count(const GameObject* target, TweenProperty property) const;
  int runningCount() const { return live_; }
  // A value id given after the start: the new id replaces the running tween that had it.
  void ClaimValueId(TweenId id);

  // UI tween components step here while they are enabled.
  void Register(UiTween* tween);
  void Unregister(UiTween* tween);

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(GameObject* object) override;
  void OnComponentDestroyed(Component* component) override;

 private:
  // What a running tween keeps that its step does not read each frame.
  struct Detail {
    TweenRequest request;
    ColorTarget* color = nullptr;
    Component* colorComponent = nullptr;
    ::Color fromColor;
  };
  // The step a tween takes: the general one, or one of the two commonest,
  // alive, started and synced, on every axis and on the game clock.
  enum class StepKind : unsigned char { General, LocalMove, Scale };
  // A running tween as its step reads it, kept small so the step walks one
  // tight list. The request's step settings are copied here before its first
  // step and again after the request was handed out to be changed (Find).
  struct Running {
    double elapsed = 0;        // seconds since the request (the delay first), then into the tween
    double perSecond = 0;      // 1 / duration: legs of the way per second
    double totalLegs = 1;      // legs before it ends; infinity for an endless loop
    Transform* transform = nullptr;
    Vec3 from;                 // position, scale; rotation in from.z
    Vec3 to;
    float duration = 0;        // resolved when it starts
    Ease ease = Ease::Linear;
    TweenProperty property = TweenProperty::Position;
    TweenAxis axis = TweenAxis::All;
    bool alive = true;
    bool started = false;
    bool synced = false;       // the settings below match the request
    bool local = false;
    bool ignoreTimeScale = false;
    bool pingPong = false;
    bool forgetsCycles = false;  // endless: finished cycles leave the clock
    StepKind kind = StepKind::General;
    TweenId id = 0;
    std::unique_ptr<Detail> detail;
    TweenRequest& request() const { return detail->request; }
  };

  Running* FindRunning(TweenId id);
  const Running* FindRunning(TweenId id) const;
  void Kill(Running& r);
  void KillMatching(const GameObject* target, TweenProperty property, const std::string* valueId, TweenId except);
  static void Sync(Running& r);
  static void Classify(Running& r);  // sets kind
  bool Begin(Running& r);
  template <StepKind kKind> bool Advance(Running& r, float delta);  // true when it has just ended
  template <StepKind kKind> void Apply(Running& r, float k);
  void Finish(size_t index);
  void StepComponents(float delta, float unscaledDelta);
  template <class F> void ForEachRunning(F&& f);

  World& world_;
  // In start order, so ids ascend. Tweens started while the list is being
  // stepped wait in arriving_, so that a setter or completion that starts
  // tweens never moves the one that is running it.
  std::vector<Running> tweens_;
  std::vector<Running> arriving_;
  bool stepping_ = false;
  std::unordered_map<const GameObject*, int> perObject_;
  int live_ = 0;
  int liveColor_ = 0;
  TweenId nextId_ = 1;
  std::vector<UiTween*> components_;
  bool componentsDirty_ = false;
};
