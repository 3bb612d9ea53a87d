#include "shell/rate_us_orientation_manager.h"

VT_REGISTER(RateUsOrientationManager)

void RateUsOrientationManager::Reflect(Reflector<RateUsOrientationManager>& r) {
  r.Field("LandscapeDialog", &RateUsOrientationManager::LandscapeDialog)
      .Field("PortraitDialog", &RateUsOrientationManager::PortraitDialog);
}

void RateUsOrientationManager::OnEnable() {
  const bool portrait = Screen::orientation() == ScreenOrientation::Portrait;
  // Only one variant shows, even when the screen turned since the last time.
  if (PortraitDialog) PortraitDialog->SetActive(portrait);
  if (LandscapeDialog) LandscapeDialog->SetActive(!portrait);
}
