#pragma once
// Small value types shared by every outside-service interface. The sdk folder
// depends on nothing but the engine log, so it keeps its own geometry.
#include <cstdint>
#include <optional>
#include <string>

struct SdkVec2 {
  float x = 0;
  float y = 0;
};

// Screen pixels, origin at the top-left corner, y grows downwards.
struct SdkRect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;
  bool Contains(SdkVec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

struct SdkColor {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
};

// Everything a sandbox puts on screen, for the renderer to draw and for tests
// to read. Listed bottom to top.
enum class AdOverlayKind {
  Banner, MediumRectangle, Interstitial, Rewarded, AppOpen, MediationDebugger, ConsentForm, ReviewDialog,
};

struct AdOverlay {
  AdOverlayKind kind = AdOverlayKind::Banner;
  std::string network;  // which sandbox shows it
  SdkRect rect;
  std::string label;    // e.g. "Test Ad: Interstitial"
  SdkColor background;
  std::optional<SdkRect> closeButton;
};

// Why a call failed, as the outside service reports it. The sandboxes use the
// same numeric codes as the services they stand in for.
struct SdkError {
  int code = 0;
  std::string message;
};
