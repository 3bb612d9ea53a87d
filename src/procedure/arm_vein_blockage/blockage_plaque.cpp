#include "procedure/arm_vein_blockage/blockage_plaque.h"

#include "platform/physics/box_collider2d.h"
#include "platform/tween/tween.h"
#include "procedure/framework/procedure_cues.h"

VT_REGISTER(Blockage_Plaque)

void Blockage_Plaque::Reflect(Reflector<Blockage_Plaque>& r) {
  r.Field("plaque_1", &Blockage_Plaque::plaque_1)
      .Field("plaque_2", &Blockage_Plaque::plaque_2)
      .Method("Deflate", &Blockage_Plaque::Deflate);
}

void Blockage_Plaque::OnTapped(int) {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayBpCheck(); });
  Tween::ScaleY(gameObject(), transform()->localScale().y + 0.2f, 0.1f).Ease(Ease::OutBack);
  if (plaque_1) Tween::MoveLocalY(plaque_1, plaque_1->transform()->localPosition().y + 0.4f, 0.1f).Ease(Ease::Linear);
  if (plaque_2) Tween::MoveLocalY(plaque_2, plaque_2->transform()->localPosition().y - 0.35f, 0.1f).Ease(Ease::Linear);
}

void Blockage_Plaque::OnDone() {
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  // The balloon empties a second later (a delayed request would cut the last
  // tap's swelling short), then the tube carrying it slides out of the view.
  Invoke("Deflate", 1);
  if (GameObject* tube = gameObject()->parent())
    Tween::Move(tube, {-18, -9.61f, 0}, 1).Ease(Ease::Linear).Delay(1.5f);
}

void Blockage_Plaque::Deflate() { Tween::ScaleY(gameObject(), 0.5f, 1); }
