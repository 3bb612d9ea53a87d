#include "shell/panel_animation.h"

#include "platform/tween/ui_tween.h"

VT_REGISTER(PanelAnimation)

void PanelAnimation::Reflect(Reflector<PanelAnimation>& r) {
  r.Field("popUps", &PanelAnimation::popUps)
      .Method("AnimatePanel", &PanelAnimation::AnimatePanel)
      .Method("ClosePanel", &PanelAnimation::ClosePanel);
}

// The parts wait closed, at the start of their animation, until the panel
// first opens.
void PanelAnimation::Awake() {
  for (UiTween* part : popUps)
    if (part && !part->isOpen()) {
      part->SetEnabled(false);
      part->Sample(0);
    }
}

void PanelAnimation::AnimatePanel() {
  for (UiTween* part : popUps)
    if (part && !part->isOpen()) part->Toggle();
}

void PanelAnimation::ClosePanel() {
  for (UiTween* part : popUps)
    if (part && part->isOpen()) part->Toggle();
}
