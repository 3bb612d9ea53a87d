/*
 * Makes a tapped piece inert before OnTappedOnce runs the action of its kind. A hint that is
 * already set wins over the first child.
 */
#include "procedure/shared/one_tap_piece.h"

#include "platform/physics/box_collider2d.h"

VT_REGISTER(OneTapPiece)

void OneTapPiece::Reflect(Reflector<OneTapPiece>& r) { r.Field("hint", &OneTapPiece::hint); }

void OneTapPiece::Start() {
  if (!hint && transform()->childCount() > 0) hint = transform()->GetChild(0)->gameObject();
}

void OneTapPiece::OnTapped(int) {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (hint && !hint->destroyed()) hint->SetActive(false);
  OnTappedOnce();
}
