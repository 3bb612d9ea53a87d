#pragma once
// Small shared helpers of the procedure levels: the procedure sound player's
// cues (a scene without the player stays silent) and the pointer as a world
// point.
#include "platform/engine/engine.h"
#include "shell/sound_controller_amb.h"

class AudioSource;

namespace ProcedureCues {
// Runs cue on the procedure sound player, when there is one.
template <class F>
void Play(F&& cue) {
  if (SoundController_Amb* sc = SoundController_Amb::_SC) cue(*sc);
}
// Plays one of the player's tracks directly.
void PlayTrack(AudioSource* SoundController_Amb::*track);
}  // namespace ProcedureCues

// The world point under the pointer, at depth 10 in front of the main camera.
Vec3 PointerWorldPoint();

class SpriteRenderer;
// Shows a sprite kept hidden until now: switched on and fully opaque (a scene
// hides one either way).
void ShowSprite(SpriteRenderer* sprite);
