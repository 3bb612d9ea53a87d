// App-open ads: the splash ad and its time-outs, the age limit of a loaded
// ad, and the ads shown on returning to the game.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// Counts the events with this exact name in the current run; each match adds one.
int Events(SdkSandbox& sdk, const std::string& name) {
  int n = 0;
  for (const AnalyticsEvent& e : sdk.analyticsSandbox().EventsThisRun()) n += e.name == name;
  return n;
}

const std::string& Scene(ServicesFixture& phone) { return phone.world->scenes().activeSceneName(); }

// Follows the order of a normal start: the menu scene comes first, the ad's background follows
// within a second, and both the showing flag and the background are cleared when the ad closes.
TEST(AppOpenAds, TheSplashGivesWayToTheMenuThroughTheStartUpAd) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunUntil([&] { return Scene(phone) == "MainScreen"; }));
  // The ad follows the menu a moment later, over it.
  ASSERT_TRUE(phone.RunUntil([&] { return phone.openAdBG->activeSelf(); }, 1));
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 1);
  EXPECT_TRUE(Overlay(*phone.sdk, AdOverlayKind::AppOpen));
  ASSERT_TRUE(phone.RunUntil([&] { return !phone.maxOpenAds->isShowingOpenAd && !phone.openAdBG->activeSelf(); }, 10));
  EXPECT_TRUE(phone.maxOpenAds->openAdIsShownOnceOnStart);
  EXPECT_EQ(phone.trivexa->currentActiveSceneName, "MainScreen");
}

// One way for the splash to end without an ad. `setUp` changes the sandbox settings, and `line` is
// the log entry that shows which path was taken.
struct SplashCase {
  const char* name;
  std::function<void(SandboxSettings&)> setUp;
  double leavesAfterAtMost;  // seconds from the start of the ad networks
  const char* line;
};

class SplashWithoutAd : public testing::TestWithParam<SplashCase> {};

TEST_P(SplashWithoutAd, LeavesTheSplashWithoutShowingAnAd) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKmaxWaitToShowOpenAd"] = 3;
  // Runs after the common three-second wait is set, and before the fixture is built from the
  // options.
  GetParam().setUp(options.sdk);
  ServicesFixture phone(options);
  // The time is measured from this log entry, so the length of the remote fetch does not count
  // against the limit.
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: Setting LAST at Fetch Complete."); }));
  const double started = phone.now;
  ASSERT_TRUE(phone.RunUntil([&] { return Scene(phone) == "MainScreen"; }, 10));
  EXPECT_LE(phone.now - started, GetParam().leavesAfterAtMost);
  EXPECT_TRUE(Log::Contains(GetParam().line)) << GetParam().line;
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 0);
}

// A hanging load uses up the full wait of 3 s, and its limit of 3.1 leaves 0.1 s of slack. The
// other cases know early that no ad will come, so they must leave within 1 s or 0.5 s instead of
// waiting.
INSTANTIATE_TEST_SUITE_P(
    Services, SplashWithoutAd,
    testing::Values(
        SplashCase{"LoadHangs", [](SandboxSettings& s) { s.secondaryAds.appOpen.hang = true; }, 3.1,
                   "Trivexa: Scene Switched after Waiting for Ad. 3S"},
        SplashCase{"LoadFails", [](SandboxSettings& s) { s.secondaryAds.appOpen.fill = false; }, 1,
                   "Trivexa: Failed to load the open ad. (reason: {0}) "},
        SplashCase{"OpenAdsDisabled", [](SandboxSettings& s) { s.remoteConfig.values["SDKEnableOpenAds"] = false; }, 0.5,
                   "Trivexa: Open Ads are disabled. Cannot Show."},
        SplashCase{"SessionTooEarly", [](SandboxSettings& s) { s.remoteConfig.values["SDKSessionNumberToShowOpenAdFrom"] = 2; },
                   0.5, "Trivexa: OpenAds are Disabled because of Session Numbers."}),
    [](const testing::TestParamInfo<SplashCase>& info) { return info.param.name; });

TEST(AppOpenAds, AnAdLoadedFourHoursAgoIsNotShownAndANewOneIsLoaded) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunUntil([&] { return LogCount("Trivexa: Closed app open ad") == 1; }));
  // The start-up ad has been used up, so a second one is loaded to grow old.
  phone.maxOpenAds->LoadOpenAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.sdk->secondarySandbox().IsAppOpenReady("s-open"); }));
  phone.RunFor(0.1);
  // Moves the clock without running frames. One second short of four hours the ad is still good;
  // the next second takes it past 14400 s and it expires.
  phone.now += 4 * 3600 - 1;
  EXPECT_TRUE(phone.maxOpenAds->IsOpenAdAvailable());
  phone.now += 1;
  EXPECT_FALSE(phone.maxOpenAds->IsOpenAdAvailable());
  phone.maxOpenAds->showOpenAds();
  EXPECT_TRUE(Log::Contains("Trivexa: Open Ad is not Available at the moment."));
  phone.RunFor(1);
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 1);  // only the start-up ad
  // Three loads at least: the start-up ad, the one that expired, and the one requested in its
  // place.
  EXPECT_GE(LogCount("Trivexa: Loading Open Ads. "), 3);
}

ServicesOptions MultipleOpenAds() {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKMultipleOpenAds"] = true;
  return options;
}

// Back to the game 25 s after an interstitial closed: too soon. After 31 s
// (the 15 s pause being over too) an app-open ad is shown.
TEST(AppOpenAds, ReturningToTheGameNeedsThirtySecondsSinceTheLastAdAndNoPause) {
  ServicesFixture phone(MultipleOpenAds());
  ASSERT_TRUE(phone.RunUntil([&] { return LogCount("Trivexa: Closed app open ad") == 1; }));
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isInterestitialAvailable(); }));
  // With an app-open ad loaded, the refusals below come from the pause and the time limit, not
  // from a missing ad.
  ASSERT_TRUE(phone.RunUntil([&] { return phone.sdk->secondarySandbox().IsAppOpenReady("s-open"); }));
  phone.RunFor(0.1);
  ASSERT_TRUE(phone.trivexa->ShowInterestitial(nullptr));

  // While the interstitial is up the app-open ads are paused.
  phone.RunFor(1);
  // Losing and regaining the focus stands for leaving the game and coming back.
  phone.world->SendApplicationFocus(false);
  phone.world->SendApplicationFocus(true);
  EXPECT_TRUE(Log::Contains("Trivexa: Cannot Show Open Ads because they are Temporarily Disabled."));

  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: InterHandleAdClosed event received"); }));
  const double closedAt = phone.trivexa->lastAdShownTime;
  // Runs just the rest of the 25 s. If 2 s have already passed since the closing, 23 remain.
  phone.RunFor(25 - (phone.now - closedAt));
  EXPECT_TRUE(Log::Contains("Trivexa: Temporary OpenAds Paused Disabled"));
  phone.world->SendApplicationFocus(false);
  phone.world->SendApplicationFocus(true);
  EXPECT_TRUE(Log::Contains("Trivexa: Cannot Show Open Ads on State Changed.True : False : True : True"));
  phone.RunFor(1);
  // The count is still 1, from the start-up ad; the first return added nothing.
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 1);

  // Past the 30 s limit the same loss and return of focus now brings the second ad.
  phone.RunFor(31 - (phone.now - closedAt));
  phone.world->SendApplicationFocus(false);
  phone.world->SendApplicationFocus(true);
  EXPECT_TRUE(Log::Contains("Trivexa: Showing OpenAd on State Changed."));
  phone.RunFor(1);
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 2);
}

TEST(AppOpenAds, WithoutMultipleOpenAdsReturningShowsNothing) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunUntil([&] { return LogCount("Trivexa: Closed app open ad") == 1; }));
  phone.InitAds();
  // Waiting 40 s rules out the thirty-second limit as the cause, so the refusal must come from the
  // setting.
  phone.RunFor(40);
  phone.world->SendApplicationFocus(false);
  phone.world->SendApplicationFocus(true);
  phone.RunFor(1);
  EXPECT_TRUE(Log::Contains("Trivexa: Cannot Show Open Ads on State Changed.False"));
  EXPECT_EQ(Events(*phone.sdk, "OpenAdShowRequested"), 1);
}

// The primary network's events carry an "SDK_" prefix, which tells them from those of the
// secondary network.
TEST(AppOpenAds, ThePrimaryNetworkServesTheSplashAdWhenSelected) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKisOpenAdsAdmob"] = true;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunUntil([&] { return Scene(phone) == "MainScreen"; }));
  ASSERT_TRUE(phone.RunUntil([&] { return Events(*phone.sdk, "SDK_OpenAdShowRequested") == 1; }, 1));
  ASSERT_TRUE(phone.RunUntil([&] { return Events(*phone.sdk, "SDK_OpenAdShown") == 1; }, 2));
  // Once closed, the ad must also be released, so the wait covers the flag and the ad object.
  ASSERT_TRUE(phone.RunUntil([&] { return !phone.admobOpenAds->isShowingOpenAd && !phone.admobOpenAds->appOpenAd; }, 10));
  EXPECT_TRUE(phone.sdk->secondarySandbox().IsInitialized());  // interstitials and videos still come from it
}
}  // namespace
