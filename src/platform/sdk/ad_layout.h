#pragma once
// Where test ads sit on the screen and how they are labelled. Ad sizes are in
// density-independent units; a phone's short side is taken as 360 units, so a
// 320x50 banner spans most of a portrait screen's width at any resolution.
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
inline constexpr float kShortSideUnits = 360.0f;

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
