/*
 * Gives scene event bindings small actions on objects and sounds. Reflect publishes the methods by
 * name; a null object is ignored, and so is one without the collider or picture an action needs.
 * Cue instead goes through the sound player's own reflected methods.
 */
#include "surgery/step_actions.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "shell/sound_controller_amb.h"

VT_REGISTER(StepActions)

void StepActions::Reflect(Reflector<StepActions>& r) {
  r.Method("Show", &StepActions::Show)
      .Method("Hide", &StepActions::Hide)
      .Method("EnableCollider", &StepActions::EnableCollider)
      .Method("DisableCollider", &StepActions::DisableCollider)
      .Method("ShowSprite", &StepActions::ShowSprite)
      .Method("HideSprite", &StepActions::HideSprite)
      .Method("Untag", &StepActions::Untag)
      .Method("DestroyObject", &StepActions::DestroyObject)
      .Method("Cue", &StepActions::Cue);
}

namespace {
void SetCollider(GameObject* object, bool on) {
  if (auto* box = object ? object->GetComponent<BoxCollider2D>() : nullptr) box->SetEnabled(on);
}

// The sprite wins when an object has both, as in ShowSpriteOf and HideSprite, so enabling and
// colouring act on the same component.
ColorTarget* PictureOf(GameObject* object) {
  if (!object) return nullptr;
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) return sprite;
  return object->GetComponent<Image>();
}
}  // namespace

void StepActions::Show(GameObject* object) {
  if (object) object->SetActive(true);
}

void StepActions::Hide(GameObject* object) {
  if (object) object->SetActive(false);
}

void StepActions::EnableCollider(GameObject* object) { SetCollider(object, true); }
void StepActions::DisableCollider(GameObject* object) { SetCollider(object, false); }

// Static so that DropTarget can call it without a StepActions object; ShowSprite is the bindable
// form. It does not activate the object, so an inactive one needs SetActive as well.
void StepActions::ShowSpriteOf(GameObject* object) {
  if (!object) return;
  if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->SetEnabled(true);
  else if (auto* image = object->GetComponent<Image>()) image->SetEnabled(true);
  if (ColorTarget* picture = PictureOf(object)) {
    Color c = picture->GetColor();
    c.a = 1;
    picture->SetColor(c);
  }
}

void StepActions::ShowSprite(GameObject* object) { ShowSpriteOf(object); }

// Only the component goes off: alpha is untouched and the object stays active.
void StepActions::HideSprite(GameObject* object) {
  if (auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr) sprite->SetEnabled(false);
  else if (auto* image = object ? object->GetComponent<Image>() : nullptr) image->SetEnabled(false);
}

// Draggable::Movable refuses this tag, which stops both dragging and placing.
void StepActions::Untag(GameObject* object) {
  if (object) object->SetTag("Untagged");
}

void StepActions::DestroyObject(GameObject* object) {
  if (object) Destroy(object);
}

void StepActions::Cue(std::string cue) {
  SoundController_Amb* player = SoundController_Amb::_SC;
  if (!player) return;  // a scene without the player stays silent
  // The cue is found by its reflected name at run time, so a misspelt binding shows up as a log
  // entry when it fires, not at build time.
  if (const MethodInfo* m = player->Type().FindMethod(cue)) m->call(*player, Value());
  else Log::Error("StepActions: the procedure sound player has no cue \"" + cue + "\"");
}
