#pragma once
// Keeps a piece of the screen clear of the banner ads that lie over the game.
// `avoidTopBanner`: while the top banner is shown, the `content` objects (or
// this object) shrink towards the bottom of the screen just enough that their
// top stays under the banner's strip, so titles, buttons and the HUD keep
// their layout and none lies under the ad. `avoidBigBanner`: a dialog slides
// left until it clears the medium rectangle in the bottom corner.
#include <vector>

#include "platform/engine/engine.h"

class RectTransform;

namespace AdSafeArea_ {
struct Fit {
  float topInset = 0;  // pixels of the screen's top edge that a banner covers
  float shiftLeft = 0;  // pixels the rectangle moves left to clear the others
};
// `self` and `covered` in screen pixels, origin lower left.
Fit FitAround(const ScreenArea& self, const std::vector<ScreenArea>& covered, float screenWidth, float screenHeight);
bool IsTopStrip(const ScreenArea& a, float screenWidth, float screenHeight);
// Whether anything but the top banner's strip covers the screen.
bool AnyBesideTopStrip(const std::vector<ScreenArea>& covered, float screenWidth, float screenHeight);
}  // namespace AdSafeArea_

class AdSafeArea : public Behaviour {
  VT_COMPONENT(AdSafeArea, Behaviour)

  bool avoidTopBanner = false;
  std::vector<GameObject*> content;  // what makes room under the top banner; empty: this object
  bool avoidBigBanner = false;

  void Start() override;
  void LateUpdate() override;

  static void Reflect(Reflector<AdSafeArea>& r);

 private:
  void KeepBelowTopBanner(float insetPixels);
  void SlideClearOfBigBanner(RectTransform& rt);

  float appliedScale_ = 1;
  float offsetWorld_ = 0;  // how far left this object now stands, in world units
  Vec3 placedAt_;          // where it was left, to notice a tween moving it meanwhile
};
