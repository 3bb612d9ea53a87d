/*
 * Fades one deposit by a repeating RemovePlaque, started by the first drag of a press. When the
 * deposit is gone it switches itself off, counts the gone deposits of its kind in the scene, and
 * calls AllGone if that makes the full number.
 */
#include "procedure/shared/laser_deposit.h"

#include <algorithm>

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/shared/scene_count.h"
#include "shell/my_constants.h"

VT_REGISTER(LaserDeposit)

void LaserDeposit::Reflect(Reflector<LaserDeposit>& r) {
  r.Field("totalCollisions", &LaserDeposit::totalCollisions)
      .Field("obj", &LaserDeposit::obj)
      .Field("obj_color", &LaserDeposit::obj_color)
      .Field("isDragging", &LaserDeposit::isDragging)
      .Method("RemovePlaque", &LaserDeposit::RemovePlaque);
}

namespace {
void StopLaser() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.StopLaserSound(); });
}
}  // namespace

void LaserDeposit::Start() {
  obj = GetComponent<SpriteRenderer>();
  if (obj) obj_color = obj->GetColor();
}

void LaserDeposit::OnMouseDown() {
  if (!MyConstants::IS_GAME_RUNNING || gone_) return;
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayLaserSound(); });
}

void LaserDeposit::OnMouseDrag() {
  if (!MyConstants::IS_GAME_RUNNING || gone_ || isDragging) return;
  isDragging = true;
  InvokeRepeating("RemovePlaque", 0.1f, 0.1f);
}

void LaserDeposit::OnMouseUp() {
  if (!MyConstants::IS_GAME_RUNNING) return;
  CancelInvoke("RemovePlaque");
  isDragging = false;
  StopLaser();
}

void LaserDeposit::RemovePlaque() {
  if (gone_) return;
  // Tenths added up in floats stop a hair above 0; the eleventh step clears it.
  if (obj_color.a > 1e-4f) {
    // The clamp keeps the last step from passing zero: 0.05 becomes 0, not -0.05.
    obj_color.a = std::max(0.0f, obj_color.a - 0.1f);
    if (obj) obj->SetColor(obj_color);
    // Removal waits for the next call, so a deposit at full opacity goes on the eleventh, about
    // 1.1 s after the drag began.
    return;
  }
  // Set before GoneCount is asked, so this deposit counts itself: with totalCollisions 3, the
  // third to go reads 3. The early return above keeps it from reporting twice.
  gone_ = true;
  if (auto* box = GetComponent<BoxCollider2D>()) box->SetEnabled(false);
  CancelInvoke("RemovePlaque");
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
  StopLaser();
  if (GoneCount() == totalCollisions) AllGone();
}

int LaserDeposit::GoneCount() const {
  return CountInScene<LaserDeposit>(*this, [](const LaserDeposit& d) { return d.gone(); });
}
