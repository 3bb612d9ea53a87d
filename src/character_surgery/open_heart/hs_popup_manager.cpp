/*
 * Switches between the operation and the patient's popup, timing each change to the fade.
 * OpenPopup picks the routine by patient number, and the three opening routines share Open,
 * differing only in delay and popup. The closing routines differ more: for patients 1 and 2 the
 * heart is replaced and tool 5 enabled, while for patient 3 the hand tray is called instead.
 */
#include "character_surgery/open_heart/hs_popup_manager.h"

#include "character_surgery/open_heart/heart_animation.h"
#include "character_surgery/open_heart/hs_handtray.h"
#include "character_surgery/open_heart/hs_sew.h"
#include "character_surgery/open_heart/hs_tools.h"
#include "shell/fade.h"
#include "shell/my_constants.h"

VT_REGISTER(HS_PopupManager)

void HS_PopupManager::Reflect(Reflector<HS_PopupManager>& r) {
  r.Field("heartAngina_popup", &HS_PopupManager::heartAngina_popup)
      .Field("heartAorta_popup", &HS_PopupManager::heartAorta_popup)
      .Field("heartrepair", &HS_PopupManager::heartrepair)
      .Method("OpenPopup", &HS_PopupManager::OpenPopup)
      .Method("CloseAngina", &HS_PopupManager::CloseAngina)
      .Routine("OpenHeartBlock", &HS_PopupManager::OpenHeartBlock)
      .Routine("OpenHeartAorta", &HS_PopupManager::OpenHeartAorta)
      .Routine("OpenHeartRepair", &HS_PopupManager::OpenHeartRepair)
      .Routine("CloseHeartBlockPopup", &HS_PopupManager::CloseHeartBlockPopup)
      .Routine("CloseHeartAorta", &HS_PopupManager::CloseHeartAorta)
      .Routine("CloseHeartRepair", &HS_PopupManager::CloseHeartRepair);
}

void HS_PopupManager::Start() {
  _toolManager = FindObjectOfType<HS_Tools>(true);
  _sew = FindObjectOfType<HS_Sew>(true);
  _heart = FindObjectOfType<Heart_Animation>(true);
  _tray = FindObjectOfType<HS_Handtray>(true);
}

namespace {
void Cover() {
  if (Fade* fade = Fade::_instance) fade->FadeInFadeOut();
}
}  // namespace

void HS_PopupManager::OpenPopup() {
  // Patient 2, for example, waits 0.3 s, then 0.7 s under the fade, so the popup is on after 1 s;
  // patient 1 waits 2.7 s and patient 3 waits 1.7 s.
  switch (MyConstants::CHAR_NO) {
    case 1: StartCoroutine(OpenHeartBlock()); break;
    case 2: StartCoroutine(OpenHeartAorta()); break;
    case 3: StartCoroutine(OpenHeartRepair()); break;
    default: break;  // no patient of ours: nothing opens
  }
}

Routine HS_PopupManager::Open(float wait, GameObject* popup) {
  co_await WaitForSeconds(wait);
  Cover();
  // The popup switches on under the fade, once the screen is covered.
  co_await WaitForSeconds(0.7f);
  if (popup) popup->SetActive(true);
}

Routine HS_PopupManager::OpenHeartBlock() { co_await Open(2, heartAngina_popup); }
Routine HS_PopupManager::OpenHeartAorta() { co_await Open(0.3f, heartAorta_popup); }
Routine HS_PopupManager::OpenHeartRepair() { co_await Open(1, heartrepair); }

// A plain method as the way in; the routine runs on the manager, so it goes on after the popup is
// switched off.
void HS_PopupManager::CloseAngina() { StartCoroutine(CloseHeartBlockPopup()); }

// With a replaced heart there are no vessels left to sew, so both needles move on to the skin-cut
// hints together with the swap.
void HS_PopupManager::FreshHeartAfterPopup() {
  HS_Sew::SetTurnOfAll(1);
  if (_heart) _heart->ReplaceFreshHeart();
}

Routine HS_PopupManager::CloseHeartBlockPopup() {
  // The heart is swapped while the popup is still open, before the fade uncovers the operation.
  FreshHeartAfterPopup();
  Cover();
  co_await WaitForSeconds(0.7f);
  if (heartAngina_popup) heartAngina_popup->SetActive(false);
  co_await WaitForSeconds(1);
  if (_toolManager) _toolManager->EnableTool(5);
}

// Slower than the blockage popup: the heart is swapped after 1 s, the fade starts at 3 s, the
// popup goes off at 3.7 s and the tool comes at 4.7 s.
Routine HS_PopupManager::CloseHeartAorta() {
  co_await WaitForSeconds(1);
  FreshHeartAfterPopup();
  co_await WaitForSeconds(2);
  Cover();
  co_await WaitForSeconds(0.7f);
  if (heartAorta_popup) heartAorta_popup->SetActive(false);
  co_await WaitForSeconds(1);
  if (_toolManager) _toolManager->EnableTool(5);
}

// Leaves the heart and the needles' turn as they are, so the hints for sewing the vessels stay
// valid.
Routine HS_PopupManager::CloseHeartRepair() {
  Cover();
  co_await WaitForSeconds(0.7f);
  if (heartrepair) heartrepair->SetActive(false);
  if (_tray) _tray->StartCoroutine(_tray->BringTray(0.2f));
}
