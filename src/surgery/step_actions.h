#pragma once
// The small things a step's end does to the scene, as methods a scene's
// event bindings call with an object path: show or hide an object, switch
// its collider, show its hidden picture, retire or remove it, play a cue of
// the procedure sound player. One of these sits on each level (any object);
// the bindings name it as their target.
//
//   "onDone": [
//     {"target": "Steps", "method": "StepActions.Hide", "arg": "Sub0/Cut/CutHint"},
//     {"target": "Steps", "method": "StepActions.Cue", "arg": "PlayOnCollision"},
//     {"target": "HUD/Toolbar", "method": "ToolsManager.EnableTool", "delay": 2}
//   ]
#include <string>

#include "platform/engine/engine.h"

class StepActions : public Behaviour {
  VT_COMPONENT(StepActions, Behaviour)

  void Show(GameObject* object);
  void Hide(GameObject* object);
  void EnableCollider(GameObject* object);
  void DisableCollider(GameObject* object);
  // Switches its sprite (or image) on, fully opaque: a picture kept hidden until now.
  void ShowSprite(GameObject* object);
  void HideSprite(GameObject* object);
  // Tags it "Untagged": a piece or tool that no longer answers.
  void Untag(GameObject* object);
  void DestroyObject(GameObject* object);
  // A cue of the procedure sound player by its method name ("PlayOnCollision").
  void Cue(std::string cue);

  static void ShowSpriteOf(GameObject* object);

  static void Reflect(Reflector<StepActions>& r);
};
