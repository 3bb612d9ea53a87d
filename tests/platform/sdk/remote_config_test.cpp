/*
 * Exercises the remote config sandbox: served values are fetched, activated and then read by key
 * with a type and a source. Fetch, Activate and SetDefaults report through callbacks that arrive
 * while Tick runs, so the tests step frames before they look at results. Separate runs of the game
 * are separate sandboxes on one database file, with a fake wall clock deciding how old a fetch is.
 */
#include "platform/sdk/remote_config_sandbox.h"

#include <gtest/gtest.h>

#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

namespace {
constexpr float kTwelveHours = RemoteConfigService::DefaultCacheExpiration;

struct Launch {
  std::optional<RemoteFetchResult> fetched;
  bool activated = false;
};

// One start-up of the game: fetch with the 12-hour expiry, then activate.
Launch FetchAndActivate(RemoteConfigSandbox& remote) {
  Launch run;
  remote.Fetch(kTwelveHours, [&](const RemoteFetchResult& r) {
    run.fetched = r;
    // The flag says that the continuation ran, not that values changed: its argument is dropped
    // here.
    remote.Activate([&](bool) { run.activated = true; });
  });
  // Both callbacks write to the local above by reference, so they must arrive within these 60
  // frames.
  RunFor(remote, 1);
  return run;
}

RemoteConfigSettings Serving(int timer) {
  RemoteConfigSettings s;
  s.values = {{"SDK_adTimerInter", timer}, {"SDKTestMode", true}, {"ratio", 0.5}, {"name", "blue"}};
  return s;
}

TEST(RemoteConfigSandbox, AFetchIsCachedForTwelveHoursAcrossRuns) {
  ScratchDir dir;
  FakeClock clock;
  SandboxDevice device(true, clock.Fn());
  const std::string db = dir.File("analytics.db");
  {
    RemoteConfigSandbox first(Serving(30), device, db);
    Launch run = FetchAndActivate(first);
    ASSERT_TRUE(run.fetched && run.fetched->success && run.activated);
    EXPECT_FALSE(run.fetched->fromCache);
    EXPECT_EQ(first.GetValue("SDK_adTimerInter").LongValue(), 30);
    EXPECT_EQ(first.NetworkFetches(), 1);
  }
  // Eleven hours later the served values changed, but the cache still answers.
  clock.now += 11 * 3600;
  {
    RemoteConfigSandbox second(Serving(60), device, db);
    // Read before this sandbox has fetched, so the 30 comes from the database although 60 is now
    // served.
    EXPECT_EQ(second.GetValue("SDK_adTimerInter").LongValue(), 30) << "activated values persist";
    Launch run = FetchAndActivate(second);
    ASSERT_TRUE(run.fetched && run.fetched->success);
    EXPECT_TRUE(run.fetched->fromCache);
    EXPECT_EQ(second.NetworkFetches(), 0);
    EXPECT_EQ(second.GetValue("SDK_adTimerInter").LongValue(), 30);
  }
  // Past twelve hours since that fetch, a new one goes to the network.
  clock.now += 1 * 3600 + 1;
  // 39600 + 3601 = 43201 s since the first fetch, one past the limit of 43200. The cached answer
  // at eleven hours must not have renewed the fetch time, or the age would be 3601 s and the cache
  // would answer again.
  RemoteConfigSandbox third(Serving(60), device, db);
  Launch run = FetchAndActivate(third);
  ASSERT_TRUE(run.fetched && run.fetched->success);
  EXPECT_FALSE(run.fetched->fromCache);
  EXPECT_EQ(third.NetworkFetches(), 1);
  EXPECT_EQ(third.GetValue("SDK_adTimerInter").LongValue(), 60);
  // Ticks do not move the fake clock, so the stored time can be compared exactly.
  EXPECT_DOUBLE_EQ(*third.LastFetchTime(), clock.now);
}

TEST(RemoteConfigSandbox, ReadsAreTypedAndSayWhereTheValueCameFrom) {
  SandboxDevice device(true);
  RemoteConfigSandbox remote(Serving(30), device, "");
  bool defaultsSet = false;
  remote.SetDefaults({{"SDK_adTimerInter", std::int64_t(0)}, {"SDKEnableLogs", true}, {"wait", 7.5}},
                     [&] { defaultsSet = true; });
  EXPECT_FALSE(defaultsSet) << "the continuation comes in a later frame";
  remote.Tick(kFrame);
  EXPECT_TRUE(defaultsSet);
  EXPECT_EQ(remote.GetValue("SDK_adTimerInter").Source(), RemoteValueSource::Default);
  EXPECT_EQ(remote.GetValue("SDK_adTimerInter").LongValue(), 0);

  FetchAndActivate(remote);
  const RemoteConfigValue timer = remote.GetValue("SDK_adTimerInter");
  EXPECT_EQ(timer.Source(), RemoteValueSource::Remote);
  EXPECT_EQ(timer.LongValue(), 30);
  EXPECT_DOUBLE_EQ(timer.DoubleValue(), 30.0);
  EXPECT_TRUE(remote.GetValue("SDKTestMode").BooleanValue());
  EXPECT_DOUBLE_EQ(remote.GetValue("ratio").DoubleValue(), 0.5);
  EXPECT_EQ(remote.GetValue("name").StringValue(), "blue");
  EXPECT_EQ(remote.GetValue("name").LongValue(), 0);
  // The served set lacks this key and "wait", so activation leaves their defaults readable; it
  // replaced only the default that shares a key with a served value.
  EXPECT_TRUE(remote.GetValue("SDKEnableLogs").BooleanValue());
  EXPECT_EQ(remote.GetValue("SDKEnableLogs").Source(), RemoteValueSource::Default);
  EXPECT_DOUBLE_EQ(remote.GetValue("wait").DoubleValue(), 7.5);
  EXPECT_EQ(remote.GetValue("wait").LongValue(), 7);
  const RemoteConfigValue missing = remote.GetValue("missing");
  EXPECT_EQ(missing.Source(), RemoteValueSource::Static);
  EXPECT_FALSE(missing.BooleanValue());
  EXPECT_EQ(missing.LongValue(), 0);
}

TEST(RemoteConfigSandbox, OfflineAFetchFailsAndTheDefaultsStay) {
  SandboxDevice device(true);
  device.SetOffline(true);
  RemoteConfigSandbox remote(Serving(30), device, "");
  remote.SetDefaults({{"SDK_adTimerInter", std::int64_t(5)}}, nullptr);
  // Starts true, so the false expected below can only come from the callback.
  bool changed = true;
  std::optional<RemoteFetchResult> result;
  remote.Fetch(kTwelveHours, [&](const RemoteFetchResult& r) {
    result = r;
    remote.Activate([&](bool c) { changed = c; });
  });
  RunFor(remote, 1);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->success);
  EXPECT_FALSE(result->error.empty());
  EXPECT_FALSE(changed);
  EXPECT_EQ(remote.GetValue("SDK_adTimerInter").LongValue(), 5);
}
}  // namespace

namespace {
// Text that is not a finite number within int64 reads as 0: 9223372036854775808 is one above the
// maximum. 2147483648 passes because the result is 64 bits wide, and a fraction is cut off, so
// 30.9 reads as 30.
TEST(RemoteConfigValue, NumbersBeyondTheirTypeReadAsNoNumber) {
  struct Case {
    const char* raw;
    std::int64_t asLong;
  };
  const Case cases[] = {
      {"1e308", 0},           {"-1e308", 0}, {"9223372036854775808", 0}, {"1e19", 0}, {"nan", 0}, {"inf", 0},
      {"2147483648", 2147483648}, {"30.9", 30}, {"-7", -7},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoteConfigValue(c.raw, RemoteValueSource::Remote).LongValue(), c.asLong) << c.raw;
}
}  // namespace
