/*
 * Checks how sandbox settings are read from a JSON defaults file and an override file laid over
 * it. Load returns the settings together with a list of error texts, so a bad file is reported and
 * does not stop the caller. The tests either read the shipped file or write a small override to a
 * scratch directory and load it on top.
 */
#include "platform/sdk/sandbox_settings.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk_test_support.h"

using ::testing::HasSubstr;

namespace {
const std::string kDefaults = std::string(VENTRICLE_CONTENT_DIR) + "/sdk/sandbox.json";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. Opening truncates, which lets one name be written again and again.
std::string Write(const ScratchDir& dir, const char* name, const std::string& text) {
  const std::string path = dir.File(name);
  std::ofstream(path) << text;
  return path;
}

TEST(SandboxSettings, TheShippedFileLoadsWithoutErrors) {
  SandboxSettingsLoad load = SandboxSettings::Load(kDefaults, "");
  // The message is evaluated only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(load.ok()) << load.errors.front();
  EXPECT_FALSE(load.settings.offline);
  EXPECT_TRUE(load.settings.consent.required);
  EXPECT_EQ(load.settings.analytics.dependencyStatus, DependencyStatus::Available);
  EXPECT_EQ(load.settings.remoteConfig.values.at("SDKmaxWaitToShowOpenAd"), 7);
  EXPECT_EQ(load.settings.secondaryAds.interstitial.errorCode, 204);
}

TEST(SandboxSettings, AnOverrideChangesOnlyTheKeysItNames) {
  ScratchDir dir;
  const std::string over = Write(dir, "over.json", R"({
    // comments are allowed
    "secondaryAds": { "interstitial": { "fill": false, "errorCode": -1009 } },
    "analytics": { "dependencyStatus": "unavailable-missing" },
    "update": { "stalenessDays": null },
    "remoteConfig": { "values": { "SDK_adTimerInter": 30, "SDKTestMode": null } }
  })");
  SandboxSettingsLoad load = SandboxSettings::Load(kDefaults, over);
  ASSERT_TRUE(load.ok()) << load.errors.front();
  const SandboxSettings& s = load.settings;
  EXPECT_FALSE(s.secondaryAds.interstitial.fill);
  EXPECT_EQ(s.secondaryAds.interstitial.errorCode, -1009);
  EXPECT_FLOAT_EQ(s.secondaryAds.interstitial.latency, 1.0f);  // kept from the defaults
  EXPECT_TRUE(s.secondaryAds.rewarded.fill);
  EXPECT_EQ(s.analytics.dependencyStatus, DependencyStatus::UnavailableMissing);
  // A null clears an optional setting, and inside "values" it removes the key, while unnamed
  // neighbours such as SDKEnableOpenAds stay.
  EXPECT_FALSE(s.update.stalenessDays.has_value());
  EXPECT_EQ(s.remoteConfig.values.at("SDK_adTimerInter"), 30);
  EXPECT_FALSE(s.remoteConfig.values.contains("SDKTestMode"));
  EXPECT_TRUE(s.remoteConfig.values.contains("SDKEnableOpenAds"));
}

TEST(SandboxSettings, ProblemsNameTheFileAndTheKey) {
  ScratchDir dir;
  // The expected column follows from the limit of 200: the text before the brackets is 27
  // characters long and opens two levels, so the 199th bracket, at column 27 + 199 = 226, opens
  // level 201.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Each text holds a single problem. 1e400 does not fit a double and fails as JSON, while 1e300
  // parses and is caught by the range check of its key. 4294967296 and -3000000000 lie outside a
  // 32-bit int.
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {R"({ "primaryAds": { "banner": { "latency": -1 } } })", "primaryAds.banner.latency: must not be negative"},
      {R"({ "primaryAds": { "banner": { "fil": true } } })", "primaryAds.banner.fil: unknown key"},
      {R"({ "consent": { "required": "yes" } })", "consent.required: expected true or false"},
      {R"({ "analytics": { "dependencyStatus": "broken" } })", "analytics.dependencyStatus: unknown status"},
      {R"({ "consent": { "formError": { "code": "x" } } })", "consent.formError.code: expected a whole number"},
      {R"({ "remoteConfig": { "values": { "k": [1] } } })", "remoteConfig.values.k: expected"},
      {R"({ "offline": false, )", "not valid JSON"},
      {R"([1, 2])", "expected a JSON object"},
      // Nesting and numbers beyond what any setting can hold.
      {R"({ "consent": { "required": )" + deep + "} }", "line 1, column 226: values nest deeper than 200 levels"},
      {R"({ "primaryAds": { "banner": { "latency": 1e400 } } })", "not valid JSON"},
      {R"({ "primaryAds": { "banner": { "latency": 1e300 } } })", "primaryAds.banner.latency: must be at most 86400"},
      {R"({ "consent": { "formError": { "code": 4294967296 } } })", "consent.formError.code: expected a whole number from"},
      {R"({ "update": { "stalenessDays": -3000000000 } })", "update.stalenessDays: expected a whole number from"},
  };
  for (const Case& c : cases) {
    const std::string path = Write(dir, "bad.json", c.text);
    SandboxSettingsLoad load = SandboxSettings::Load(kDefaults, path);
    // One error per file: a problem must not set off further messages. The text is cut to 80
    // characters because the nested case is over 10000 long.
    EXPECT_EQ(load.errors.size(), 1u) << c.text.substr(0, 80);
    if (load.errors.empty()) continue;
    // The message must blame the override, not the defaults file loaded with it.
    EXPECT_THAT(load.errors[0], HasSubstr(path + ": ")) << c.text.substr(0, 80);
    EXPECT_THAT(load.errors[0], HasSubstr(c.expected)) << c.text.substr(0, 80);
  }
}

TEST(SandboxSettings, AMissingFileIsAnErrorAndTheBuiltInValuesRemain) {
  SandboxSettingsLoad load = SandboxSettings::Load("/nonexistent/sandbox.json", "");
  ASSERT_EQ(load.errors.size(), 1u);
  EXPECT_THAT(load.errors[0], HasSubstr("/nonexistent/sandbox.json: cannot open"));
  EXPECT_TRUE(load.settings.primaryAds.interstitial.fill);
}
}  // namespace
