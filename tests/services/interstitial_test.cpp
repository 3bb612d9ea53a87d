// The interstitial timing rule and the secondary network's load retry.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
ServicesOptions WithAdTimer(int seconds) {
  ServicesOptions options;
  // The interval comes from remote config, so each test using this helper runs start-up before it
  // relies on the 30 seconds.
  options.sdk.remoteConfig.values["SDK_adTimerInter"] = seconds;
  return options;
}

TEST(InterstitialTiming, ElapsedTimeMustBeStrictlyAboveTheInterval) {
  ServicesFixture phone(WithAdTimer(30));
  ASSERT_TRUE(phone.RunStartUp());
  struct Case {
    double elapsed;
    bool allowed;
  };
  // With an interval of 30, exactly 30 seconds is still refused and 30.25 passes, so a change from
  // "greater than" to "at least" fails here.
  for (const Case c : {Case{29, false}, Case{30, false}, Case{30.25, true}, Case{600, true}}) {
    phone.trivexa->lastAdShownTime = phone.now - c.elapsed;
    EXPECT_EQ(phone.trivexa->canShowInterBecauseOfTimeCheck(), c.allowed) << c.elapsed << " s";
  }
}

TEST(InterstitialTiming, FirstRequestPassesAndAClosedAdHoldsTheNextOneBack) {
  ServicesFixture phone(WithAdTimer(30));
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isInterestitialAvailable(); }));
  // This guards the meaning of the next request: it has to pass because no ad was shown yet, not
  // because 30 seconds have gone by since the app started.
  ASSERT_LT(phone.now - kNoonUtc, 30);  // the app started less than the interval ago
  int closed = 0;
  ASSERT_TRUE(phone.trivexa->ShowInterestitial([&] { ++closed; }));
  ASSERT_TRUE(phone.RunUntil([&] { return closed == 1; }));
  EXPECT_FALSE(phone.trivexa->AdShowingAtTheMoment);
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("SDK_InterestitialShown"));

  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isInterestitialAvailable(); }));
  // The time already gone since the last ad is subtracted, so the clock stops just under 29
  // seconds after it. If 4 seconds had passed, about 24.98 more would run. The further 1.5 seconds
  // below bring the total to about 30.5, just over the interval.
  phone.RunFor(29 - 1.0 / 60 - (phone.now - phone.trivexa->lastAdShownTime));
  EXPECT_FALSE(phone.trivexa->ShowInterestitial(nullptr));
  EXPECT_TRUE(Log::Contains("Trivexa: Cannot Show Ads because of time."));
  phone.RunFor(1.5);
  EXPECT_TRUE(phone.trivexa->ShowInterestitial(nullptr));
}

// Any full-screen ad that closes restarts the interval, except the start-up app-open ad.
TEST(InterstitialTiming, ClosedRewardedAndAppOpenAdsRestartTheIntervalButNotTheStartUpAd) {
  ServicesFixture phone(WithAdTimer(30));
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([] { return LogCount("Trivexa: Closed app open ad") == 1; }));
  // One more frame follows the closing, so a restart of the interval that came with it would show
  // in the next check.
  phone.Frame();
  EXPECT_TRUE(phone.trivexa->canShowInterBecauseOfTimeCheck());

  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isRewardedVideoAvailable(); }));
  phone.trivexa->showRewardedVideoAds(nullptr, "", nullptr);
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: HandleRewardedVideoAdClosed event received"); }));
  EXPECT_FALSE(phone.trivexa->canShowInterBecauseOfTimeCheck());

  // The rewarded video has just restarted the interval. Moving the last ad 1000 seconds back opens
  // it again; without this the final check would be false whatever the app-open ad did.
  phone.trivexa->lastAdShownTime = phone.now - 1000;
  phone.maxOpenAds->LoadOpenAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.sdk->secondarySandbox().IsAppOpenReady("s-open"); }));
  phone.maxOpenAds->showOpenAds();
  // The start-up ad wrote this line once already, so the ad shown here is the second.
  ASSERT_TRUE(phone.RunUntil([] { return LogCount("Trivexa: Closed app open ad") == 2; }));
  EXPECT_FALSE(phone.trivexa->canShowInterBecauseOfTimeCheck());
}

TEST(InterstitialRetry, SecondaryNetworkFailuresBackOffUpTo64Seconds) {
  ServicesOptions options;
  options.sdk.secondaryAds.interstitial.fill = false;
  options.sdk.secondaryAds.interstitial.latency = 0.05f;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  std::vector<double> delays;
  std::vector<double> attemptTimes;
  int seen = 0;
  phone.RunUntil(
      [&] {
        // The attempt counter is polled once a frame, and a change marks a new failure. The eight
        // failures need 2+4+8+16+32+64+64 = 190 seconds of waiting plus the load latencies, well
        // within the limit of 400. A timeout leaves the list short, which the comparison below
        // reports.
        if (phone.inters->retryAttempt != seen) {
          seen = phone.inters->retryAttempt;
          delays.push_back(phone.inters->retryDelay);
          attemptTimes.push_back(phone.now);
        }
        return seen == 8;
      },
      400);
  // The delay doubles with each failure, so attempt 1 waits 2 seconds and attempt 6 waits 64;
  // attempts 7 and 8 stay at that ceiling.
  EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
  // Each failure comes one retry delay (plus the load's own latency) after the one before.
  for (size_t i = 1; i < attemptTimes.size(); ++i)
    EXPECT_NEAR(attemptTimes[i] - attemptTimes[i - 1], delays[i - 1] + 0.05, 0.1) << i;
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("SDK_InterFailtoLoad"));
}

TEST(InterstitialPrimary, LoadFailureIsNotRetriedUntilTheNextRequest) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKareIntertitialsAdmob"] = true;
  options.sdk.primaryAds.interstitial.fill = false;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("AdmobInterHandleFailedToReceiveAd event received with message: "); }));
  // Thirty seconds would be enough for several retries on the secondary network's schedule, which
  // waits 2, 4 and then 8 seconds.
  phone.RunFor(30);
  EXPECT_EQ(LogCount("AdmobInterHandleFailedToReceiveAd"), 1);
  EXPECT_FALSE(phone.trivexa->isInterestitialAvailable());  // asks again
  phone.RunFor(1);
  EXPECT_EQ(LogCount("AdmobInterHandleFailedToReceiveAd"), 2);
}
}  // namespace
