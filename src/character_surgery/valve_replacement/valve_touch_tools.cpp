/*
 * Lets loose pieces follow the pointer and slide home on release, with the tag read anew at every
 * drag event, so tagging a piece "Untagged" freezes it at once. The second kind adds a picture
 * swap around the same movement.
 */
#include "character_surgery/valve_replacement/valve_touch_tools.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "surgery/pointer_stroke.h"

VT_REGISTER(VALVE_TouchTools1)
VT_REGISTER(VALVE_TouchTools2)

void VALVE_TouchTools1::Reflect(Reflector<VALVE_TouchTools1>& r) {
  r.Field("returnPosition", &VALVE_TouchTools1::returnPosition)
      .Field("GameManager", &VALVE_TouchTools1::GameManager)
      .Method("Drag", &VALVE_TouchTools1::Drag)
      .Method("EndDrag", &VALVE_TouchTools1::EndDrag);
}

void VALVE_TouchTools2::Reflect(Reflector<VALVE_TouchTools2>& r) {
  r.Method("BeginDrag", &VALVE_TouchTools2::BeginDrag).Method("SwapBack", &VALVE_TouchTools2::SwapBack);
}

void VALVE_TouchTools1::Drag() {
  if (!CompareTag("Untagged")) transform()->SetPosition(PointerWorldPoint());
}

void VALVE_TouchTools1::EndDrag() {
  if (!CompareTag("Untagged")) Tween::MoveLocal(gameObject(), returnPosition, 0.25f).Local();
}

// Exactly one of the two pictures is visible after each call.
void VALVE_TouchTools2::Held(bool held) {
  HS::ShowImage(gameObject(), !held);
  HS::ShowImage(HS::Child(gameObject(), 0), held);
}

void VALVE_TouchTools2::BeginDrag() {
  if (!CompareTag("Untagged")) Held(true);
}

void VALVE_TouchTools2::EndDrag() {
  if (CompareTag("Untagged")) return;
  VALVE_TouchTools1::EndDrag();
  // The slide home takes 0.25 s, so the piece's own picture returns just before it comes to rest.
  Invoke("SwapBack", 0.23f);
}

void VALVE_TouchTools2::SwapBack() { Held(false); }
