/*
 * Passes each call on to the HUD object's static instance, looked up at that moment rather than
 * kept.
 */
#include "character_surgery/open_heart/hud_link.h"

#include "character_surgery/hud/superhero_popup.h"
#include "character_surgery/hud/xp.h"

namespace HudLink {
void IncreaseXP() {
  if (XP* xp = XP::instance) xp->IncreaseXP();
}
void ShowPopup(const std::string& message) {
  if (Superhero_Popup* popup = Superhero_Popup::instance) popup->ShowPopup(message);
}
}  // namespace HudLink
