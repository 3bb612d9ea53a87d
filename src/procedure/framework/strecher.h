#pragma once
// A retractor piece in the bottom tray, dragged by the finger into its place
// in the wound, where its retractor picture stays. Let go short of the
// place, it slides back to the tray.
#include "platform/engine/engine.h"

class Strecher : public Behaviour {
  VT_COMPONENT(Strecher, Behaviour)

  GameObject* movingTool = nullptr;  // the retractor shown while dragged; left in the wound
  GameObject* hint = nullptr;        // shown once the retractor is in place
  Vec3 returnPos;                    // its own local position, taken when it starts

  void Start() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(GameObject* other) override;

  void ChangeImages();
  void ShowHint();

  static void Reflect(Reflector<Strecher>& r);

 private:
  bool Movable() const;
  void ShowOwnSprite(bool on);
};
