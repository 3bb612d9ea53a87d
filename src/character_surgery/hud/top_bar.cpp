/*
 * Counts a level's time down and ends it with a popup. StartTimer refills the count and starts a
 * repeating tick. RunTimer takes one second and one share of the bar per tick, and the tick after
 * zero shows the popup and stops the repeat.
 */
#include "character_surgery/hud/top_bar.h"

#include "character_surgery/hud/superhero_popup.h"
#include "platform/ui/image.h"

VT_REGISTER(TopBar)

void TopBar::Reflect(Reflector<TopBar>& r) {
  r.Field("totalTime", &TopBar::totalTime)
      .Field("timer", &TopBar::timer)
      .Field("fillDecrease", &TopBar::fillDecrease)
      .Field("timeBar", &TopBar::timeBar)
      .Field("runTimer", &TopBar::runTimer)
      .Method("StartTimer", &TopBar::StartTimer)
      .Method("RunTimer", &TopBar::RunTimer);
}

void TopBar::Start() { StartTimer(); }

void TopBar::StartTimer() {
  runTimer = true;
  timer = totalTime;
  // A budget of 0 s runs out on the first tick; the bar has nothing to lose.
  fillDecrease = totalTime > 0 ? 1.0f / static_cast<float>(totalTime) : 1.0f;
  // The first tick comes after 0.1 s: a budget of 120 reaches zero at 119.1 s, and the popup
  // follows at 120.1 s.
  InvokeRepeating("RunTimer", 0.1f, 1);
}

void TopBar::RunTimer() {
  if (!runTimer) return;
  if (timer > 0) {
    --timer;
    if (timeBar) timeBar->fillAmount -= fillDecrease;
    return;
  }
  if (Superhero_Popup* popup = Superhero_Popup::instance) {
    popup->sceneChange = "SelectionScreen";
    popup->ShowPopup("OUT OF TIME!\n\nTry Again");
  }
  runTimer = false;
  CancelInvoke();
}
