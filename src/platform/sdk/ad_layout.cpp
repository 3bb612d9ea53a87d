/*
 * Turns ad sizes in density-independent units into pixel rectangles and fills in the overlay for a
 * full-screen test ad. One density, shared by the whole process, feeds the conversions through
 * PixelsPerUnit, so a layout made before SetDensity uses 1. Rectangles start from the top left
 * corner, with y growing downwards.
 */
#include "platform/sdk/ad_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace AdLayout {
namespace {
std::atomic<float> density{1.0f};
}  // namespace

// Zero, negative and NaN densities become 1, so ScreenInUnits does not divide by zero.
void SetDensity(float pixelsPerUnit) { density.store(pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f); }

float PixelsPerUnit(SdkVec2) { return density.load(); }

SdkVec2 ScreenInUnits(SdkVec2 screen) {
  const float ppu = PixelsPerUnit(screen);
  return {screen.x / ppu, screen.y / ppu};
}

SdkVec2 AnchoredAdaptiveSize(SdkVec2 screen) {
  const SdkVec2 units = ScreenInUnits(screen);
  const float width = std::floor(units.x);
  const bool landscape = units.x > units.y;
  // Portrait takes 15% of the width, landscape 15% of the height, and a square screen counts as
  // portrait. A 1080x1920 screen at density 3 is 360x640 units, which gives 360x54; a 320 unit
  // width would give 48, raised to 50.
  const float height = landscape ? std::clamp(std::round(units.y * 0.15f), 32.0f, 90.0f)
                                 : std::clamp(std::round(width * 0.15f), 50.0f, 90.0f);
  return {width, height};
}

// The size is in units, the screen and the result in pixels. Both axes start centred and each
// switch moves one of them, so 320x50 at density 2, BottomCenter on 1080x1920, becomes 640x100 at
// x 220, y 1820.
SdkRect Place(SdkVec2 size, ScreenAnchor anchor, SdkVec2 screen) {
  const float ppu = PixelsPerUnit(screen);
  const float w = size.x * ppu;
  const float h = size.y * ppu;
  float x = (screen.x - w) / 2;
  float y = (screen.y - h) / 2;
  switch (anchor) {
    case ScreenAnchor::TopLeft: case ScreenAnchor::CenterLeft: case ScreenAnchor::BottomLeft: x = 0; break;
    case ScreenAnchor::TopRight: case ScreenAnchor::CenterRight: case ScreenAnchor::BottomRight: x = screen.x - w; break;
    default: break;
  }
  switch (anchor) {
    case ScreenAnchor::TopLeft: case ScreenAnchor::TopCenter: case ScreenAnchor::TopRight: y = 0; break;
    case ScreenAnchor::BottomLeft: case ScreenAnchor::BottomCenter: case ScreenAnchor::BottomRight: y = screen.y - h; break;
    default: break;
  }
  return {x, y, w, h};
}

SdkRect CloseButton(SdkVec2 screen) {
  const float side = 40.0f * PixelsPerUnit(screen);
  // At density 3 on a 1080 pixel wide screen the side is 120 and the margin 30, so x is 930.
  const float margin = side / 4;
  return {screen.x - side - margin, margin, side, side};
}

std::string SizeText(SdkVec2 size) {
  return std::to_string(static_cast<int>(std::lround(size.x))) + "x" + std::to_string(static_cast<int>(std::lround(size.y)));
}

AdOverlayKind OverlayKind(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Rewarded: return AdOverlayKind::Rewarded;
    case FullScreenFormat::AppOpen: return AdOverlayKind::AppOpen;
    default: return AdOverlayKind::Interstitial;
  }
}

const char* FormatName(FullScreenFormat format) {
  switch (format) {
    case FullScreenFormat::Rewarded: return "rewarded";
    case FullScreenFormat::AppOpen: return "app open";
    default: return "interstitial";
  }
}

AdOverlay FullScreenOverlay(const FullScreenShow& show, const std::string& network, double now, float rewardSeconds,
                            SdkVec2 screen) {
  AdOverlay o;
  o.kind = OverlayKind(show.format);
  o.network = network;
  o.rect = {0, 0, screen.x, screen.y};
  o.closeButton = CloseButton(screen);
  switch (show.format) {
    case FullScreenFormat::Interstitial:
      o.label = "Test Ad: Interstitial";
      o.background = {28, 58, 118, 255};
      break;
    case FullScreenFormat::AppOpen:
      o.label = "Test Ad: App open";
      o.background = {88, 40, 110, 255};
      break;
    case FullScreenFormat::Rewarded: {
      o.background = {22, 98, 62, 255};
      // The label rounds the remaining time up, so 4.2 seconds shows 5; taking off 1e-6 first
      // keeps rounding noise just above a whole second from showing one more. An earned reward
      // ends the countdown even with time left.
      const double left = rewardSeconds - (now - show.shownAt);
      if (show.rewardEarned || left <= 0)
        o.label = "Test Ad: Rewarded video - reward earned";
      else
        o.label = "Test Ad: Rewarded video " + std::to_string(static_cast<int>(std::ceil(left - 1e-6)));
      break;
    }
  }
  return o;
}
}  // namespace AdLayout
