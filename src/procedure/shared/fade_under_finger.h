#pragma once
// A piece that fades away while the finger is held and moved on it: plaque
// burnt by the laser, a stain wiped with gauze. From the first movement of a
// press its picture loses `step` of opacity every `interval` seconds; lifting
// the finger pauses it where it is, and the next press goes on from there.
// When nothing is left the piece goes inert, hides its hint, reports to its
// PieceCount (if any) and calls onDone.
//
// cue "laser": the procedure player's laser hums from the press until the
// finger lifts or the piece is gone. cue "rub": the rub cue plays while the
// finger moves (it does not restart while playing).
#include <string>

#include "platform/engine/engine.h"

class PieceCount;
class SpriteRenderer;

class FadeUnderFinger : public Behaviour {
  VT_COMPONENT(FadeUnderFinger, Behaviour)

  float step = 0.1f;                // opacity lost per interval
  float interval = 0.1f;            // seconds
  std::string cue = "laser";        // "laser" or "rub"
  bool hideHintWhileHeld = false;   // the hint hides under the finger and comes back on release
  GameObject* hint = nullptr;       // none: the piece's first child, taken when it starts
  PieceCount* counter = nullptr;    // where the piece reports when it is gone
  GameObject* whileFading = nullptr;  // shown while it fades (the laser's sparks), else hidden
  GameObject* heldLook = nullptr;     // shown at the finger while it fades (the laser pen), else hidden
  EventList onDone;

  SpriteRenderer* obj = nullptr;    // the picture that fades
  Color obj_color;                  // its colour as last applied
  bool isDragging = false;          // the fading runs in this press
  bool isDone = false;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void RemovePlaque();

  static void Reflect(Reflector<FadeUnderFinger>& r);

 protected:
  // Sets the defaults of a named kind of piece before the scene's values apply.
  FadeUnderFinger(float step, std::string cue, bool hideHintWhileHeld)
      : step(step), cue(std::move(cue)), hideHintWhileHeld(hideHintWhileHeld) {}

 public:
  FadeUnderFinger() = default;

 private:
  bool laser() const { return cue == "laser"; }
  void StopFading();
  void Finish();
  void ShowHint(bool on);
};
