#include "procedure/framework/procedure_cues.h"

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

void ProcedureCues::PlayTrack(AudioSource* SoundController_Amb::*track) {
  SoundController_Amb* sc = SoundController_Amb::_SC;
  if (sc && sc->*track) (sc->*track)->Play();
}

Vec3 PointerWorldPoint() {
  Vec3 mouse = Input::mousePosition();
  Vec3 screen{mouse.x, mouse.y, 10};
  if (Camera* camera = Camera::main()) return camera->ScreenToWorldPoint(screen);
  return {};
}

void ShowSprite(SpriteRenderer* sprite) {
  if (!sprite) return;
  sprite->SetEnabled(true);
  Color c = sprite->GetColor();
  c.a = 1;
  sprite->SetColor(c);
}
