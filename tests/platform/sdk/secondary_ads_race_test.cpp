// Hammers the secondary network from its own worker thread (every handler
// starts the next load or show), from the main thread that ticks it, and from
// a third thread that keeps asking about units and overlays. Built with
// -DVENTRICLE_SANITIZE=thread it proves the sandbox's locking race-free.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "platform/sdk/analytics_sandbox.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/secondary_ads_sandbox.h"
#include "sdk_test_support.h"

namespace {
TEST(SecondaryAdsRace, WorkerCallbacksThatReenterTheNetworkRaceWithNothing) {
  AdNetworkSettings settings;
  settings.initLatency = 0;
  for (AdFormatSettings* f : {&settings.interstitial, &settings.rewarded, &settings.appOpen, &settings.banner,
                              &settings.mediumRectangle})
    f->latency = 0.02f;  // about a frame: every unit cycles continuously
  settings.appOpen.fill = false;  // failures reenter too
  FullScreenSettings fullScreen{0.01f, 0.005f};
  SandboxDevice device(/*headless=*/true);
  SecondaryAdsSandbox net(settings, fullScreen, device);
  AnalyticsSandbox analytics({}, device, "");

  std::atomic<int> shows{0}, loads{0}, failures{0}, rewards{0}, banners{0}, refused{0};
  const std::vector<std::string> units = {"u0", "u1", "u2", "u3", "u4", "u5", "u6", "u7"};

  SecondaryFullScreenHandlers inter;
  inter.onLoaded = [&](const std::string& unit, const SecondaryAdInfo&) {
    ++loads;
    net.ShowInterstitial(unit);
  };
  inter.onRevenuePaid = [&](const std::string& unit, const SecondaryAdInfo& info) {
    analytics.LogEvent("ad_impression", {{"ad_source", info.networkName}, {"ad_unit_name", unit}, {"value", info.revenue}});
  };
  inter.onDisplayed = [&](const std::string&, const SecondaryAdInfo&) { ++shows; };
  inter.onHidden = [&](const std::string& unit, const SecondaryAdInfo&) {
    net.LoadInterstitial(unit);
    net.ShowRewarded("r" + unit.substr(1));  // take turns with the rewarded units
  };
  inter.onDisplayFailed = [&](auto&&...) { ++refused; };  // another ad is up; the main loop asks again
  net.SetInterstitialHandlers(inter);

  SecondaryFullScreenHandlers rewarded = inter;
  rewarded.onLoaded = [&](const std::string& unit, const SecondaryAdInfo&) {
    ++loads;
    net.ShowRewarded(unit);
  };
  rewarded.onReceivedReward = [&](auto&&...) { ++rewards; };
  rewarded.onHidden = [&](const std::string& unit, const SecondaryAdInfo&) { net.LoadRewarded(unit); };
  net.SetRewardedHandlers(rewarded);

  SecondaryFullScreenHandlers appOpen;
  appOpen.onLoadFailed = [&](const std::string& unit, const SdkError&) {
    ++failures;
    net.LoadAppOpen(unit);
  };
  net.SetAppOpenHandlers(appOpen);

  SecondaryBannerHandlers banner;
  banner.onRevenuePaid = [&](const std::string& unit, const SecondaryAdInfo&) {
    ++banners;
    net.HideBanner(unit);
    net.DestroyBanner(unit);
    net.CreateBanner(unit, SecondaryBannerPosition::TopCenter);
    net.ShowBanner(unit);
  };
  net.SetBannerHandlers(banner);

  net.SetSdkKey("key");
  std::atomic<bool> initialised{false};
  net.Initialize([&](const SecondarySdkConfiguration&) {
    for (const std::string& u : units) {
      net.LoadInterstitial("i" + u);
      net.LoadRewarded("r" + u);
      net.LoadAppOpen("a" + u);
      net.CreateBanner("b" + u, SecondaryBannerPosition::BottomCenter);
      net.ShowBanner("b" + u);
    }
    initialised = true;
  });

  std::atomic<bool> stop{false};
  std::thread prober([&] {
    std::size_t seen = 0;
    while (!stop) {
      for (const std::string& u : units) seen += net.IsInterstitialReady("i" + u) + net.IsRewardedReady("r" + u);
      std::vector<AdOverlay> shown;
      net.AppendOverlays(kScreen, shown);
      seen += shown.size() + analytics.LoggedThisRun("ad_impression");
      net.HandleTap({1, 1000}, kScreen);
    }
    EXPECT_GT(seen, 0u);
  });

  for (int frame = 0; frame < 3000; ++frame) {
    net.Tick(kFrame);
    // Main-thread requests mixed in: show whatever is ready, reload one unit.
    const std::string& u = units[frame % units.size()];
    if (net.IsInterstitialReady("i" + u)) net.ShowInterstitial("i" + u);
    if (net.IsRewardedReady("r" + u)) net.ShowRewarded("r" + u);
    if (frame % 7 == 0) net.LoadInterstitial("iu0");
  }
  stop = true;
  prober.join();

  EXPECT_TRUE(initialised);
  EXPECT_GT(shows.load(), 1000);
  EXPECT_GT(loads.load(), 1000);
  EXPECT_GT(failures.load(), 1000);
  EXPECT_GT(rewards.load(), 100);
  EXPECT_GT(banners.load(), 1000);
  EXPECT_GT(analytics.EventsThisRun().size(), 1000u);
}
}  // namespace
