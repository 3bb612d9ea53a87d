/*
 * Runs the order of the popup: after a short wait the tool columns slide in and tool 0 is made
 * usable, and from then on the tools' own scripts call EnableTool with the next index. EnableTool
 * tags the tool at once, then a coroutine adds the sparkle and the pulse half a second later. One
 * sparkle and one finish effect are shared, moved under whichever object needs them.
 */
#include "character_surgery/valve_replacement/valve_tools.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/open_heart/hs_tray_tool.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

VT_REGISTER(VALVE_Tools)

void VALVE_Tools::Reflect(Reflector<VALVE_Tools>& r) {
  r.Field("tools", &VALVE_Tools::tools)
      .Field("FinishParticles", &VALVE_Tools::FinishParticles)
      .Field("ToolEnableParticle", &VALVE_Tools::ToolEnableParticle)
      .Field("hints", &VALVE_Tools::hints)
      .Field("leftTools", &VALVE_Tools::leftTools)
      .Field("rightTools", &VALVE_Tools::rightTools)
      .Field("tool", &VALVE_Tools::tool)
      .Method("BringTools", &VALVE_Tools::BringTools)
      .Method("EnableTool", &VALVE_Tools::EnableTool)
      .Method("ShowHint", &VALVE_Tools::ShowHint)
      .Method("DisbaleHint", &VALVE_Tools::DisbaleHint)
      .Method("PlayFinishParticles", &VALVE_Tools::PlayFinishParticles)
      .Method("ChangeScene", &VALVE_Tools::ChangeScene);
}

namespace {
// Activates the effect before playing it, since effects may be kept inactive in the scene; an
// object without a particle system is just shown.
void Play(GameObject* effect) {
  if (!effect) return;
  effect->SetActive(true);
  if (auto* ps = effect->GetComponent<ParticleSystem>()) ps->Play();
}
}  // namespace

void VALVE_Tools::Start() { Invoke("BringTools", 1.5f); }

void VALVE_Tools::BringTools() {
  // Only x changes: the left column stops at -500 and the right one at 500, each at its own
  // height.
  for (auto [column, x] : {std::pair{leftTools, -500.0f}, std::pair{rightTools, 500.0f}}) {
    if (!column) continue;
    const float y = column->transform()->localPosition().y;
    Tween::MoveLocal(column, {x, y, 0}, 0.3f).Local().Ease(Ease::OutBack);
  }
  EnableTool(0);
}

void VALVE_Tools::EnableTool(int tool_no) {
  // An index outside the list or an empty entry is ignored, and the tool enabled before stays the
  // current one.
  if (tool_no < 0 || tool_no >= static_cast<int>(tools.size()) || !tools[tool_no]) return;
  tool = tools[tool_no];
  tool->transform()->SetAsLastSibling();
  // The tag goes on before the routine's wait, so the player can take the tool before its pulse
  // begins.
  tool->SetTag("Move");
  StartCoroutine(EnableRoutine(tool));
}

// Works on its own argument rather than on the tool field, which may already name a later tool
// when the wait ends.
Routine VALVE_Tools::EnableRoutine(GameObject* enabled) {
  co_await WaitForSeconds(0.5f);
  if (ToolEnableParticle) {
    ToolEnableParticle->transform()->SetParent(enabled->transform(), false);
    ToolEnableParticle->transform()->SetLocalPosition({0, 0, -10});
    Play(ToolEnableParticle);
  }
  // A tool already picked up (or already at work) does not start pulsing in
  // the hand: the pulse would also keep it from counting on its target.
  auto* held = enabled->GetComponent<HS_TrayTool>();
  if (enabled->CompareTag("Move") && !(held && held->canDrag)) {
    const float s = enabled->transform()->localScale().x;
    Tween::Scale(enabled, {s + 0.1f, s + 0.1f, s + 0.1f}, 0.15f).Local().PingPong();
  }
  // The tool is already last within its column; this puts the column itself last among its
  // siblings too.
  if (Transform* parent = enabled->transform()->parent()) parent->SetAsLastSibling();
  if (Image* image = HS::ImageOf(enabled)) image->color = Color::white();
}

void VALVE_Tools::ShowHint(int i) {
  if (i >= 0 && i < static_cast<int>(hints.size()) && hints[i]) hints[i]->SetActive(true);
}

void VALVE_Tools::DisbaleHint(int i) {
  if (i >= 0 && i < static_cast<int>(hints.size()) && hints[i]) hints[i]->SetActive(false);
}

void VALVE_Tools::PlayFinishParticles(GameObject* collider) {
  if (!FinishParticles || !collider) return;
  FinishParticles->transform()->SetParent(collider->transform(), false);
  FinishParticles->transform()->SetLocalPosition(collider->transform()->localPosition());
  Play(FinishParticles);
}

void VALVE_Tools::ChangeScene() {
  // The closing coroutine is started on the popup manager, not on this director.
  if (HS_PopupManager* manager = HS_PopupManager::instance) manager->StartCoroutine("CloseHeartAorta");
}
