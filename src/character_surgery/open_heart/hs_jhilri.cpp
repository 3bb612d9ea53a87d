/*
 * Plays four forceps stages, each with a left and a right side, from two tables keyed by target
 * name. HS_Jhilri docks the forceps on a touched target and arms the tip. A tap on the tip goes to
 * HS_JhilriAnimation, which finds the target through the forceps' parent, moves forceps and organ,
 * starts the return flight and calls Check. Once both sides of a stage are done, Check prepares
 * the next one and updates turn, which selects the hints.
 */
#include "character_surgery/open_heart/hs_jhilri.h"

#include <array>
#include <string_view>

#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "character_surgery/open_heart/hs_strecher.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "shell/my_constants.h"

VT_REGISTER(HS_Jhilri)
VT_REGISTER(HS_JhilriAnimation)

namespace {
struct Dock {
  std::string_view target;
  Vec3 at;
  float xScale;
};
// Where the forceps sit on each target, and whether they are mirrored: an xScale of -1 flips them.
// The sign for a side is reversed between taking out and putting back, as LungCollider_left has 1
// and LungBack_left has -1. A name added here needs a row in kLifts too, or the tap finds nothing
// to do.
constexpr std::array<Dock, 8> kDocks{{
    {"JhilriCollider_left", {-40, 140, 0}, 1},
    {"JhilriCollider_right", {40, 140, 0}, -1},
    {"LungCollider_left", {-48, 140, 0}, 1},
    {"LungCollider_right", {55, 140, 0}, -1},
    {"LungBack_left", {85, 140, 0}, -1},
    {"LungBack_right", {-85, 140, 0}, 1},
    {"JhilriBack_left", {100, 140, 0}, -1},
    {"JhilriBack_right", {-100, 140, 0}, 1},
}};

// What a tap on the docked tip does, by the target it sits on.
enum class Organ { MembraneLeft, MembraneRight, LungLeft, LungRight };
// The values run from 0 to 3, the same numbers HS_Jhilri::turn holds during these stages.
enum class Turn { MembraneOff, LungsOut, LungsBack, MembraneBack };
// Member pointers let a row name the flag to set and the object to sparkle on, so JhilriClick
// needs no branch for each target.
struct Lift {
  std::string_view target;
  bool HS_JhilriAnimation::*flag;
  Vec3 forcepsTo;
  Organ organ;
  Vec3 organTo;
  Turn check;
  GameObject* HS_JhilriAnimation::*sparkleOn;
  Vec3 sparkleAt;
};
// For LungCollider_right, the forceps docked at x 55 slide to 167, the right lung moves to (300,
// 50), lung_r is set and Check looks at the LungsOut pair.
const std::array<Lift, 8> kLifts{{
    {"JhilriCollider_left", &HS_JhilriAnimation::jhilri_l, {-230, 140, 0}, Organ::MembraneLeft, {-320, 0, 0},
     Turn::MembraneOff, &HS_JhilriAnimation::jhilri_coll, {-90, 0, -10}},
    {"JhilriCollider_right", &HS_JhilriAnimation::jhilri_r, {230, 140, 0}, Organ::MembraneRight, {320, 0, 0},
     Turn::MembraneOff, &HS_JhilriAnimation::jhilri_coll, {180, 0, -10}},
    {"LungCollider_right", &HS_JhilriAnimation::lung_r, {167, 140, 0}, Organ::LungRight, {300, 50, 0},
     Turn::LungsOut, &HS_JhilriAnimation::jhilri_coll, {180, 0, -10}},
    {"LungCollider_left", &HS_JhilriAnimation::lung_l, {-167, 140, 0}, Organ::LungLeft, {-300, 50, 0},
     Turn::LungsOut, &HS_JhilriAnimation::jhilri_coll, {-100, 0, -10}},
    {"LungBack_left", &HS_JhilriAnimation::lungback_l, {210, 140, 0}, Organ::LungLeft, {-180, 50, 0},
     Turn::LungsBack, &HS_JhilriAnimation::lungback_coll, {-65, -30, -10}},
    {"LungBack_right", &HS_JhilriAnimation::lungback_r, {-205, 140, 0}, Organ::LungRight, {180, 50, 0},
     Turn::LungsBack, &HS_JhilriAnimation::lungback_coll, {65, -30, -10}},
    {"JhilriBack_left", &HS_JhilriAnimation::jhilriback_l, {278, 140, 0}, Organ::MembraneLeft, {-120, 50, 0},
     Turn::MembraneBack, &HS_JhilriAnimation::jhilriback_coll, {-70, 0, -10}},
    {"JhilriBack_right", &HS_JhilriAnimation::jhilriback_r, {-278, 140, 0}, Organ::MembraneRight, {120, 50, 0},
     Turn::MembraneBack, &HS_JhilriAnimation::jhilriback_coll, {70, 0, -10}},
}};
}  // namespace

void HS_Jhilri::Reflect(Reflector<HS_Jhilri>& r) {
  r.Field("turn", &HS_Jhilri::turn)
      .Field("jhilriremove_hint_l", &HS_Jhilri::jhilriremove_hint_l)
      .Field("jhilriremove_hint_r", &HS_Jhilri::jhilriremove_hint_r)
      .Field("lungsremove_hint_l", &HS_Jhilri::lungsremove_hint_l)
      .Field("lungsremove_hint_r", &HS_Jhilri::lungsremove_hint_r)
      .Field("lungback_hint_l", &HS_Jhilri::lungback_hint_l)
      .Field("lungback_hint_r", &HS_Jhilri::lungback_hint_r)
      .Field("jhilriback_hint_l", &HS_Jhilri::jhilriback_hint_l)
      .Field("jhilriback_hint_r", &HS_Jhilri::jhilriback_hint_r)
      .Routine("JhilriBack", &HS_Jhilri::JhilriBack);
}

std::vector<GameObject*> HS_Jhilri::CurrentHints() const {
  switch (turn) {
    case 0: return {jhilriremove_hint_l, jhilriremove_hint_r};
    case 1: return {lungsremove_hint_l, lungsremove_hint_r};
    case 2: return {lungback_hint_l, lungback_hint_r};
    // Covers stage 3, the last value Check assigns.
    default: return {jhilriback_hint_l, jhilriback_hint_r};
  }
}

// Brings back the carried picture that docking hid.
void HS_Jhilri::OnChangeImages() {
  HS::ShowImage(moving_tool, true);
  HS::EnableCollider(gameObject(), true);
}

void HS_Jhilri::OnTriggerEnter2D(GameObject* other) {
  // Contacts during a running tween are dropped, so the forceps cannot dock while they are still
  // flying.
  if (!Usable() || !other || Tween::IsTweening(gameObject())) return;
  const Dock* dock = nullptr;
  for (const Dock& d : kDocks)
    if (other->name() == d.target) dock = &d;
  if (!dock) return;
  canBegin = false;
  canDrag = false;
  HS::EnableCollider(other, false);
  DockOn(other, dock->at, 0.1f);
  HS::ShowImage(moving_tool, false);
  // Arms the tap, since JhilriClick returns at once while the tip is Untagged.
  if (GameObject* tip = HS::Child(moving_tool, 0)) tip->SetTag("MoveToolTag");
  HS::ShowImage(HS::Child(other, 0), false);
  transform()->SetLocalScale({dock->xScale, 1, 1});
  Pop();
  HS::Cue([](SoundController& sc) { sc.PlayCollisionSound(); });
}

Routine HS_Jhilri::JhilriBack() {
  // Outlasts the 0.5 s lift that JhilriClick starts at the same moment, so the forceps finish
  // pulling before they leave the target. With the 0.25 s flight, EnableTool runs about 0.96 s
  // after the tap.
  co_await WaitForSeconds(0.7f);
  BackToSlot();
  Tween::MoveLocal(gameObject(), returnPosition, 0.25f);
  Invoke("ChangeImages", 0.25f);
  Invoke("EnableTool", 0.26f);
}

// --- the tip ------------------------------------------------------------------

void HS_JhilriAnimation::Reflect(Reflector<HS_JhilriAnimation>& r) {
  r.Field("tray_jhilri", &HS_JhilriAnimation::tray_jhilri)
      .Field("jhilri_left", &HS_JhilriAnimation::jhilri_left)
      .Field("jhilri_right", &HS_JhilriAnimation::jhilri_right)
      .Field("lung_left", &HS_JhilriAnimation::lung_left)
      .Field("lung_right", &HS_JhilriAnimation::lung_right)
      .Field("jhilri_coll", &HS_JhilriAnimation::jhilri_coll)
      .Field("lung_coll", &HS_JhilriAnimation::lung_coll)
      .Field("lungback_coll", &HS_JhilriAnimation::lungback_coll)
      .Field("jhilriback_coll", &HS_JhilriAnimation::jhilriback_coll)
      .Field("jhilri_l", &HS_JhilriAnimation::jhilri_l)
      .Field("jhilri_r", &HS_JhilriAnimation::jhilri_r)
      .Field("lung_l", &HS_JhilriAnimation::lung_l)
      .Field("lung_r", &HS_JhilriAnimation::lung_r)
      .Field("lungback_l", &HS_JhilriAnimation::lungback_l)
      .Field("lungback_r", &HS_JhilriAnimation::lungback_r)
      .Field("jhilriback_l", &HS_JhilriAnimation::jhilriback_l)
      .Field("jhilriback_r", &HS_JhilriAnimation::jhilriback_r)
      .Method("JhilriClick", &HS_JhilriAnimation::JhilriClick);
}

void HS_JhilriAnimation::Start() {
  if (!tray_jhilri) tray_jhilri = gameObject()->GetComponentInParent<HS_Jhilri>();
  _tray = FindObjectOfType<HS_Handtray>(true);
  _strecher = FindObjectOfType<HS_StrecherCollision>(true);
}

void HS_JhilriAnimation::OnPointerClick(const PointerEventData& e) {
  if (!e.dragging) JhilriClick();
}

void HS_JhilriAnimation::JhilriClick() {
  if (CompareTag("Untagged") || !tray_jhilri) return;
  GameObject* forceps = tray_jhilri->gameObject();
  // The parent's name is the key into kLifts, so a tap works only while the forceps still hang
  // under their target.
  parent = forceps->parent();
  if (!parent) return;
  const Lift* lift = nullptr;
  for (const Lift& l : kLifts)
    if (parent->name() == l.target) lift = &l;
  if (!lift) return;
  GameObject* organ = nullptr;
  switch (lift->organ) {
    case Organ::MembraneLeft: organ = jhilri_left; break;
    case Organ::MembraneRight: organ = jhilri_right; break;
    case Organ::LungLeft: organ = lung_left; break;
    case Organ::LungRight: organ = lung_right; break;
  }
  this->*(lift->flag) = true;
  Tween::MoveLocal(forceps, lift->forcepsTo, 0.5f);
  if (organ) Tween::MoveLocal(organ, lift->organTo, 0.5f);
  // This has to come before Check, which may set the tag to Untagged when a stage is complete. In
  // the other order the finished forceps would be tagged as movable again.
  forceps->SetTag("MoveToolTag");
  tray_jhilri->StartCoroutine(tray_jhilri->JhilriBack());
  Check(static_cast<int>(lift->check));
  if (HS_Tools* tools = HS::Director()) {
    const Vec3 at = lift->sparkleAt;
    tools->PlayFinishParticles(this->*(lift->sparkleOn), at.x, at.y, at.z);
  }
  HS::Cue([](SoundController& sc) { sc.PlayJhilriSound(); });
}

// Runs after each accepted tap, with the flag already set. The first tap of a pair finds its
// partner flag false and returns; the second goes on, in whichever order the sides were done. It
// uses tray_jhilri untested, relying on the check in JhilriClick.
void HS_JhilriAnimation::Check(int check) {
  HS_Tools* tools = HS::Director();
  GameObject* forceps = tray_jhilri->gameObject();
  switch (static_cast<Turn>(check)) {
    case Turn::MembraneOff:
      if (!(jhilri_l && jhilri_r)) return;
      if (lung_coll) lung_coll->SetActive(true);
      if (tools) tools->EnableTool(6);
      forceps->SetTag("Untagged");
      tray_jhilri->turn = 1;
      break;
    case Turn::LungsOut:
      if (!(lung_l && lung_r)) return;
      if (lungback_coll) lungback_coll->SetActive(true);
      // For characters 1 and 2 a popup opens at this point, and slot 7 is not enabled here.
      if (MyConstants::CHAR_NO == 1 || MyConstants::CHAR_NO == 2) {
        if (HS_PopupManager* popups = HS_PopupManager::instance) popups->OpenPopup();
      } else if (tools) {
        tools->EnableTool(7);
      }
      forceps->SetTag("Untagged");
      tray_jhilri->turn = 2;
      break;
    case Turn::LungsBack:
      if (!(lungback_l && lungback_r)) return;
      // No slot is enabled after this stage: the hand tray brings the rib cage, and the membrane
      // targets are made ready for the forceps' last turn.
      if (_tray) _tray->BringTrayWithSkeleton();
      if (jhilriback_coll) jhilriback_coll->SetActive(true);
      forceps->SetTag("Untagged");
      tray_jhilri->turn = 3;
      break;
    case Turn::MembraneBack:
      if (!(jhilriback_l && jhilriback_r)) return;
      // The last stage leaves turn at 3 and hands over to the retractor's closing routine.
      if (_strecher) _strecher->StartCoroutine(_strecher->CloseStrecher());
      forceps->SetTag("Untagged");
      break;
  }
}
