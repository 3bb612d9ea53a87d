/*
 * Shows a closing message once and then leaves for the scene named in sceneChange. ShowPopup dims
 * the screen and scales the panel up; Cancel hides the banners and starts Cancel_E, which shrinks
 * the panel, starts the fade and loads the scene. sceneChange is read only at that last step, so
 * it must be set by then.
 */
#include "character_surgery/hud/superhero_popup.h"

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/ad_requests.h"
#include "shell/fade.h"
#include "shell/sound_controller.h"

VT_REGISTER(Superhero_Popup)

void Superhero_Popup::Reflect(Reflector<Superhero_Popup>& r) {
  r.Field("BG", &Superhero_Popup::BG)
      .Field("popup", &Superhero_Popup::popup)
      .Field("popupText", &Superhero_Popup::popupText)
      .Field("sceneChange", &Superhero_Popup::sceneChange)
      .Field("popupShown", &Superhero_Popup::popupShown)
      .Method("ShowPopup", &Superhero_Popup::ShowPopup)
      .Method("SetSceneString", &Superhero_Popup::SetSceneString)
      .Method("Cancel", &Superhero_Popup::Cancel)
      .Routine("Cancel_E", &Superhero_Popup::Cancel_E);
}

void Superhero_Popup::Start() {
  if (!BG) return;
  Color c = BG->GetColor();
  // The layer starts fully clear, so ShowPopup has something to fade from on its way to 0.7.
  c.a = 0;
  BG->SetColor(c);
}

void Superhero_Popup::ShowPopup(std::string txt) {
  if (popupShown) return;
  popupShown = true;
  if (popupText) popupText->text = txt;
  if (BG) {
    BG->gameObject()->SetActive(true);
    BG->SetEnabled(true);
    Tween::Alpha(BG->gameObject(), 0.7f, 0.4f);
  }
  if (popup) Tween::Scale(popup, {1, 1, 1}, 0.5f).Ease(Ease::OutBack);
}

void Superhero_Popup::SetSceneString(std::string scene) { sceneChange = std::move(scene); }

void Superhero_Popup::Cancel() {
  // A second press while the panel closes would load the next scene twice.
  if (leaving_) return;
  leaving_ = true;
  AdRequests::HideAllBanner();
  StartCoroutine(Cancel_E());
}

Routine Superhero_Popup::Cancel_E() {
  if (SoundController* sc = SoundController::_SC) sc->SimpleButtonTapSound();
  if (popup) Tween::Scale(popup, {0, 0, 0}, 0.5f).Ease(Ease::InBack);
  co_await WaitForSeconds(0.5f);
  if (Fade* fade = Fade::_instance) fade->FadeInFadeOut();
  // With the 0.5 s for the panel, the load comes 1.2 s after the press, giving the fade 0.7 s to
  // cover the screen first.
  co_await WaitForSeconds(0.7f);
  SceneManager::LoadScene(sceneChange);
}
