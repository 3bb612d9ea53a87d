#pragma once
// A deposit burnt away while the laser is held on it: pressing starts the
// laser's hum, dragging over the deposit fades it a tenth every 0.1 s, lifting
// the finger stops both (the deposit keeps the opacity it has reached). A gone
// deposit switches its box off and hides its first child (its hint).
//
// The deposits of one view count together: when the last of them is gone,
// AllGone runs on that one. The count is how many deposits of the scene are
// gone, read when one goes, so a deposit that starts late (a view shown after
// some were burnt) cannot wipe out the count the way a shared tally reset at
// every start would.
#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

class LaserDeposit : public Behaviour {
  VT_COMPONENT(LaserDeposit, Behaviour)

  int totalCollisions = 1;        // the deposits to burn
  SpriteRenderer* obj = nullptr;  // this deposit's picture
  Color obj_color;                // its colour; the alpha falls
  bool isDragging = false;

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  void RemovePlaque();
  bool gone() const { return gone_; }

  // How many deposits of this kind in the scene are gone.
  int GoneCount() const;

  static void Reflect(Reflector<LaserDeposit>& r);

 protected:
  LaserDeposit() = default;
  // Runs on the last deposit to go.
  virtual void AllGone() = 0;

 private:
  bool gone_ = false;
};
