#pragma once
// A part of the engine that keeps per-world state (physics, tweens, drawing,
// input) and takes its turn at fixed points of the frame.
class Component;
class GameObject;

enum class FramePhase {
  Input,        // 1. input is read
  PhysicsStep,  // 2. after FixedUpdate, once per fixed step
  Pointer,      // 3. pointer events are dispatched
  Tweens,       // 6. tweens advance
  FrameEnd,     // 7. after LateUpdate: the store commits
  Render,       // 7. the frame is drawn
};

class WorldModule {
 public:
  virtual ~WorldModule() = default;
  virtual void OnPhase(FramePhase phase) {}
  // An object or component is being torn down: forget it.
  virtual void OnObjectDestroyed(GameObject* object) {}
  virtual void OnComponentDestroyed(Component* component) {}
};
