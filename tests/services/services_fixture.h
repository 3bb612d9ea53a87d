#pragma once
// A pretend phone for the services: the sandbox services with settings made
// by the test, a wall clock the test moves (shared by the sandboxes and the
// services), a world whose scenes are empty except for the splash, and the
// services object built the way the splash scene builds it.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "platform/sdk/sdk_sandbox.h"
#include "platform/store/store.h"
#include "services/admob_banners.h"
#include "services/admob_open_ads.h"
#include "services/daily_notification.h"
#include "services/firebase_manager.h"
#include "services/google_play_review_manager.h"
#include "services/interestitials_manager.h"
#include "services/local_notification.h"
#include "services/max_banners.h"
#include "services/max_open_ads.h"
#include "services/rv_manager.h"
#include "services/services_clock.h"
#include "services/trivexa.h"

inline constexpr double kFrame = 1.0 / 60.0;
// 2023-11-14 12:00 UTC: the middle of a day in every time zone that matters here.
inline constexpr double kNoonUtc = 1'699'963'200.0;

// Settings that make every step of the start-up quick, so tests reach the ads fast.
inline SandboxSettings QuickSettings() {
  SandboxSettings s;
  s.consent.latency = 0.05f;
  s.consent.headlessDismissAfter = 0.1f;
  s.analytics.latency = 0.05f;
  s.remoteConfig.fetchLatency = 0.1f;
  for (AdNetworkSettings* n : {&s.primaryAds, &s.secondaryAds}) {
    n->initLatency = 0.1f;
    for (AdFormatSettings* f : {&n->interstitial, &n->rewarded, &n->appOpen, &n->banner, &n->mediumRectangle})
      f->latency = 0.2f;
  }
  return s;
}

struct ServicesOptions {
  SandboxSettings sdk = QuickSettings();
  std::string storePath = ":memory:";
  double startTime = kNoonUtc;
  std::function<void(Trivexa&)> configure;  // scene settings, before anything wakes
  SdkServices* services = nullptr;          // replaces the sandbox as the installed services
};

class ServicesFixture {
 public:
  explicit ServicesFixture(ServicesOptions options = {});
  ~ServicesFixture();

  void Frame();
  void RunFor(double seconds);
  // Runs frames until done() holds; false when `seconds` passed first.
  bool RunUntil(const std::function<bool()>& done, double seconds = 20);
  // Through consent, analytics and remote values to the started ad networks.
  bool RunStartUp();
  // What the main menu does when it starts.
  void InitAds();

  double now = 0;  // the wall clock, UTC seconds
  std::unique_ptr<SdkSandbox> sdk;
  std::unique_ptr<World> world;
  GameObject* services = nullptr;
  GameObject* openAdBG = nullptr;
  GameObject* rateUsDialog = nullptr;
  GameObject* noInternetDialog = nullptr;
  Trivexa* trivexa = nullptr;
  InterestitialsManager* inters = nullptr;
  RVManager* rewarded = nullptr;
  AdmobBanners* admobBanners = nullptr;
  MaxBanners* maxBanners = nullptr;
  AdmobOpenAds* admobOpenAds = nullptr;
  MaxOpenAds* maxOpenAds = nullptr;
  GooglePlayReviewManager* review = nullptr;
};

// How many log lines of this run contain the text.
int LogCount(const std::string& text);
bool Overlay(SdkSandbox& sdk, AdOverlayKind kind);

struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder();
  ~ScratchFolder();
  std::string File(const char* name) const { return (path / name).string(); }
};
