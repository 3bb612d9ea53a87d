#pragma once
// The procedure sound player's cues, for the procedure levels' behaviours (a
// scene without the player stays silent).
#include "platform/engine/engine.h"
#include "shell/sound_controller_amb.h"
#include "surgery/pointer_stroke.h"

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
