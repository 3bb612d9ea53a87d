#include "character_surgery/hud/tool_bar.h"

#include "platform/animation/animation.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(ToolBar)

void ToolBar::Reflect(Reflector<ToolBar>& r) {
  r.Field("bar", &ToolBar::bar)
      .Field("arrow", &ToolBar::arrow)
      .Field("barAnim", &ToolBar::barAnim)
      .Field("fillAmt", &ToolBar::fillAmt)
      .Field("fillTo", &ToolBar::fillTo)
      .Field("arrowStartPos", &ToolBar::arrowStartPos)
      .Method("StartBar", &ToolBar::StartBar)
      .Method("FillBar", &ToolBar::FillBar)
      .Method("ResetBar", &ToolBar::ResetBar)
      .Method("DisableAnimatior", &ToolBar::DisableAnimatior)
      .Routine("FillBar_E", &ToolBar::FillBar_E);
}

void ToolBar::Start() {
  if (arrow) arrowStartPos = arrow->transform()->localPosition().y;
}

void ToolBar::StartBar(int totalCollisions) {
  // A tool without a count fills the whole bar with its one job.
  fillAmt = totalCollisions > 0 ? 1.0f / static_cast<float>(totalCollisions) : 1.0f;
}

void ToolBar::FillBar(int collisionNo) {
  fillTo = fillAmt * static_cast<float>(collisionNo);
  StartCoroutine(FillBar_E());
}

Routine ToolBar::FillBar_E() {
  const int steps = static_cast<int>(fillAmt / 0.01f);
  const float seconds = static_cast<float>(steps) * 0.05f;
  if (arrow) Tween::MoveLocalY(arrow, arrowStartPos + fillTo * (-2 * arrowStartPos), seconds).Ease(Ease::Linear);
  for (int i = 0; i < steps; ++i) {
    if (bar) bar->fillAmount += 0.01f;
    co_await WaitForSeconds(0.05f);
  }
  if (bar && bar->fillAmount < fillTo) bar->fillAmount = fillTo;
}

void ToolBar::ResetBar() {
  // The last contact's fill may still be running (3 contacts take 1.65 s, the
  // reset comes 1.3 s after the last one): it would top the bar up again
  // behind the clip, and its arrow glide would carry on to the top, leaving
  // the bar full for the next tool.
  StopAllCoroutines();
  if (arrow) Tween::Cancel(arrow, TweenProperty::Position);
  fillTo = 0;
  if (barAnim) barAnim->Play("ResetBar");
}

void ToolBar::DisableAnimatior() {
  if (barAnim) barAnim->SetEnabled(false);
}
