/*
 * Checks that analytics events are filtered by name, stored with their run and time, and trimmed
 * to a maximum count. Tests that need persistence open a sandbox on a file in a scratch folder,
 * let it go out of scope, and open a second one on the same path to read back what the first
 * stored. The device outlives the sandboxes and supplies the clock that stamps events. The
 * dependency check answers later, from a worker thread, so its test has to run the sandbox for a
 * while before looking at the result.
 */
#include "platform/sdk/analytics_sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

namespace {
TEST(AnalyticsSandbox, EventsAreStoredWithTheirParametersAndReadBackAfterAReopen) {
  ScratchDir dir;
  FakeClock clock;
  SandboxDevice device(true, clock.Fn());
  std::int64_t firstRun;
  {
    // The inner scope destroys the first sandbox before the second opens the file, so what is read
    // back has gone through storage.
    AnalyticsSandbox analytics({}, device, dir.File("analytics.db"));
    firstRun = analytics.RunId();
    analytics.LogEvent("SDKInfo", "Version", std::string("v2"));
    analytics.LogEvent("Level", "number", std::int64_t(7));
    analytics.LogEvent("ad_impression", {{"ad_platform", std::string("Net")}, {"value", 0.25}, {"currency", std::string("USD")}});
    EXPECT_TRUE(analytics.LoggedThisRun("Level"));
    EXPECT_FALSE(analytics.LoggedThisRun("Other"));
  }
  // The device reads this same clock, so the next event is stamped 60 seconds after the first
  // three: 1,700,000,060 instead of 1,700,000,000.
  clock.now += 60;
  AnalyticsSandbox reopened({}, device, dir.File("analytics.db"));
  EXPECT_GT(reopened.RunId(), firstRun);
  EXPECT_FALSE(reopened.LoggedThisRun("Level")) << "an earlier run's events are not this run's";
  reopened.LogEvent("Later");

  const std::vector<AnalyticsEvent> all = reopened.StoredEvents();
  // Three events of the first run and one of the second, oldest first. StoredEvents covers all
  // runs in the file, unlike LoggedThisRun.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].runId, firstRun);
  EXPECT_EQ(all[0].name, "SDKInfo");
  EXPECT_EQ(std::get<std::string>(all[0].parameters.at(0).value), "v2");
  EXPECT_EQ(std::get<std::int64_t>(all[1].parameters.at(0).value), 7);
  const auto& impression = all[2].parameters;
  ASSERT_EQ(impression.size(), 3u);
  EXPECT_EQ(impression[0].name, "ad_platform") << "parameters keep their order";
  EXPECT_EQ(impression[1].name, "value");
  EXPECT_DOUBLE_EQ(std::get<double>(impression[1].value), 0.25);
  EXPECT_DOUBLE_EQ(all[0].time, 1'700'000'000.0);
  EXPECT_EQ(all[3].runId, reopened.RunId());
  EXPECT_DOUBLE_EQ(all[3].time, 1'700'000'060.0);
}

TEST(AnalyticsSandbox, EventsWithNamesTheServiceRefusesAreDroppedWithAWarning) {
  SandboxDevice device(true);
  AnalyticsSandbox analytics({}, device, "");
  // Drops lines logged earlier, so the warning found at the end comes from this test.
  Log::ClearLines();
  // One name per rule: no characters, a space, a leading digit, and 42 characters where 40 is the
  // longest accepted.
  for (const char* bad : {"", "has space", "1starts_with_digit", "a_name_that_is_far_longer_than_forty_chars"})
    analytics.LogEvent(bad);
  // The event name is fine here, but a parameter name that is refused drops the whole event and
  // not just the parameter.
  analytics.LogEvent("ok", "bad-param", std::int64_t(1));
  // This name has exactly 40 characters, so it pins the limit as inclusive.
  analytics.LogEvent("FB_Exactly_Forty_Characters_Long_Name_XX");
  ASSERT_EQ(analytics.EventsThisRun().size(), 1u);
  EXPECT_EQ(analytics.EventsThisRun()[0].name, "FB_Exactly_Forty_Characters_Long_Name_XX");
  EXPECT_TRUE(Log::Contains("event name \"has space\" is not valid"));
}

TEST(AnalyticsSandbox, TheDependencyCheckAnswersTheConfiguredStatusOffTheMainThread) {
  SandboxDevice device(true);
  AnalyticsSettings settings;
  settings.dependencyStatus = DependencyStatus::UnavailableUpdateRequired;
  AnalyticsSandbox analytics(settings, device, "");
  std::optional<DependencyStatus> status;
  std::thread::id answeredOn;
  // The callback writes to locals by reference, so the wait below must finish while they are still
  // in scope.
  analytics.CheckAndFixDependencies([&](DependencyStatus s) {
    status = s;
    answeredOn = std::this_thread::get_id();
  });
  // The small extra over the configured latency makes sure the answer is due before the checks.
  RunFor(analytics, settings.latency + 0.05f);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, DependencyStatus::UnavailableUpdateRequired);
  EXPECT_EQ(ToString(*status), "UnavailableUpdateRequired");
  EXPECT_EQ(answeredOn, analytics.WorkerThreadId());
  EXPECT_NE(answeredOn, std::this_thread::get_id());
}
}  // namespace

namespace {
TEST(AnalyticsSandbox, TheFileKeepsOnlyTheLatestEventsAcrossRuns) {
  ScratchDir dir;
  FakeClock clock;
  SandboxDevice device(true, clock.Fn());
  AnalyticsSettings settings;
  // Three runs of four events write 12 in total. With room for 5, the last of run 1 and the four
  // of run 2 remain, so the bound counts across runs and the oldest go first.
  settings.maxStoredEvents = 5;
  for (int run = 0; run < 3; ++run) {
    AnalyticsSandbox analytics(settings, device, dir.File("analytics.db"));
    for (int i = 0; i < 4; ++i) analytics.LogEvent("event_" + std::to_string(run) + "_" + std::to_string(i));
  }
  AnalyticsSandbox reopened(settings, device, dir.File("analytics.db"));
  const std::vector<AnalyticsEvent> stored = reopened.StoredEvents();
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(stored.front().name, "event_1_3");
  EXPECT_EQ(stored.back().name, "event_2_3");
}
}  // namespace
