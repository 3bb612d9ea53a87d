#pragma once
// The open-heart levels' calls into the character-level HUD: the experience
// counter and the completion popup. Each does nothing in a scene without them.
#include <string>

namespace HudLink {
void IncreaseXP();
void ShowPopup(const std::string& message);
}  // namespace HudLink
