/*
 * Asks the consent question and keeps the answer in Store. Start stops time while "showConsent" is
 * still 0, Update opens the dialog once the services report consentAnswered, and a button method
 * closes it, writes "setConsent" and starts time again. The static questionOpen_ spans that whole
 * period for readers outside.
 */
#include "services/consent_script.h"

#include "platform/store/store.h"
#include "services/trivexa.h"

VT_REGISTER(ConsentScript)

// A new run of the app has asked nothing yet.
[[maybe_unused]] static const bool kResetWithTheWorld = World::ResetWithEachWorld([] { ConsentScript::ResetQuestion(); });

void ConsentScript::Reflect(Reflector<ConsentScript>& r) {
  r.Field("PrivacyPolicy", &ConsentScript::PrivacyPolicy)
      .Field("dialog", &ConsentScript::dialog)
      .Method("ShowConsentDialog", &ConsentScript::ShowConsentDialog)
      .Method("Yes", &ConsentScript::Yes)
      .Method("No", &ConsentScript::No)
      .Method("Decline", &ConsentScript::Decline)
      .Method("openPrivacyPolicy", &ConsentScript::openPrivacyPolicy);
}

void ConsentScript::Start() {
  Time::SetTimeScale(showConsent() ? 0.0f : 1.0f);
  if (Store::GetInt("Coming_From_OtherScene", 0) == 0) {
    if (dialog) dialog->SetActive(false);
    waitingToShow_ = showConsent();
    questionOpen_ = waitingToShow_;
    // Called directly, so the dialog can open within Start when nothing has to be waited for.
    Update();
  } else if (Store::GetInt("Coming_From_OtherScene", 0) == 1) {
    Store::SetInt("Coming_From_OtherScene", 0);
  }
}

void ConsentScript::Update() {
  if (!waitingToShow_) return;
  const Trivexa* services = Trivexa::Instance();
  // Without a services object there is no other form to wait for, and the dialog opens at once.
  if (services && !services->consentAnswered) return;
  waitingToShow_ = false;
  if (dialog) dialog->SetActive(true);
}

void ConsentScript::Answered() {
  // Left set, this would let the next Update open the dialog again after the answer.
  waitingToShow_ = false;
  questionOpen_ = false;
  if (dialog) dialog->SetActive(false);
}

// The services object goes only when the application quits.
void ConsentScript::OnDestroy() {
  // The flag is static and outlives the component; left true, it would report a question that no
  // dialog can answer.
  questionOpen_ = false;
  if (Store::GetInt("Coming_From_OtherScene", 0) == 1) Store::SetInt("Coming_From_OtherScene", 0);
}

void ConsentScript::ShowConsentDialog() {
  if (dialog) dialog->SetActive(true);
}

void ConsentScript::Yes() {
  Answered();
  Store::SetInt("showConsent", 1);
  Store::SetInt("setConsent", 1);
  Time::SetTimeScale(1);
}

void ConsentScript::No() {
  Answered();
  Store::SetInt("showConsent", 1);
  Store::SetInt("setConsent", 0);
  Time::SetTimeScale(1);
}

void ConsentScript::Decline() {
  // "showConsent" is not written here, unlike in Yes and No, so the next run asks again.
  Answered();
  Store::SetInt("setConsent", 0);
  Time::SetTimeScale(1);
}

void ConsentScript::openPrivacyPolicy() {
  // Answered is not called: the dialog and the time scale stay as they are until a button is
  // pressed.
  Store::SetInt("showConsent", 1);
  Application::OpenURL(PrivacyPolicy);
}

bool ConsentScript::getuserconsent() const { return Store::GetInt("setConsent", 0) != 0; }
bool ConsentScript::showConsent() const { return Store::GetInt("showConsent", 0) == 0; }
