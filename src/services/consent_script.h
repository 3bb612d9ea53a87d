#pragma once
// The game's own privacy consent dialog. While it is due at start the game
// stands still; an answer (or opening the policy) settles it for good, a
// decline only for this run. It waits for the consent service's own form to be
// over, so that a first run asks one question at a time.
#include <string>

#include "platform/engine/engine.h"

class ConsentScript : public Behaviour {
  VT_COMPONENT(ConsentScript, Behaviour)

  std::string PrivacyPolicy;  // the privacy-policy page (deployment setting)
  GameObject* dialog = nullptr;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowConsentDialog();
  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();
  bool getuserconsent() const;
  bool showConsent() const;

  // The question is open (due and not yet answered in this run): the splash
  // and its app-open ad wait for the answer.
  static bool QuestionOpen() { return questionOpen_; }
  static void ResetQuestion() { questionOpen_ = false; }

  static void Reflect(Reflector<ConsentScript>& r);

 private:
  void Answered();

  bool waitingToShow_ = false;
  static inline bool questionOpen_ = false;
};
