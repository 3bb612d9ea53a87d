/*
 * Plays one chosen track of the procedure sound player, if both exist.
 */
#include "procedure/framework/procedure_cues.h"

#include "platform/audio/audio_source.h"

void ProcedureCues::PlayTrack(AudioSource* SoundController_Amb::*track) {
  SoundController_Amb* sc = SoundController_Amb::_SC;
  if (sc && sc->*track) (sc->*track)->Play();
}
