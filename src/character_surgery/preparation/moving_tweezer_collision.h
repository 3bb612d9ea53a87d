#pragma once
// The tweezer's carrying tip: touching the hand tray it lets the splinter go
// into the tray, the tray slides away and the progress bar moves on.
#include "platform/engine/engine.h"

class MoveTool;
class ScrollRect;

class MovingTweezerCollision : public Behaviour {
  VT_COMPONENT(MovingTweezerCollision, Behaviour)

  Transform* tweezerObjects = nullptr;  // the held glass and nail, children 0 and 1
  GameObject* tweezerFront = nullptr;
  GameObject* tweezerBack = nullptr;
  int collisionNo = 0;
  int totalCollisions = 0;
  ScrollRect* myScroll = nullptr;

  void OnTriggerEnter2D(GameObject* other) override;
  // While carried only the tip's pictures show, so a finger that takes the
  // tweezer up again presses the tip: the drag is the tweezer's.
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  static void Reflect(Reflector<MovingTweezerCollision>& r);

 private:
  MoveTool* Tweezer() const;
};
