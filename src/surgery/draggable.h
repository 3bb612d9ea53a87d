#pragma once
// A piece the finger picks up, carries over the patient and lets go of: a
// tool picture of a tool box (user-interface drag events) or a loose sprite
// (pointer events on its collider); both come in through Grab, Carry and
// LetGo. While carried it follows the pointer at depth 10 and is drawn on
// top; let go anywhere but on a DropTarget that takes it, it flies home.
//
// It moves only while it is not tagged "Untagged" (the tag is the step's
// state), and, unless told otherwise, while the game runs.
#include "platform/engine/engine.h"

class DropTarget;

class Draggable : public Behaviour {
  VT_COMPONENT(Draggable, Behaviour)

  Vec3 home;                       // where it flies back to, in its parent's space
  bool takeHomeAtStart = false;    // home is where it lies when it starts
  float flightTime = 0.8f;         // the way home, seconds (easeOutBack)
  // ChangeImages runs this long after letting go; below 0: when it is home.
  float landAfter = 0.4f;
  bool drawOnTop = true;           // a sprite draws at carriedOrder while carried
  int carriedOrder = 10;
  int restingOrder = 0;            // its drawing order at rest, taken at each press
  bool needsGameRunning = true;    // holds still while IS_GAME_RUNNING is false
  bool placeableWhileFlying = true;// a target may take it on its way home
  GameObject* carriedLook = nullptr;  // shown while carried (its own picture hides); a docking target keeps it
  Transform* raise = nullptr;      // made the last of its siblings when picked up (a picture's group on the canvas)
  bool carried = false;
  EventList onGrab;                // picked up
  EventList onMiss;                // let go where nothing took it

  Draggable() = default;
  Draggable(const Draggable& other) = default;

  void Start() override;
  void OnMouseDown() override { Grab(); }
  void OnMouseDrag() override { Carry(); }
  void OnMouseUp() override { LetGo(); }
  void OnBeginDrag(const PointerEventData&) override { Grab(); }
  void OnDrag(const PointerEventData&) override { Carry(); }
  void OnEndDrag(const PointerEventData&) override { LetGo(); }

  void Grab();
  void Carry();
  void LetGo();
  // Back home from wherever it is, in flightTime.
  void FlyHome();
  // The same in `seconds`, ChangeImages `landAfter` seconds later (below 0: on arrival).
  void FlyHome(float seconds, float landAfter);
  bool flyingHome() const;
  // It answers the finger now.
  virtual bool Movable() const;
  // Restores the resting look (drawing order, own picture for carriedLook).
  virtual void ChangeImages();

  // A target took it. How the piece goes: "consume" (hidden, the target
  // draws it from now on), "snap" (stays on the target), "dock" (its carried
  // look stays with the target, the piece itself goes home at once, hidden).
  virtual void PlacedOn(DropTarget& target, const std::string& mode);

  static void Reflect(Reflector<Draggable>& r);

 protected:
  // What a kind of piece adds to being picked up and let go of.
  virtual bool CanGrab() const { return true; }
  virtual void OnGrabbed() {}
  virtual void OnLetGo() {}
  void ShowOwnPicture(bool on);
  void SetColliderEnabled(bool on);
};
