#pragma once
// The game's own rating dialog: five stars and one button that reads
// "Not Now" until a star is chosen and "Submit" after. Good ratings go on to
// the store's review flow.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class RateUSManager : public Behaviour {
  VT_COMPONENT(RateUSManager, Behaviour)

  std::vector<GameObject*> filledStars;  // in order, one over each empty star
  Text* NotNowButtonTxt = nullptr;
  Button* NotNowBtn = nullptr;
  GameObject* parentObj = nullptr;  // hidden together with the dialog
  int mIndex = 0;                   // stars chosen

  RateUSManager() = default;
  RateUSManager(const RateUSManager& other);

  void OnEnable() override;

  void onRateClicked(int n);
  void closeButtonPressed();

  static void Reflect(Reflector<RateUSManager>& r);

 private:
  Button* attachedTo_ = nullptr;  // the button already calls closeButtonPressed
};
