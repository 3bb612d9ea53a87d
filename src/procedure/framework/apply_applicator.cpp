#include "procedure/framework/apply_applicator.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/bottom_tray.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/framework/tools_manager.h"
#include "shell/my_constants.h"

VT_REGISTER(ApplyApplicator)

void ApplyApplicator::Reflect(Reflector<ApplyApplicator>& r) {
  r.Field("totalCollisions", &ApplyApplicator::totalCollisions)
      .Field("collision_no", &ApplyApplicator::collision_no)
      .Field("Applicator", &ApplyApplicator::Applicator)
      .Field("MaskingObj", &ApplyApplicator::MaskingObj)
      .Field("hint", &ApplyApplicator::hint)
      .Field("mousePosition", &ApplyApplicator::mousePosition);
}

namespace {
// A new dab only once the tip has moved on from the last one: a tip held
// still would otherwise pile up a copy every physics step without end. The
// dabs are 0.8 units wide, so at this spacing the coat still looks solid.
constexpr float kDabSpacing = 0.1f;
}  // namespace

void ApplyApplicator::Update() {
  if (!MyConstants::IS_GAME_RUNNING || done_) return;
  ToolsManager* tools = ToolsManager::_instance;
  if (!tools || !tools->currTool || tools->currTool->name() != "Applicator") return;
  mousePosition = PointerWorldPoint();
  transform()->SetPosition({mousePosition.x, mousePosition.y, 10});
}

void ApplyApplicator::Dab(GameObject* area) {
  if (!MaskingObj) return;
  if (haveLastDab_ && Vec3::Distance(lastDab_, mousePosition) < kDabSpacing) return;
  GameObject* dab = gameObject()->world().Instantiate(*MaskingObj);
  dab->SetActive(true);
  if (auto* sprite = dab->GetComponent<SpriteRenderer>()) sprite->sortingOrder = -98;
  dab->transform()->SetParent(area->transform(), true);
  dab->transform()->SetPosition(mousePosition);
  lastDab_ = mousePosition;
  haveLastDab_ = true;
}

void ApplyApplicator::OnTriggerStay2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || done_ || !other || other->name() != "applicator") return;
  if (hint) hint->SetActive(false);
  Dab(other);
}

void ApplyApplicator::OnTriggerExit2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || done_ || !other || other->name() != "applicator") return;
  if (hint) hint->SetActive(true);
}

void ApplyApplicator::OnTriggerEnter2D(GameObject* other) {
  if (!MyConstants::IS_GAME_RUNNING || done_ || !other) return;
  if (other->CompareTag("ColliderTag")) {
    ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayCottonRub(); });
    if (auto* box = other->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (++collision_no == totalCollisions) {
      done_ = true;
      if (auto* box = Applicator ? Applicator->GetComponent<BoxCollider2D>() : nullptr) box->SetEnabled(false);
      if (BottomTray* tray = BottomTray::_instance) tray->TrayIn();
      if (ToolsManager* tools = ToolsManager::_instance) tools->UnselectTool();
      if (hint) hint->SetActive(false);
      Destroy(gameObject());
    }
  }
  if (other->name() == "applicator") ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayCottonRub(); });
}
