/*
 * Opens an artery's close-up on a tap and sends it away when its treatment ends. TapArtery slides
 * the chosen popup in and has the manager offer a tool half a second later. PopupBack slides it
 * out, asks for the whole popup to close if closesPopup is set, and fires onPopupBack in either
 * case. Once a tap is accepted opened_ stays set, so further taps on this instance are ignored.
 */
#include "character_surgery/heart_blockage/hb_artery.h"

#include "character_surgery/heart_blockage/hb_manager.h"
#include "character_surgery/open_heart/hs_common.h"
#include "character_surgery/open_heart/hs_popup_manager.h"
#include "platform/tween/tween.h"

VT_REGISTER(HB_Artery)

void HB_Artery::Reflect(Reflector<HB_Artery>& r) {
  r.Field("popups", &HB_Artery::popups)
      .Field("hints", &HB_Artery::hints)
      .Field("popup", &HB_Artery::popup)
      .Field("closesPopup", &HB_Artery::closesPopup)
      .Field("onPopupBack", &HB_Artery::onPopupBack)
      .Method("TapArtery", &HB_Artery::TapArtery)
      .Method("PopupBack", &HB_Artery::PopupBack);
}

void HB_Artery::Start() { _manager = FindObjectOfType<HB_Manager>(true); }

void HB_Artery::TapArtery(int index) {
  // One close-up is treated at a time; a second tap would offer a tool twice.
  if (opened_ || index < 0 || index >= static_cast<int>(popups.size()) || !popups[index]) return;
  opened_ = true;
  popup = popups[index];
  // hints may be shorter than popups or have empty entries; the close-up opens all the same.
  if (index < static_cast<int>(hints.size()) && hints[index]) hints[index]->SetActive(false);
  Tween::MoveLocal(popup, {0, 0, 0}, 0.4f).Local().Ease(Ease::OutBack);
  // The tool is offered just after the 0.4 second slide has ended.
  if (_manager) _manager->Invoke("EnableTool", 0.5f);
  if (GameObject* first = HS::Child(gameObject(), 0)) first->SetActive(false);
  HS::Cue([](SoundController& sc) { sc.PlayPopupWooshSound(); });
}

void HB_Artery::PopupBack() {
  // Before any accepted tap popup may be null; then only the slide is skipped.
  if (popup) Tween::MoveLocal(popup, {0, 1000, 0}, 0.4f).Local().Ease(Ease::InBack);
  if (closesPopup) {
    if (HS_PopupManager* manager = HS_PopupManager::instance) manager->StartCoroutine("CloseHeartBlockPopup");
  }
  onPopupBack.Invoke();
  HS::Cue([](SoundController& sc) { sc.PlayPopupWooshSound(); });
}
