#include "procedure/framework/apply_applicator.h"

#include "platform/physics/box_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "procedure/framework/procedure_cues.h"
#include "procedure/framework/tools_manager.h"

VT_REGISTER(ApplyApplicator)

void ApplyApplicator::Reflect(Reflector<ApplyApplicator>& r) {
  r.Field("totalCollisions", &ApplyApplicator::total)
      .Field("collision_no", &ApplyApplicator::touched)
      .Field("tool", &ApplyApplicator::tool)
      .Field("area", &ApplyApplicator::area)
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

void PlayRub() {
  ProcedureCues::Play([](SoundController_Amb& sc) { sc.PlayCottonRub(); });
}
}  // namespace

void ApplyApplicator::Update() {
  if (!Running()) return;
  ToolsManager* tools = ToolsManager::_instance;
  if (!tools || !tools->currTool || tools->currTool != tool) return;
  mousePosition = PointerWorldPoint();
  transform()->SetPosition({mousePosition.x, mousePosition.y, 10});
}

void ApplyApplicator::Dab() {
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
  if (!Running() || !other || other != area) return;
  if (hint) hint->SetActive(false);
  Dab();
}

void ApplyApplicator::OnTriggerExit2D(GameObject* other) {
  if (!Running() || !other || other != area) return;
  if (hint) hint->SetActive(true);
}

void ApplyApplicator::OnTriggerEnter2D(GameObject* other) {
  if (!Running() || !other) return;
  ContactProgress::OnTriggerEnter2D(other);
  if (other == area) PlayRub();
}

void ApplyApplicator::OnTouched(GameObject*) { PlayRub(); }

void ApplyApplicator::OnDone() {
  // The coat is on: the area and the tip have done their job.
  if (auto* box = Applicator ? Applicator->GetComponent<BoxCollider2D>() : nullptr) box->SetEnabled(false);
  if (hint) hint->SetActive(false);
  Destroy(gameObject());
}
