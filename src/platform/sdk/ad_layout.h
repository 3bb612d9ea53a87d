#pragma once
// Where test ads sit on the screen and how they are labelled. Ad sizes are in
// density-independent units; the pretend device's density (pixels per unit)
// turns them into pixels, as a phone's does: a 300x250 medium rectangle is
// 300x250 pixels in a desktop window and 900x750 on a 3x phone.
#include <cstdint>
#include <string>

#include "platform/sdk/sdk_types.h"

enum class ScreenAnchor { TopLeft, TopCenter, TopRight, CenterLeft, Center, CenterRight, BottomLeft, BottomCenter, BottomRight };

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };

// One full-screen ad while it is up.
struct FullScreenShow {
  std::uint64_t adId = 0;
  FullScreenFormat format = FullScreenFormat::Interstitial;
  std::string unit;
  double shownAt = 0;  // sandbox clock
  bool rewardEarned = false;
};

namespace AdLayout {
// The density of the device the sandboxes play; set once when they start.
void SetDensity(float pixelsPerUnit);
float PixelsPerUnit(SdkVec2 screen);
SdkVec2 ScreenInUnits(SdkVec2 screen);
// The anchored adaptive banner at full width: its height depends on the
// orientation (a landscape screen gets a flatter strip).
SdkVec2 AnchoredAdaptiveSize(SdkVec2 screen);
SdkRect Place(SdkVec2 sizeInUnits, ScreenAnchor anchor, SdkVec2 screen);
SdkRect CloseButton(SdkVec2 screen);
std::string SizeText(SdkVec2 sizeInUnits);  // "320x50"

// `rewardSeconds` is the rewarded video's length; the label counts it down.
AdOverlay FullScreenOverlay(const FullScreenShow& show, const std::string& network, double now, float rewardSeconds,
                            SdkVec2 screen);
AdOverlayKind OverlayKind(FullScreenFormat format);
const char* FormatName(FullScreenFormat format);  // "interstitial", "rewarded", "app open"
}  // namespace AdLayout
