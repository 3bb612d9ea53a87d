#pragma once
// The ad requests the screens make, each in the one size and place the game
// uses. A scene without the ad facade (a test scene) asks for nothing.
#include <functional>

namespace AdRequests {
void InitAds();
void ShowTopBanner();  // standard banner, top
void ShowBigBanner();  // medium rectangle, bottom right
void HideBigBanner();
void HideAllBanner();
void ShowInterstitial();
// Neither callback runs when there is no facade.
void ShowRewarded(std::function<void()> success, std::function<void()> failed);
bool HaveFacade();
}  // namespace AdRequests
