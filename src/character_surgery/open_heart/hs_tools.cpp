/*
 * Directs the level: slides the slots in and out in three groups, makes a slot's tool usable on
 * request, and closes with the popup, the unlocked level and the ads. Start brings the first
 * group; the later ones wait for a call from elsewhere, as the retractor makes for the third.
 * tools and toolSeq run in parallel, so one index must mean the same slot in both.
 */
#include "character_surgery/open_heart/hs_tools.h"

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hud_link.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_components.h"
#include "platform/ui/image.h"
#include "services/advertisement_wrapper.h"
#include "shell/my_constants.h"
#include "shell/my_utils.h"

VT_REGISTER(HS_Tools)

void HS_Tools::Reflect(Reflector<HS_Tools>& r) {
  r.Field("tools", &HS_Tools::tools)
      .Field("toolSeq", &HS_Tools::toolSeq)
      .Field("ToolEnableParticle", &HS_Tools::ToolEnableParticle)
      .Field("FinishParticles", &HS_Tools::FinishParticles)
      .Field("GameplayEndParticles", &HS_Tools::GameplayEndParticles)
      .Method("EnableTool", &HS_Tools::EnableTool)
      .Method("ShowWellDonePopup", &HS_Tools::ShowWellDonePopup)
      .Routine("BringTools_1", &HS_Tools::BringTools_1)
      .Routine("BringTools_2", &HS_Tools::BringTools_2)
      .Routine("BringTools_3", &HS_Tools::BringTools_3)
      .Routine("Pop", &HS_Tools::Pop);
}

namespace {
void PlayParticles(GameObject* effect) {
  if (!effect) return;
  effect->SetActive(true);
  if (auto* ps = effect->GetComponent<ParticleSystem>()) ps->Play();
}
}  // namespace

void HS_Tools::Start() {
  HS::Cue([](SoundController& sc) { sc.PlayBgMusic(); });
  StartCoroutine(BringTools_1());
}

GameObject* HS_Tools::ToolOf(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(tools.size())) return nullptr;
  return HS::Child(tools[slot], 0);
}

void HS_Tools::MoveHolders(int first, int last, float x) {
  // Both ends are included, and a range past the end of the list is cut short. A missing holder or
  // slot is passed over, so the others still move.
  for (int i = first; i <= last && i < static_cast<int>(toolSeq.size()); ++i) {
    if (!toolSeq[i] || i >= static_cast<int>(tools.size()) || !tools[i]) continue;
    const float y = tools[i]->transform()->localPosition().y;
    Tween::MoveLocal(toolSeq[i], {x, y, 0}, 0.4f).Local().Ease(Ease::InOutBack);
  }
}

Routine HS_Tools::BringTools_1() {
  co_await WaitForSeconds(0.5f);
  MoveHolders(0, 7, 0);
  co_await WaitForSeconds(1);
  EnableTool(0);
}

Routine HS_Tools::BringTools_2() {
  // Slots 4 to 7 stay in reach, for the tongs in slot 8 call for slot 5 when they are done.
  MoveHolders(0, 3, -200);
  co_await WaitForSeconds(0.4f);
  MoveHolders(8, 10, 0);
  co_await WaitForSeconds(1);
  EnableTool(8);
}

Routine HS_Tools::BringTools_3() {
  MoveHolders(4, 7, 200);
  MoveHolders(8, 10, -200);
  co_await WaitForSeconds(0.4f);
  MoveHolders(11, 13, 0);
  co_await WaitForSeconds(1);
  EnableTool(11);
}

void HS_Tools::EnableTool(int tool_no) {
  if (tool_no < 0 || tool_no >= static_cast<int>(tools.size()) || !tools[tool_no]) return;
  GameObject* slot = tools[tool_no];
  if (ToolEnableParticle) ToolEnableParticle->transform()->SetAsLastSibling();
  slot->transform()->SetAsLastSibling();
  // The slot's holder too, so the lit tool draws above its neighbours.
  if (Transform* holder = slot->transform()->parent()) holder->SetAsLastSibling();

  if (GameObject* tool = ToolOf(tool_no)) {
    // Usable tests for Untagged, so this tag is what lets the tool be picked up.
    tool->SetTag("MoveToolTag");
    if (auto* pulse = tool->GetComponent<TweenScale>()) pulse->SetEnabled(true);
    if (Image* image = HS::ImageOf(tool)) image->color = Color::white();
  }
  if (ToolEnableParticle) {
    ToolEnableParticle->transform()->SetParent(slot->transform(), false);
    // Kept last so that the tool remains the slot's first child, where ToolOf looks for it.
    ToolEnableParticle->transform()->SetAsLastSibling();
    ToolEnableParticle->transform()->SetLocalPosition({0, 0, -10});
    PlayParticles(ToolEnableParticle);
  }
  // Slot 0 is opened by the level itself, before any work is done. Opening another slot gives
  // experience on each call, so a repeated call counts again.
  if (tool_no != 0) HudLink::IncreaseXP();
}

Routine HS_Tools::Pop(GameObject* tool) {
  if (!tool) co_return;
  // This is the scale to come back to, so a pop has to start while the tool is at rest; begun in
  // mid-growth, it would settle too large.
  const Vec3 s = tool->transform()->localScale();
  Tween::Scale(tool, {s.x + 0.2f, s.y + 0.2f, s.z + 2}, 0.15f).Local().Ease(Ease::Linear);
  co_await WaitForSeconds(0.16f);
  Tween::Scale(tool, s, 0.15f).Local().Ease(Ease::Linear);
}

// The one sparkle object moves from target to target. The sound plays even when that object or the
// collider is null.
void HS_Tools::PlayFinishParticles(GameObject* collider, float x, float y, float z) {
  if (FinishParticles && collider) {
    FinishParticles->transform()->SetParent(collider->transform(), false);
    FinishParticles->transform()->SetLocalPosition({x, y, z});
    PlayParticles(FinishParticles);
  }
  HS::Cue([](SoundController& sc) { sc.particlesEffect(); });
}

int HS_Tools::LevelUnlockedBy(int character) {
  switch (character) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    default: return 0;
  }
}

void HS_Tools::ShowWellDonePopup() {
  HS::Cue([](SoundController& sc) { sc.PlayGoodJobSound(); });
  if (GameplayEndParticles) GameplayEndParticles->SetActive(true);
  HudLink::ShowPopup("WELL DONE!\n\nOperation Successful");
  if (const int level = LevelUnlockedBy(MyConstants::CHAR_NO); level > 0) {
    // The stored level only climbs: character 1 with 0 stored is raised to 1 and then saves 3,
    // while a replay with 5 stored writes nothing.
    int stored = MyUtils::GetInt(MyConstants::LevelsUnlocked);
    if (stored < 1) stored = 1;  // a first run has level 1 open
    if (stored < level) MyUtils::SetInt(MyConstants::LevelsUnlocked, level);
  }
  StartCoroutine(WinAds());
}

Routine HS_Tools::WinAds() {
  co_await WaitForSecondsRealtime(0.5f);
  // The wrapper is looked up again after each wait, so no pointer to it is held across one.
  if (AdvertisementWrapper* ads = AdvertisementWrapper::instance)
    ads->ShowBigBanner(PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::BottomRight);
  co_await WaitForSecondsRealtime(0.5f);
  if (AdvertisementWrapper* ads = AdvertisementWrapper::instance) ads->ShowInterstitial();
}
