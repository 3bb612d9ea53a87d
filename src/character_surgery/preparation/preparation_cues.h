#pragma once
// What the preparation level's job behaviours share: the character sound
// player's cues, the hint that marks a target, fading a wiped picture, and
// finishing a tool.
#include "platform/engine/engine.h"
#include "shell/sound_controller.h"

class Image;

namespace PreparationCues {
// Runs cue on the character sound player, when there is one.
template <class F>
void Play(F&& cue) {
  if (SoundController* sc = SoundController::_SC) cue(*sc);
}

// Hides the image named "hint" under holder for good: its object goes too, so
// that the tool's next pick-up, which shows its hints again, leaves a treated
// target unmarked.
void HideTargetHint(Transform* holder);

// Lowers the picture's opacity by `by` (single precision, as stored) and
// returns the new opacity.
float LowerAlpha(Image* image, float by);

// The tool's last job is done: it goes home 0.5 s later and retires, and the
// next tool becomes usable at the same moment.
void FinishTool(GameObject* tool);

// Switches the object's box collider on or off.
void SetBoxCollider(GameObject* object, bool on);
}  // namespace PreparationCues
