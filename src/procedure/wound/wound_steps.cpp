/*
 * Starts the 0.1 second tweens for one tap on a wound and its clips, keeping no state of its own.
 * Targets are counted from the current scale and positions, and a null object is skipped.
 */
#include "procedure/wound/wound_steps.h"

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

void WoundSteps::Spread(GameObject* wound, GameObject* clipLeft, GameObject* clipRight, float step) {
  if (wound) Tween::ScaleX(wound, wound->transform()->localScale().x + step, 0.1f).Ease(Ease::OutBack);
  if (clipLeft)
    Tween::MoveLocalX(clipLeft, clipLeft->transform()->localPosition().x - step, 0.1f).Ease(Ease::Linear);
  if (clipRight)
    Tween::MoveLocalX(clipRight, clipRight->transform()->localPosition().x + step, 0.1f).Ease(Ease::Linear);
}
