/*
 * Slides the tray between local x 500 and 0, with its collider switched on and its pictures hidden
 * as it comes in.
 */
#include "character_surgery/hud/hand_tray.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"

VT_REGISTER(HandTray)

void HandTray::Reflect(Reflector<HandTray>& r) {
  r.Method("TrayIn", &HandTray::TrayIn).Method("TrayOut", &HandTray::TrayOut);
}

void HandTray::TrayIn() {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
  Tween::MoveLocal(gameObject(), {0, 0, 0}, 0.5f).Ease(Ease::OutBack);
  // Checking childCount too lets a tray with fewer than two children pass.
  for (int i = 0; i < transform()->childCount() && i < 2; ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
}

void HandTray::TrayOut() { Tween::MoveLocal(gameObject(), {500, 0, 0}, 0.5f).Ease(Ease::InBack); }
