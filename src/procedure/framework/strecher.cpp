#include "procedure/framework/strecher.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/procedure_cues.h"
#include "shell/my_constants.h"

VT_REGISTER(Strecher)

void Strecher::Reflect(Reflector<Strecher>& r) {
  r.Field("movingTool", &Strecher::movingTool)
      .Field("hint", &Strecher::hint)
      .Field("returnPos", &Strecher::returnPos)
      .Method("ChangeImages", &Strecher::ChangeImages)
      .Method("ShowHint", &Strecher::ShowHint);
}

bool Strecher::Movable() const { return MyConstants::IS_GAME_RUNNING && !CompareTag("Untagged"); }

void Strecher::ShowOwnSprite(bool on) {
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(on);
}

void Strecher::Start() { returnPos = transform()->localPosition(); }

void Strecher::OnMouseDown() {
  if (!Movable()) return;
  if (movingTool) movingTool->SetActive(true);
  ShowOwnSprite(false);
}

void Strecher::OnMouseDrag() {
  if (Movable()) transform()->SetPosition(PointerWorldPoint());
}

void Strecher::OnMouseUp() {
  if (!Movable()) return;
  // distance / (distance / 0.8): the way back always takes 0.8 s.
  Tween::MoveLocal(gameObject(), returnPos, 0.8f).Ease(Ease::OutBack);
  Invoke("ChangeImages", 0.4f);
}

void Strecher::ChangeImages() {
  if (movingTool) movingTool->SetActive(false);
  ShowOwnSprite(true);
}

void Strecher::OnTriggerEnter2D(GameObject* other) {
  // A piece sliding back after a release is never placed on the way.
  if (!Movable() || !other || other->name() != "StrecherCollider" || Tween::IsTweening(gameObject())) return;
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayOnCollision(); });
  if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  gameObject()->SetTag("Untagged");
  if (movingTool) {
    movingTool->transform()->SetParent(other->transform(), true);
    Tween::MoveLocal(movingTool, {0, 0, 0}, 0.3f).Ease(Ease::Linear);
  }
  transform()->SetLocalPosition(returnPos);
  Invoke("ShowHint", 0.5f);
  if (BottomTray* tray = BottomTray::_instance) tray->TrayOut();
}

void Strecher::ShowHint() {
  if (MyConstants::IS_GAME_RUNNING && hint) hint->SetActive(true);
}
