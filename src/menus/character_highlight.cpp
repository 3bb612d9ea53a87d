/*
 * Polls the chosen patient number each frame and shows only the matching frame; patient 1 lights
 * frames[0], and 0 lights none.
 */
#include "menus/character_highlight.h"

#include "shell/my_constants.h"

VT_REGISTER(CharacterHighlight)

void CharacterHighlight::Reflect(Reflector<CharacterHighlight>& r) { r.Field("frames", &CharacterHighlight::frames); }

void CharacterHighlight::LateUpdate() {
  for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
    const bool chosen = MyConstants::CHAR_NO == i + 1;
    if (frames[i] && frames[i]->activeSelf() != chosen) frames[i]->SetActive(chosen);
  }
}
