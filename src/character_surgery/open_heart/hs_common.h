#pragma once
// Small helpers shared by the open-heart tools: the character sound player's
// cues (a scene without the player stays silent) and switching a picture or a collider of an object on or off.
#include "platform/engine/engine.h"
#include "shell/sound_controller.h"

class Image;
class HS_Tools;

namespace HS {
// Runs cue on the character sound player, when there is one.
template <class F>
void Cue(F&& cue) {
  if (SoundController* sc = SoundController::_SC) cue(*sc);
}

Image* ImageOf(GameObject* object);
void ShowImage(GameObject* object, bool on);
void EnableCollider(GameObject* object, bool on);
// The object's first (or second) child, or null.
GameObject* Child(GameObject* object, int index);

// The director of the scene, found once per scene.
HS_Tools* Director();
}  // namespace HS
