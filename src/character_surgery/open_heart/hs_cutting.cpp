/*
 * Swings two jaws by giving each its own ping-pong rotation, and keeps the running tweens in
 * references owned by the caller.
 */
#include "character_surgery/open_heart/hs_cutting.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween_components.h"

namespace {
TweenRotation* Swing(GameObject* jaw, float to) {
  if (!jaw) return nullptr;
  auto* t = jaw->AddComponent<TweenRotation>();
  t->from = {0, 0, 0};
  t->to = {0, 0, to};
  t->duration = 0.2f;
  t->style = TweenStyle::PingPong;
  t->SetEnabled(true);
  return t;
}

// Clearing the caller's pointer makes a second stop harmless.
void Remove(TweenRotation*& t) {
  if (!t) return;
  t->SetEnabled(false);
  if (GameObject* jaw = t->gameObject()) {
    jaw->transform()->SetLocalEulerAngles({0, 0, 0});
    World::Current().Destroy(t);
  }
  t = nullptr;
}
}  // namespace

namespace HS {
void StartSnipping(GameObject* a, GameObject* b, float angle, TweenRotation*& ta, TweenRotation*& tb) {
  // Stopping first keeps a repeated start from stacking two tweens on a jaw.
  StopSnipping(ta, tb);
  ta = Swing(a, -angle);
  tb = Swing(b, angle);
}

void StopSnipping(TweenRotation*& ta, TweenRotation*& tb) {
  Remove(ta);
  Remove(tb);
}
}  // namespace HS
