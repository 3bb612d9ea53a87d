#pragma once
// The game's own privacy consent dialog. While it is due at start the game
// stands still; an answer (or opening the policy) settles it for good, a
// decline only for this run.
#include <string>

#include "platform/engine/engine.h"

class ConsentScript : public Behaviour {
  VT_COMPONENT(ConsentScript, Behaviour)

  std::string PrivacyPolicy;  // the privacy-policy page (deployment setting)
  GameObject* dialog = nullptr;

  void Start() override;
  void OnDestroy() override;

  void ShowConsentDialog();
  void Yes();
  void No();
  void Decline();
  void openPrivacyPolicy();
  bool getuserconsent() const;
  bool showConsent() const;

  static void Reflect(Reflector<ConsentScript>& r);
};
