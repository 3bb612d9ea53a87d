/*
 * Sets the retractor's drag options and shows its hint; the dragging is Draggable's.
 */
#include "procedure/framework/strecher.h"

#include "shell/my_constants.h"

VT_REGISTER(Strecher)

void Strecher::Reflect(Reflector<Strecher>& r) {
  r.Field("movingTool", &Strecher::carriedLook)
      .Field("hint", &Strecher::hint)
      .Field("returnPos", &Strecher::home)
      .Method("ShowHint", &Strecher::ShowHint);
}

Strecher::Strecher() {
  takeHomeAtStart = true;
  placeableWhileFlying = false;
  drawOnTop = false;  // its own sprite hides while the retractor picture is carried
}

void Strecher::ShowHint() {
  // SurgeryEnd clears IS_GAME_RUNNING, so a late call cannot raise the hint behind the result.
  if (MyConstants::IS_GAME_RUNNING && hint) hint->SetActive(true);
}
