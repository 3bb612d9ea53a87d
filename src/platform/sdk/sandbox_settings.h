#pragma once
// How the sandbox services behave: which ads fill, how long they take, what
// the consent service answers, which remote values are served and so on. Read
// from content/sdk/sandbox.json, optionally overridden key by key by a second
// file, so that a test can make any network fill, fail or hang.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/analytics.h"
#include "platform/sdk/sdk_types.h"

// One ad format of one network.
struct AdFormatSettings {
  bool fill = true;
  int errorCode = 3;         // reported when fill is off
  std::string errorMessage;  // empty: the network's usual text for the code
  float latency = 1.0f;      // seconds from the load request to its answer
  bool hang = false;         // the load never answers
};

struct AdNetworkSettings {
  float initLatency = 0.5f;
  AdFormatSettings interstitial;
  AdFormatSettings rewarded;
  AdFormatSettings appOpen;
  AdFormatSettings banner;
  AdFormatSettings mediumRectangle;
  double revenuePerImpression = 0.0015;  // test revenue, in currency units
  std::string currency = "USD";
  std::string servingNetwork = "SandboxBidding";  // the mediated source named in revenue reports
};

struct FullScreenSettings {
  float headlessCloseAfter = 6.0f;  // headless runs close a full-screen ad by themselves
  float rewardedVideoSeconds = 5.0f;
};

struct ConsentSettings {
  bool required = true;
  bool canRequestAds = true;  // after the form (or when no form is needed)
  std::optional<SdkError> formError;
  float latency = 0.3f;
  float headlessDismissAfter = 1.0f;
};

struct AnalyticsSettings {
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  float latency = 0.2f;
  int maxStoredEvents = 5000;  // the file keeps the latest ones; older are pruned
};

struct RemoteConfigSettings {
  float fetchLatency = 0.5f;
  nlohmann::json values = nlohmann::json::object();  // key -> bool, number or string
};

struct ReviewSettings {
  bool available = true;
  float latency = 0.3f;
  float headlessDismissAfter = 2.0f;
};

struct UpdateSettings {
  bool available = false;
  std::optional<int> stalenessDays;
  int priority = 0;
  float latency = 0.3f;
  float downloadSeconds = 3.0f;
  bool userAccepts = true;
};

struct NotificationSettings {
  bool permissionGranted = true;
};

struct SandboxSettingsLoad;

struct SandboxSettings {
  bool offline = false;  // the device reaches no network at all
  FullScreenSettings fullScreen;
  AdNetworkSettings primaryAds;
  AdNetworkSettings secondaryAds;
  ConsentSettings consent;
  AnalyticsSettings analytics;
  RemoteConfigSettings remoteConfig;
  ReviewSettings review;
  UpdateSettings update;
  NotificationSettings notifications;

  // Built-in values, then the default file, then the override file (either path
  // may be empty). Every problem is reported as "FILE: key.path: problem"; the
  // settings then hold whatever could be applied.
  static SandboxSettingsLoad Load(const std::string& defaultPath, const std::string& overridePath);
  // Applies one JSON text over these settings; `fileName` only names errors.
  std::vector<std::string> Apply(const std::string& text, const std::string& fileName);
};

struct SandboxSettingsLoad {
  SandboxSettings settings;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};
