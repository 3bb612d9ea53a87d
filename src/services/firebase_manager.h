#pragma once
// The analytics and remote-configuration half of the services: the remote
// defaults, the first-day test and session count, the fetch of remote values,
// the typed remote getters and the event loggers. A plain process-wide object
// made on first use; the services component drives it and runs its inbox.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/analytics.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/secondary_ads.h"
#include "services/callback_inbox.h"

class FirebaseManager {
 public:
  using Defaults = std::map<std::string, RemoteDefault>;

  static FirebaseManager* Instance();
  // Forgets the process-wide instance (the services component goes, or a test ends).
  static void Reset();

  Defaults defaults;
  bool hasDefaults = false;  // the dictionary has been built
  bool _FirebaseOkToUse = false;
  int SDKsessionNumber = 0;
  int SDKSessionNumberToShowOpenAdFrom = 0;
  std::function<void(Defaults&)> customRemoteValuesFuntion;
  std::function<void()> setGameLogicRemoteValuesFuntion;

  bool isFirebaseOkToUse() const { return _FirebaseOkToUse; }
  void InitializeFirebase();
  bool shouldShowOpenAdsBasedOnSessionNo();
  void setFirebaseRemoteValuesGameLogicFN(std::function<void(Defaults&)> _customRemoteValuesFuntion,
                                          std::function<void()> GameLogicRemoteValuesFuntion);
  void callFirebaseCustomDefaults();

  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);

  void logSimpleEvent(const std::string& eventName);
  void logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                             const std::string& parameterValue);
  void logParameterizedEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
  // "ad_impression" for a revenue report of the secondary network; only the
  // readiness gate applies, not the custom-events switch.
  void logAdImpression(const SecondaryAdInfo& info);

  CallbackInbox& inbox() { return inbox_; }

 private:
  void TestDay0();
  void CountSession();
  void OnDependencies(DependencyStatus status);
  void BuildDefaults();
  void OnDefaultsSet();
  bool EventsAllowed();

  CallbackInbox inbox_;
};
