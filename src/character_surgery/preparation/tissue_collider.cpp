/*
 * Fades a blood spot a little on each touch and counts it once it is clear. A cleared spot loses
 * its collider, so it is not counted again, and only then do the progress bar and the finish test
 * follow.
 */
#include "character_surgery/preparation/tissue_collider.h"

#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/ui/image.h"

VT_REGISTER(TissueCollider)

void TissueCollider::Reflect(Reflector<TissueCollider>& r) {
  r.Field("blood", &TissueCollider::blood)
      .Field("bloodColor", &TissueCollider::bloodColor)
      .Field("collisionNo", &TissueCollider::collisionNo)
      .Field("totalCollision", &TissueCollider::totalCollision);
}

void TissueCollider::OnTriggerEnter2D(GameObject* other) {
  if (other->name() != "blood") return;
  using namespace PreparationCues;
  Play([](SoundController& sc) { sc.PlayCottonBudrubbingSound(); });
  blood = other->GetComponent<Image>();
  if (!blood) return;
  // A spot at 0.5 goes to 0.3, then 0.1, then below 0, so its third touch clears it.
  const float alpha = LowerAlpha(blood, 0.2f);
  bloodColor = blood->GetColor();
  if (alpha > 0) return;
  SetBoxCollider(other, false);
  HideTargetHint(other->transform()->parent());
  ++collisionNo;
  if (ToolBar* bar = ToolBar::instance) {
    // A total, not a step: with a fillAmt of 0.25, the third spot sets 0.75.
    bar->fillTo = bar->fillAmt * static_cast<float>(collisionNo);
    bar->StartCoroutine(bar->FillBar_E());
  }
  if (collisionNo == totalCollision) FinishTool(gameObject());
}
