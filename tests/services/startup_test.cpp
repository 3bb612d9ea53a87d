// The start-up chain from consent to the ad networks, the first-day test and
// session count, the remote switches and the log switch.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// One outcome of the consent step. setUp edits the quick settings before the phone is built from
// them, and chainRuns says whether analytics and the ad networks must come up afterwards.
struct ChainCase {
  const char* name;
  std::function<void(SandboxSettings&)> setUp;
  const char* expectedLine;  // what the consent step leaves in the log
  bool chainRuns;
};

// Carries no state of its own; each ChainCase becomes a separate test with its own phone.
class StartUpChain : public testing::TestWithParam<ChainCase> {};

// Runs a fixed five seconds instead of RunStartUp, because in the AdsNotAllowed case the ad
// networks are expected never to start. The log line, session number and network state must all
// agree with chainRuns, so a chain that stops halfway fails too.
TEST_P(StartUpChain, ConsentOutcomeDecidesWhetherAnalyticsAndAdsStart) {
  ServicesOptions options;
  GetParam().setUp(options.sdk);
  ServicesFixture phone(options);
  phone.RunFor(5);
  EXPECT_TRUE(Log::Contains(GetParam().expectedLine)) << GetParam().expectedLine;
  EXPECT_EQ(Log::Contains("Trivexa: Firebase is ready"), GetParam().chainRuns);
  EXPECT_EQ(FirebaseManager::Instance()->SDKsessionNumber, GetParam().chainRuns ? 1 : 0);
  EXPECT_EQ(phone.sdk->secondarySandbox().IsInitialized(), GetParam().chainRuns);
}

// A failed consent request or form still lets the chain run; only canRequestAds = false holds it
// back. The row names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Services, StartUpChain,
    testing::Values(
        ChainCase{"ConsentError", [](SandboxSettings& s) { s.offline = true; }, "Trivexa: Error in OnConsentInfoUpdated ", true},
        ChainCase{"FormError",
                  [](SandboxSettings& s) { s.consent.formError = SdkError{ConsentErrorCode::FormUnavailable, "no form"}; },
                  "no form", true},
        ChainCase{"AdsNotAllowed", [](SandboxSettings& s) { s.consent.canRequestAds = false; }, "Trivexa: Start Method Called.",
                  false}),
    [](const testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// Each pass builds a new phone on the same store file, and the old phone is destroyed at the end
// of its pass, before the next one opens the file. Only stored values can therefore carry the
// session count and first launch date from run to run.
TEST(ServicesStartUp, CountsSessionsAcrossRunsAndKnowsDayZeroByCalendarDay) {
  ScratchFolder folder;
  struct Run {
    double time;
    int session;
    bool day0;
  };
  // Three hours after noon is 15:00 UTC, still the same date for local offsets from -12 up to just
  // under +9 hours, so the second run is day zero as well. A day later the date differs and the
  // flag drops, while the session count goes on to 3.
  const Run runs[] = {{kNoonUtc, 1, true}, {kNoonUtc + 3 * 3600, 2, true}, {kNoonUtc + 24 * 3600, 3, false}};
  for (const Run& run : runs) {
    ServicesOptions options;
    options.storePath = folder.File("prefs.db");
    options.startTime = run.time;
    ServicesFixture phone(options);
    ASSERT_TRUE(phone.RunStartUp());
    EXPECT_EQ(phone.trivexa->getSessionNumber(), run.session);
    EXPECT_EQ(phone.trivexa->isDay0, run.day0);
    EXPECT_EQ(Store::GetString("FirstLaunchDate"), ServicesClock::LocalDate(kNoonUtc));
    EXPECT_TRUE(Log::Contains(run.day0 ? "Trivexa: Today is D0" : "Trivexa: Today is Not D0"));
  }
}

// Both sources of the switch are off: configure covers the time before the fetch, and the remote
// value keeps the fetch from turning logs on again. The two counts together prove that the single
// line written is the notice itself.
TEST(ServicesStartUp, WithLogsOffWritesOneServicesLinePerRun) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableLogs"] = false;
  options.configure = [](Trivexa& t) { t.EnableLogs = false; };
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.RunFor(3);
  EXPECT_EQ(LogCount("Trivexa: "), 1);
  EXPECT_EQ(LogCount("Trivexa: All Logs are Disabled"), 1);
}

// Overrides are set before the phone is built, so the first fetch serves them. The switches are
// read once before start-up and again after it, which shows that the fetch is what changed them.
TEST(ServicesStartUp, RemoteValuesReachTheSwitchesAndTestModeUsesTheTestUnits) {
  ServicesOptions options;
  auto& values = options.sdk.remoteConfig.values;
  values["SDKTestMode"] = true;
  values["SDK_adTimerInter"] = 45;
  values["SDKmaxWaitToShowOpenAd"] = 3;
  values["UserReviewLevelNo"] = 8;
  values["SDKEnableInAppReview"] = false;
  ServicesFixture phone(options);
  EXPECT_FLOAT_EQ(phone.trivexa->maxWaitToShowOpenAd, 10);  // the start-up value, before any fetch
  ASSERT_TRUE(phone.RunStartUp());
  const Trivexa& t = *phone.trivexa;
  // This interval also fixes lastAdShownTime, checked below: the expected gap works out to a last
  // ad at kNoonUtc - 45, so the 45 second wait is already over when the phone starts.
  EXPECT_EQ(t.adTimerInter, 45);
  EXPECT_FLOAT_EQ(t.maxWaitToShowOpenAd, 3);
  EXPECT_EQ(t.UserReviewLevelNo, 8);
  EXPECT_FALSE(phone.review->EnableInAppReview);
  EXPECT_EQ(t.AdmobBannerID, PrimaryTestUnits::Banner);
  EXPECT_EQ(t.AdmobBigBannerID, PrimaryTestUnits::Banner);
  EXPECT_EQ(t.AdmobOpenAdID, PrimaryTestUnits::AppOpen);
  EXPECT_EQ(t.AdmobInterID, PrimaryTestUnits::Interstitial);
  EXPECT_EQ(t.AdmobRVideoID, PrimaryTestUnits::Rewarded);
  // The first interstitial is not held back by the start-up time.
  EXPECT_NEAR(phone.now - t.lastAdShownTime, 45 + (phone.now - kNoonUtc), 0.1);
  EXPECT_FALSE(Log::Contains("test-key"));
}

// 2147483648 is one more than a 32-bit int holds, and -4294967297 would turn into -1 if cut to 32
// bits. Both must be refused by range, not narrowed, leaving the switch as it was.
TEST(ServicesStartUp, ARemoteWholeNumberBeyondAnIntKeepsTheSwitch) {
  for (const std::int64_t served : {std::int64_t(2147483648), std::int64_t(-4294967297)}) {
    SCOPED_TRACE(served);
    ServicesOptions options;
    options.sdk.remoteConfig.values["UserReviewLevelNo"] = served;
    ServicesFixture phone(options);
    // Read before any frame has run, so it is the start-up value the rejected one must not
    // replace.
    const int before = phone.trivexa->UserReviewLevelNo;
    ASSERT_TRUE(phone.RunStartUp());
    EXPECT_EQ(phone.trivexa->UserReviewLevelNo, before);
    EXPECT_TRUE(Log::Contains("Remote value UserReviewLevelNo " + std::to_string(served) + " is out of range"));
  }
}

// RunStartUp has to succeed although the analytics dependencies are missing: the ads start on the
// values set at start-up, and a later event only leaves a log line.
TEST(ServicesStartUp, MissingAnalyticsStillStartsTheAdsWithStartUpSwitches) {
  ServicesOptions options;
  options.sdk.analytics.dependencyStatus = DependencyStatus::UnavailableMissing;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  EXPECT_TRUE(Log::Contains("Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(phone.trivexa->GetValuesFromFirebase);
  EXPECT_TRUE(phone.trivexa->isTestModeEnabled);  // never replaced by remote values
  phone.trivexa->logSimpleEvent("Anything");
  EXPECT_TRUE(Log::Contains("Trivexa: Firebase is not Ready to use for Analytics."));
}

// Analytics comes up, yet no fetch happens and the secondary network stays down. A fixed run time
// is used since there is no started network to wait for.
TEST(ServicesStartUp, WithoutRemoteValuesNothingStartsTheAppOpenManager) {
  ServicesOptions options;
  options.configure = [](Trivexa& t) { t.GetValuesFromFirebase = false; };
  ServicesFixture phone(options);
  phone.RunFor(5);
  EXPECT_TRUE(Log::Contains("Trivexa: Firebase is ready"));
  EXPECT_EQ(phone.sdk->remoteConfigSandbox().NetworkFetches(), 0);
  EXPECT_FALSE(phone.sdk->secondarySandbox().IsInitialized());
}

// InitAds is called twice on purpose. The version line appears twice, but the update check, the
// SDKInfo event and the quality control calls must each have happened only for the first.
TEST(ServicesStartUp, InitTrivexaRunsItsStartUpStepsOnce) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableQualityControl"] = true;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.InitAds();
  phone.RunFor(0.5);
  EXPECT_EQ(LogCount("SDK VERSION: Trivexa_2_0"), 2);
  EXPECT_EQ(LogCount("Trivexa: App Update is Disabled."), 1);
  int sdkInfo = 0;
  for (const AnalyticsEvent& e : phone.sdk->analyticsSandbox().EventsThisRun()) sdkInfo += e.name == "SDKInfo";
  EXPECT_EQ(sdkInfo, 1);
  EXPECT_TRUE(phone.trivexa->isSDKInitialized());
  EXPECT_EQ(phone.sdk->qualityControlSandbox().Calls(), (std::vector<std::string>{"create", "start"}));
}

// The networks are up but InitAds was not called, so each of the three ad calls must leave the
// same warning. None of the callbacks may run, not even the last one passed to the rewarded video.
TEST(ServicesStartUp, CallsBeforeInitialisationAreLoggedAndIgnored) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  bool ran = false;
  EXPECT_FALSE(phone.trivexa->ShowInterestitial([&] { ran = true; }));
  phone.trivexa->showBigBanner(PrimaryAdPosition::BottomRight, SecondaryBannerPosition::BottomRight);
  phone.trivexa->showRewardedVideoAds([&] { ran = true; }, "", [&] { ran = true; });
  phone.RunFor(1);
  EXPECT_EQ(LogCount("Trivexa: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"), 3);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(phone.world->quitRequested());
}
}  // namespace
