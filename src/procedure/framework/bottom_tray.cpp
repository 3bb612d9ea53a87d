/*
 * Slides the tray by tweening its local height and switches its children on one after another.
 * Each TrayIn also advances item_no, so calling it twice skips a piece. TrayOut leaves the shown
 * piece and the count alone.
 */
#include "procedure/framework/bottom_tray.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "shell/my_set_anchor.h"

VT_REGISTER(BottomTray)

void BottomTray::Reflect(Reflector<BottomTray>& r) {
  r.Field("item_no", &BottomTray::item_no)
      .Method("TrayIn", &BottomTray::TrayIn)
      .Method("TrayOut", &BottomTray::TrayOut)
      .Method("EnableTrayCollider", &BottomTray::EnableTrayCollider)
      .Method("EnableItem", &BottomTray::EnableItem);
}

void BottomTray::TrayIn() {
  // The screen may have changed shape since the tray was pinned to its corner.
  if (GameObject* holder = gameObject()->parent())
    if (auto* anchor = holder->GetComponent<MySetAnchor>()) anchor->SetAnchorMethod();
  EnableItem();
  Tween::MoveLocalY(gameObject(), 0, 0.8f).Ease(Ease::OutBack);
}

void BottomTray::TrayOut() { Tween::MoveLocalY(gameObject(), -3.5f, 0.8f).Ease(Ease::InBack); }

void BottomTray::EnableTrayCollider() {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
}

// With item_no at 2, child 1 goes off, child 2 comes on and item_no becomes 3. Once item_no equals
// the child count, the last piece is hidden and none replaces it.
void BottomTray::EnableItem() {
  const int count = transform()->childCount();
  if (item_no > 0 && item_no - 1 < count) transform()->GetChild(item_no - 1)->gameObject()->SetActive(false);
  if (item_no >= 0 && item_no < count) transform()->GetChild(item_no)->gameObject()->SetActive(true);
  ++item_no;
}
