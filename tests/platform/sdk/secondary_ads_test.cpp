/*
 * Checks the secondary ad network's sandbox, in which ads are loaded and shown by unit name and
 * results come back through handlers run on a worker thread while Tick is under way. The fixture
 * builds a device and a network, initialises it and can record callbacks as lines of text. A
 * typical test loads, runs frames past the latency, shows, and compares those lines or the
 * overlays. Ticked time drives latency and playback, while the fake wall clock sets an ad's age.
 */
#include "platform/sdk/secondary_ads_sandbox.h"

#include <mutex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

using ::testing::ElementsAre;

namespace {
// The network is made from `settings` inside Build, so a test that needs other values changes them
// before calling it.
struct SecondaryFixture : ::testing::Test {
  AdNetworkSettings settings;
  FullScreenSettings fullScreen;
  FakeClock clock;
  std::unique_ptr<SandboxDevice> device;
  std::unique_ptr<SecondaryAdsSandbox> net;

  // Guards `events`, because handlers add to it from the worker thread. The tests look at the list
  // between ticks, when the callbacks of the last Tick have finished.
  std::mutex mutex;
  std::vector<std::string> events;
  void Note(std::string e) {
    std::lock_guard lock(mutex);
    events.push_back(std::move(e));
  }

  void Build(bool headless = true, bool initialise = true) {
    // The network is built on the device, so the old one has to go before its device is replaced.
    // This matters to tests that call Build in a loop.
    net.reset();
    device = std::make_unique<SandboxDevice>(headless, clock.Fn());
    net = std::make_unique<SecondaryAdsSandbox>(settings, fullScreen, *device);
    if (!initialise) return;
    net->SetSdkKey("sdk-key-not-for-logs");
    net->Initialize(nullptr);
    // The extra 0.1 s is six frames of margin, so that rounding to whole frames cannot stop short
    // of the latency.
    RunFor(*net, settings.initLatency + 0.1f);
  }

  // Turns a callback into one line made of the event and the unit, with the code added for
  // failures, as in "failed inter 204". Tests compare whole lists, so a changed word or an
  // additional event breaks them.
  SecondaryFullScreenHandlers Recording() {
    SecondaryFullScreenHandlers h;
    h.onLoaded = [this](const std::string& u, const SecondaryAdInfo&) { Note("loaded " + u); };
    h.onLoadFailed = [this](const std::string& u, const SdkError& e) { Note("failed " + u + " " + std::to_string(e.code)); };
    h.onDisplayed = [this](const std::string& u, const SecondaryAdInfo&) { Note("displayed " + u); };
    h.onImpression = [this](const std::string& u, const SecondaryAdInfo&) { Note("impression " + u); };
    h.onClicked = [this](const std::string& u, const SecondaryAdInfo&) { Note("clicked " + u); };
    h.onHidden = [this](const std::string& u, const SecondaryAdInfo&) { Note("hidden " + u); };
    h.onDisplayFailed = [this](const std::string& u, const SdkError& e, const SecondaryAdInfo&) {
      Note("display failed " + u + " " + std::to_string(e.code));
    };
    h.onRevenuePaid = [this](const std::string& u, const SecondaryAdInfo& i) {
      Note("revenue " + i.networkName + " " + i.adUnitIdentifier + " " + i.adFormat + " " + std::to_string(i.revenue));
    };
    h.onReceivedReward = [this](const std::string& u, const SecondaryReward&, const SecondaryAdInfo&) { Note("reward " + u); };
    return h;
  }
};

TEST_F(SecondaryFixture, EveryCallbackRunsOnTheWorkerThreadAndArrivesWithinTick) {
  Build();
  const std::thread::id mainThread = std::this_thread::get_id();
  // Atomic because the test thread sets the flag and the worker reads it; the counters go the
  // other way.
  std::atomic<bool> insideTick{false};
  std::atomic<int> calls{0}, onMain{0}, outsideTick{0};
  auto check = [&] {
    ++calls;
    if (std::this_thread::get_id() == mainThread) ++onMain;
    if (!insideTick) ++outsideTick;
  };
  // onImpression is left unset here, so it adds nothing to the count of seven.
  SecondaryFullScreenHandlers h;
  h.onLoaded = [&](auto&&...) { check(); };
  h.onDisplayed = [&](auto&&...) { check(); };
  h.onRevenuePaid = [&](auto&&...) { check(); };
  h.onReceivedReward = [&](auto&&...) { check(); };
  h.onHidden = [&](auto&&...) { check(); };
  net->SetRewardedHandlers(h);
  SecondaryBannerHandlers b;
  b.onLoaded = [&](auto&&...) { check(); };
  b.onRevenuePaid = [&](auto&&...) { check(); };
  net->SetBannerHandlers(b);

  net->LoadRewarded("rv");
  net->CreateBanner("banner", SecondaryBannerPosition::TopCenter);
  net->ShowBanner("banner");
  for (int frame = 0; frame < 60 * 10; ++frame) {
    // Two seconds after the load, when the ad is there. The call is made while insideTick is
    // false, so a callback fired directly from ShowRewarded would be counted as outside.
    if (frame == 120) net->ShowRewarded("rv");
    insideTick = true;
    net->Tick(kFrame);
    insideTick = false;
  }
  EXPECT_EQ(calls, 7);  // rewarded: loaded, displayed, revenue, reward, hidden; banner: loaded, revenue
  EXPECT_EQ(onMain, 0) << "a callback ran on the main thread";
  EXPECT_EQ(outsideTick, 0) << "a callback arrived after Tick returned";
  EXPECT_NE(net->WorkerThreadId(), mainThread);
}

TEST_F(SecondaryFixture, EachFormatFillsOrFailsWithTheConfiguredCodeAfterItsLatency) {
  struct Case {
    // A pointer to member lets one loop body change the settings of whichever format the case
    // names.
    AdFormatSettings AdNetworkSettings::*format;
    const char* name;
  } cases[] = {{&AdNetworkSettings::interstitial, "inter"}, {&AdNetworkSettings::rewarded, "rewarded"},
               {&AdNetworkSettings::appOpen, "appopen"}};
  for (const Case& c : cases) {
    for (bool fill : {true, false}) {
      // Back to the built-in values, so the format changed in the previous round does not carry
      // over.
      settings = {};
      settings.*c.format = {fill, SecondaryErrorCode::NoFill, "", 1.5f, false};
      Build();
      events.clear();
      // The same recording goes to all three formats, so an event sent to the wrong one would show
      // up as well.
      net->SetInterstitialHandlers(Recording());
      net->SetRewardedHandlers(Recording());
      net->SetAppOpenHandlers(Recording());
      const std::string name = c.name;
      if (name == "inter") net->LoadInterstitial(name);
      if (name == "rewarded") net->LoadRewarded(name);
      if (name == "appopen") net->LoadAppOpen(name);
      // 1.45 s is 87 frames, three short of the 90 that make 1.5 s; the six frames run next take
      // it past the latency.
      RunFor(*net, 1.45f);
      EXPECT_TRUE(events.empty()) << name;
      RunFor(*net, 0.1f);
      EXPECT_THAT(events, ElementsAre(fill ? "loaded " + name : "failed " + name + " 204")) << name;
      const bool ready = name == "inter" ? net->IsInterstitialReady(name)
                         : name == "rewarded" ? net->IsRewardedReady(name) : net->IsAppOpenReady(name);
      EXPECT_EQ(ready, fill) << name;
    }
  }
}

TEST_F(SecondaryFixture, BannersFillFailOrHangLikeFullScreenFormats) {
  settings.banner = {false, -5001, "Ad load failed", 0.5f, false};
  // A hanging load reports neither success nor failure, so over the 30 seconds below the medium
  // rectangle must add no line.
  settings.mediumRectangle.hang = true;
  Build();
  std::vector<std::string> seen;
  SecondaryBannerHandlers h;
  h.onLoadFailed = [&](const std::string& u, const SdkError& e) { seen.push_back(u + " " + e.message); };
  h.onLoaded = [&](const std::string& u, auto&) { seen.push_back(u + " loaded"); };
  net->SetBannerHandlers(h);
  net->SetMRecHandlers(h);
  net->CreateBanner("b", SecondaryBannerPosition::TopCenter);
  net->CreateMRec("m", SecondaryBannerPosition::BottomRight);
  net->ShowBanner("b");
  net->ShowMRec("m");
  RunFor(*net, 30);
  EXPECT_THAT(seen, ElementsAre("b Ad load failed"));
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  // Both units were told to show, but without a loaded ad there is nothing to draw.
  EXPECT_TRUE(shown.empty());
}

TEST_F(SecondaryFixture, NothingLoadsBeforeInitialiseAndInitialiseNeedsAKey) {
  Build(true, /*initialise=*/false);
  net->SetInterstitialHandlers(Recording());
  net->LoadInterstitial("early");
  // Starts true, so false shows that the callback came even though no key was set.
  bool initialised = true;
  net->Initialize([&](const SecondarySdkConfiguration& c) { initialised = c.isSuccessfullyInitialized; });
  RunFor(*net, 2);
  EXPECT_THAT(events, ElementsAre("failed early " + std::to_string(SecondaryErrorCode::NotInitialized)));
  EXPECT_FALSE(initialised);
  EXPECT_FALSE(net->IsInitialized());
}

TEST_F(SecondaryFixture, TheSdkKeyNeverReachesTheLog) {
  // Cleared before Build, since that is where the key is set.
  Log::ClearLines();
  Build();
  net->LoadInterstitial("a");
  RunFor(*net, 2);
  EXPECT_TRUE(net->IsInitialized());
  // Shows that the log did capture the key being set, without which the absence checked next would
  // mean nothing.
  EXPECT_TRUE(Log::Contains("MediationAds: SDK key set"));
  EXPECT_FALSE(Log::Contains("sdk-key-not-for-logs"));
}

TEST_F(SecondaryFixture, ARewardIsReceivedOnlyWhenTheVideoIsWatchedToTheEnd) {
  for (bool watch : {true, false}) {
    // Not headless, so the ad waits for the tap on its close button instead of ending by itself.
    Build(/*headless=*/false);
    events.clear();
    net->SetRewardedHandlers(Recording());
    net->LoadRewarded("rv");
    RunFor(*net, 2);
    net->ShowRewarded("rv");
    // The short run of two seconds has to stay below rewardedVideoSeconds, or the second round
    // would earn the reward too.
    RunFor(*net, watch ? fullScreen.rewardedVideoSeconds + 0.1f : 2.0f);
    std::vector<AdOverlay> shown;
    net->AppendOverlays(kScreen, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].network, "MediationAds");
    const SdkRect close = *shown[0].closeButton;
    net->HandleTap({close.x + 1, close.y + 1}, kScreen);
    net->Tick(kFrame);
    // Revenue is expected in both rounds: it is paid for the impression, not for watching to the
    // end. The amount is formatted as in the recorder so that the texts match.
    const std::string revenue = "revenue SandboxBidding rv REWARDED " + std::to_string(settings.revenuePerImpression);
    if (watch) EXPECT_THAT(events, ElementsAre("loaded rv", "displayed rv", "impression rv", revenue, "reward rv", "hidden rv"));
    else EXPECT_THAT(events, ElementsAre("loaded rv", "displayed rv", "impression rv", revenue, "hidden rv"));
    EXPECT_FALSE(net->IsRewardedReady("rv")) << "a shown ad must be loaded again";
  }
}

// A unit that holds an ad hours old gets a fresh one from a new load, after
// the network's latency, never the old one back at once.
TEST_F(SecondaryFixture, ALoadOnAUnitThatHoldsAnAdBringsAFreshAd) {
  settings.appOpen.latency = 1.0f;
  Build();
  net->SetAppOpenHandlers(Recording());
  net->LoadAppOpen("open");
  RunFor(*net, 1.1f);
  ASSERT_TRUE(net->IsAppOpenReady("open"));
  // Moving the wall clock ages the ad without running any frames.
  clock.now += 5 * 3600;
  events.clear();
  net->LoadAppOpen("open");
  // The new load takes the old ad away at once, so the unit is not ready while it waits.
  EXPECT_FALSE(net->IsAppOpenReady("open"));
  RunFor(*net, 0.9f);
  EXPECT_TRUE(events.empty());
  RunFor(*net, 0.2f);
  EXPECT_THAT(events, ElementsAre("loaded open"));
  Log::ClearLines();
  // The age in the log must count from the second load: two seconds, not the five hours since the
  // first.
  clock.now += 2;
  net->ShowAppOpen("open");
  net->Tick(kFrame);
  EXPECT_TRUE(Log::Contains("MediationAds: showing app open ad for unit open, loaded 2 s ago"));
  EXPECT_THAT(events, testing::Contains("impression open"));
}

TEST_F(SecondaryFixture, ShowingAUnitWithoutAnAdFailsToDisplay) {
  Build();
  net->SetInterstitialHandlers(Recording());
  net->ShowInterstitial("none");
  // The failure is a callback like the others and needs a tick to arrive.
  net->Tick(kFrame);
  EXPECT_THAT(events, ElementsAre("display failed none " + std::to_string(SecondaryErrorCode::NotReady)));
}

TEST_F(SecondaryFixture, BannersShowWhileShownWithTheirSizeColourAndPosition) {
  Build();
  net->CreateBanner("fixed", SecondaryBannerPosition::TopCenter);
  net->SetBannerBackgroundColor("fixed", {0, 0, 0, 255});
  net->CreateMRec("mrec", SecondaryBannerPosition::BottomRight);
  net->ShowBanner("fixed");
  net->ShowMRec("mrec");
  RunFor(*net, 1);
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].label, "Test Ad: Banner 320x50");
  EXPECT_EQ(shown[0].background.r + shown[0].background.g + shown[0].background.b, 0);
  EXPECT_EQ(shown[1].label, "Test Ad: Medium rectangle 300x250");
  // The right edge sits exactly on the screen's, at 1920.
  EXPECT_FLOAT_EQ(shown[1].rect.x + shown[1].rect.w, kScreen.x);

  // With one unit hidden and the other destroyed, the adaptive banner is the single overlay left
  // to find.
  net->HideBanner("fixed");
  net->DestroyMRec("mrec");
  net->CreateBanner("adaptive", SecondaryBannerPosition::BottomCenter);
  net->SetBannerExtraParameter("adaptive", "adaptive_banner", "true");
  net->ShowBanner("adaptive");
  RunFor(*net, 1);
  // AppendOverlays adds to the list it is given, so the earlier entries must go first.
  shown.clear();
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  // An adaptive banner spans the screen instead of keeping the fixed shape.
  EXPECT_FLOAT_EQ(shown[0].rect.w, kScreen.x);
}

TEST_F(SecondaryFixture, TheMediationDebuggerCoversTheScreenUntilClosed) {
  Build(/*headless=*/false);
  net->ShowMediationDebugger();
  std::vector<AdOverlay> shown;
  // No tick is needed between opening the debugger and seeing it, nor after the closing tap below.
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, AdOverlayKind::MediationDebugger);
  // This point is away from the close button, so the tap is taken but the debugger stays open.
  EXPECT_TRUE(net->HandleTap({10, 900}, kScreen)) << "the debugger takes every tap";
  const SdkRect close = *shown[0].closeButton;
  net->HandleTap({close.x + 1, close.y + 1}, kScreen);
  shown.clear();
  net->AppendOverlays(kScreen, shown);
  EXPECT_TRUE(shown.empty());
}
}  // namespace
