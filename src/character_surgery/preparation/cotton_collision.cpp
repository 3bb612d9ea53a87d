/*
 * Fades a gel and the cut that goes with it on each touch and reports cleared gels to the tool
 * bar; the last one ends the tool. The cut is found through the gel's parent, whose first child it
 * must be.
 */
#include "character_surgery/preparation/cotton_collision.h"

#include "character_surgery/hud/tool_bar.h"
#include "character_surgery/preparation/preparation_cues.h"
#include "platform/ui/image.h"

VT_REGISTER(CottonCollision)

void CottonCollision::Reflect(Reflector<CottonCollision>& r) {
  r.Field("gel", &CottonCollision::gel)
      .Field("cut", &CottonCollision::cut)
      .Field("gelColor", &CottonCollision::gelColor)
      .Field("cutColor", &CottonCollision::cutColor)
      .Field("collisionNo", &CottonCollision::collisionNo)
      .Field("totalCollision", &CottonCollision::totalCollision);
}

void CottonCollision::OnTriggerEnter2D(GameObject* other) {
  if (other->name() != "gel") return;
  using namespace PreparationCues;
  Play([](SoundController& sc) { sc.PlayCottonBudrubbingSound(); });
  Transform* holder = other->transform()->parent();
  gel = other->GetComponent<Image>();
  cut = holder && holder->childCount() > 0 ? holder->GetChild(0)->gameObject()->GetComponent<Image>() : nullptr;
  // A gel that starts opaque is clear after about five touches.
  const float alpha = LowerAlpha(gel, 0.2f);
  LowerAlpha(cut, 0.2f);
  if (gel) gelColor = gel->GetColor();
  if (cut) cutColor = cut->GetColor();
  if (!gel || alpha > 0) return;
  // A cleared gel loses its collider, so it can't be counted twice.
  SetBoxCollider(other, false);
  ++collisionNo;
  if (ToolBar* bar = ToolBar::instance) bar->FillBar(collisionNo);
  HideTargetHint(holder ? holder->parent() : nullptr);
  if (collisionNo == totalCollision) FinishTool(gameObject());
}
