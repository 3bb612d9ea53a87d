/*
 * Fades the blood of the cut out and the soak of the gauze in, one step for each touch, until the
 * blood is gone. OnTriggerEnter2D works on the two colours that Start copied from the images; once
 * the blood's alpha reaches zero it locks the tool and starts BackRoutine, which flies the gauze
 * home and opens slot 4.
 */
#include "character_surgery/open_heart/hs_tissue.h"

#include "character_surgery/open_heart/hs_common.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(HS_Tissue)

void HS_Tissue::Reflect(Reflector<HS_Tissue>& r) {
  r.Field("blood_img", &HS_Tissue::blood_img)
      .Field("bloodytissue_img", &HS_Tissue::bloodytissue_img)
      .Field("blood_color", &HS_Tissue::blood_color)
      .Field("tissue_color", &HS_Tissue::tissue_color)
      .Field("wiped", &HS_Tissue::wiped)
      .Field("tissue_collider", &HS_Tissue::tissue_collider);
}

void HS_Tissue::Start() {
  HS_TrayTool::Start();
  if (blood_img) blood_color = blood_img->color;
  if (bloodytissue_img) {
    tissue_color = bloodytissue_img->color;
    // The alpha is zeroed before the image is enabled, so no soak shows before the first touch.
    tissue_color.a = 0;
    bloodytissue_img->color = tissue_color;
    bloodytissue_img->SetEnabled(true);
  }
}

void HS_Tissue::OnTriggerEnter2D(GameObject* other) {
  if (!Usable() || wiped || !other || other->name() != "knife_blood" || !blood_img) return;
  tissue_collider = other;
  if (blood_color.a <= 1) {
    HS::Cue([](SoundController& sc) { sc.PlayCottonBudrubbingSound(); });
    // From a full alpha of 1 the blood takes about 20 touches to reach 0.
    blood_color.a -= 0.05f;
    tissue_color.a += 0.05f;
    blood_img->color = blood_color;
    if (bloodytissue_img) bloodytissue_img->color = tissue_color;
  }
  if (blood_color.a <= 0) {
    wiped = true;
    ShowHints(false);
    gameObject()->SetTag("Untagged");
    Pop();
    Sparkle(other, {0, 0, -10});
    StartCoroutine(BackRoutine());
  }
}

Routine HS_Tissue::BackRoutine() {
  co_await WaitForSeconds(0.5f);
  Tween::MoveLocal(gameObject(), returnPosition, 0.5f);
  Invoke("ChangeImages", 0.25f);
  EnableSlot(4);
}
