#pragma once
// What the sandbox owner asks of each sandbox service once per frame: move
// its clock, say what it shows, and take taps on what it shows.
#include <vector>

#include "platform/sdk/sdk_types.h"

class SandboxPart {
 public:
  virtual ~SandboxPart() = default;
  virtual void Tick(float realDeltaSeconds) = 0;
  virtual void AppendOverlays(SdkVec2 screenSize, std::vector<AdOverlay>& out) const {}
  // Where its banner views stand, loaded or still loading: a phone lays the
  // view out when it is added, before an ad fills it.
  virtual void AppendBannerFrames(SdkVec2 screenSize, std::vector<SdkRect>& out) const {}
  // Called with a point inside one of this part's overlays; true when taken.
  virtual bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize) { return false; }
};
