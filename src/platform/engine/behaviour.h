#pragma once
// Game logic: a component the engine calls at fixed points of each frame and
// that owns its scheduled calls and routines.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/routine.h"

class Behaviour : public Component {
  VT_COMPONENT(Behaviour, Component)

  // The class whose empty hooks tell which ones a type overrides.
  using HookBase = Behaviour;

  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}

  // Called by the engine (see DESIGN.md, "One frame, in order").
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter2D(GameObject* other) {}
  virtual void OnTriggerStay2D(GameObject* other) {}
  virtual void OnTriggerExit2D(GameObject* other) {}
  // Pointer over this object's collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  // Pointer over this object's UI element.
  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  virtual void OnPointerClick(const PointerEventData& e) {}
  virtual void OnPointerEnter(const PointerEventData& e) {}
  virtual void OnPointerExit(const PointerEventData& e) {}
  virtual void OnBeginDrag(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnEndDrag(const PointerEventData& e) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}

  // Scheduled calls of reflected methods, on the game clock.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Routines. Starting runs the routine up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  RoutineId StartCoroutine(const std::string& name);
  RoutineId StartCoroutine(const std::string& name, const Value& arg);
  void StopCoroutine(RoutineId id);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();

  bool started() const { return started_; }

 private:
  friend class World;
  bool started_ = false;
  int slots_[4] = {-1, -1, -1, -1};  // index in each of the world's behaviour lists
};
