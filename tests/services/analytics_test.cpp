// Event naming and the two gates in front of the analytics service.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// Gives the names of this run's events, repeats included, so a caller can check every one of them.
std::vector<std::string> Names(SdkSandbox& sdk) {
  std::vector<std::string> names;
  for (const AnalyticsEvent& e : sdk.analyticsSandbox().EventsThisRun()) names.push_back(e.name);
  return names;
}

bool Logged(SdkSandbox& sdk, const std::string& name) { return sdk.analyticsSandbox().LoggedThisRun(name); }

// The limit applies to the name with its prefix. "FB_" adds 3 characters, so 37 make 40 and pass,
// while 38 make 41 and the event is dropped, not shortened.
TEST(AnalyticsEvents, DesignEventNamesAreUnderscoredPrefixedAndAtMostFortyCharacters) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  const std::string name37(37, 'a');
  const std::string name38(38, 'b');
  phone.trivexa->Analytics_DesignEvent("level three done");
  phone.trivexa->Analytics_DesignEvent(name37);
  phone.trivexa->Analytics_DesignEvent(name38);
  EXPECT_TRUE(Logged(*phone.sdk, "FB_level_three_done"));
  EXPECT_TRUE(Logged(*phone.sdk, "FB_" + name37));
  EXPECT_EQ(("FB_" + name37).size(), 40u);
  EXPECT_FALSE(Logged(*phone.sdk, "FB_" + name38));
  // The reported length is that of the caller's name, without the prefix.
  EXPECT_TRUE(Log::Contains("Trivexa: Firebase event lenght is greater than 40 and the length is: 38"));
}

// Progression events get the "FB_" prefix and a "Level_" number, but parameterised events keep the
// caller's name as it is.
TEST(AnalyticsEvents, ProgressionAndParameterisedEventsFollowTheirNamingRules) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  phone.trivexa->Analytics_ProgressionEvent_Start("Story", "Ward", 3);
  phone.trivexa->Analytics_ProgressionEvent_Fail("Story", "Ward", 3);
  phone.trivexa->logParameterizedEvent("Picked", "Hero", std::string());
  phone.trivexa->logParameterizedEvent("Scored", "Points", 12);
  EXPECT_TRUE(Logged(*phone.sdk, "FB_Story_Ward_Level_3_Start"));
  EXPECT_TRUE(Logged(*phone.sdk, "FB_Story_Ward_Level_3_Fail"));
  EXPECT_TRUE(Logged(*phone.sdk, "Picked"));
  EXPECT_TRUE(Logged(*phone.sdk, "Scored"));
  for (const AnalyticsEvent& e : phone.sdk->analyticsSandbox().EventsThisRun()) {
    if (e.name == "Picked") {
      EXPECT_TRUE(e.parameters.empty());  // an empty value logs the plain event
    }
    if (e.name == "Scored") {
      ASSERT_EQ(e.parameters.size(), 1u);
      // The integer 12 is held as a 64-bit value; `std::get` with another type would throw.
      EXPECT_EQ(std::get<std::int64_t>(e.parameters[0].value), 12);
    }
  }
  EXPECT_TRUE(Log::Contains("Trivexa: FBEvent Loged Parameterized: Scored Points 12"));
}

TEST(AnalyticsEvents, EventsBeforeReadinessAreDroppedNotQueued) {
  ServicesFixture phone;
  // Sent before start-up has run. The service logs that it is not ready, and the event must still
  // be missing once start-up is done.
  phone.trivexa->logSimpleEvent("TooEarly");
  ASSERT_TRUE(phone.RunStartUp());
  EXPECT_TRUE(Log::Contains("Trivexa: Firebase is not Ready to use for Analytics."));
  EXPECT_FALSE(Logged(*phone.sdk, "TooEarly"));
  // The fallback of 99 differs from the served 0, so the result shows which of the two was
  // returned.
  EXPECT_EQ(phone.trivexa->getRemoteLong("SDK_adTimerInter", 99), 0);  // ready now: the served value
}

TEST(AnalyticsEvents, WithCustomEventsOffOnlyAdImpressionsAreLogged) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableFirebaseLogs"] = false;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isInterestitialAvailable(); }));
  // An interstitial is shown to produce an impression, the one kind of event that must get past
  // the switch.
  ASSERT_TRUE(phone.trivexa->ShowInterestitial(nullptr));
  phone.RunFor(1);
  EXPECT_TRUE(Log::Contains("Trivexa: Firebase Custom Logs are Disabled. No Custom event will be logged."));
  std::vector<AnalyticsParameter> impression;
  // Start-up can log an impression of its own, so the format in the fourth parameter picks out the
  // interstitial's. The size is tested first, which keeps the index within range.
  for (const AnalyticsEvent& e : phone.sdk->analyticsSandbox().EventsThisRun())
    if (e.name == "ad_impression" && e.parameters.size() == 6 && std::get<std::string>(e.parameters[3].value) == "INTER")
      impression = e.parameters;
  ASSERT_EQ(impression.size(), 6u);
  const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(impression[i].name, names[i]);
  EXPECT_EQ(std::get<std::string>(impression[0].value), "AppLovin");
  EXPECT_EQ(std::get<std::string>(impression[2].value), "s-inter");
  EXPECT_EQ(std::get<std::string>(impression[5].value), "USD");
  // Covers the whole run, start-up included: a single custom event that slipped through would fail
  // here.
  for (const std::string& name : Names(*phone.sdk)) EXPECT_EQ(name, "ad_impression");
}

// Both passes use the same preferences file, the second starting 86400 s after the first, so the
// second finds the first day already stored. An app-open ad is shown and closed in both, and only
// the day-zero event may differ.
TEST(AnalyticsEvents, DayZeroImpressionsAreCountedOnTheFirstDayOnly) {
  ScratchFolder folder;
  for (const double day : {0.0, 1.0}) {
    ServicesOptions options;
    options.storePath = folder.File("prefs.db");
    options.startTime = kNoonUtc + day * 86400;
    ServicesFixture phone(options);
    ASSERT_TRUE(phone.RunUntil([] { return LogCount("Trivexa: Closed app open ad") == 1; }));
    EXPECT_EQ(Logged(*phone.sdk, "D0_OpenAd_Imp"), day == 0);
  }
}
}  // namespace
