// The analytics events: every event of the game goes through these, behind
// the readiness gate and the custom-events switch.
#include "platform/sdk/sdk.h"
#include "services/firebase_manager.h"
#include "services/trivexa.h"

// Turns an event name and at most one parameter into a Firebase event. The custom loggers ask
// EventsAllowed first, so callers need no check of their own; a refused event is dropped, not kept
// for later. The switch is tested before readiness, so the log names the switch when both would
// refuse, and without a services object readiness alone decides. logAdImpression skips this method
// and reads the readiness flag itself.
bool FirebaseManager::EventsAllowed() {
  Trivexa* trivexa = Trivexa::Instance();
  if (trivexa && !trivexa->enableFirebaseLogs) {
    Trivexa::log("Firebase Custom Logs are Disabled. No Custom event will be logged.");
    return false;
  }
  if (!_FirebaseOkToUse) {
    Trivexa::log("Firebase is not Ready to use for Analytics.");
    return false;
  }
  return true;
}

void FirebaseManager::logSimpleEvent(const std::string& eventName) {
  if (!EventsAllowed()) return;
  Sdk::Analytics().LogEvent(eventName);
  Trivexa::log("FBEvent Loged: " + eventName);
}

void FirebaseManager::logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                                            const std::string& parameterValue) {
  if (!EventsAllowed()) return;
  // With half of the pair missing the event still goes out, only without its parameter.
  if (parameterName.empty() || parameterValue.empty()) {
    Sdk::Analytics().LogEvent(eventName);
    return;
  }
  Sdk::Analytics().LogEvent(eventName, parameterName, parameterValue);
  Trivexa::log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + parameterValue);
}

void FirebaseManager::logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                                            int parameterValue) {
  if (!EventsAllowed()) return;
  // Only the name can be missing here; a value of 0 is sent like any other number.
  if (parameterName.empty()) {
    Sdk::Analytics().LogEvent(eventName);
    return;
  }
  Sdk::Analytics().LogEvent(eventName, parameterName, static_cast<std::int64_t>(parameterValue));
  Trivexa::log("FBEvent Loged Parameterized: " + eventName + " " + parameterName + " " + std::to_string(parameterValue));
}

void FirebaseManager::logAdImpression(const SecondaryAdInfo& info) {
  if (!_FirebaseOkToUse) return;
  // Firebase reads revenue from "value" together with "currency", so the two have to be sent as a
  // pair.
  Sdk::Analytics().LogEvent("ad_impression", std::vector<AnalyticsParameter>{
                                                 {"ad_platform", std::string("AppLovin")},
                                                 {"ad_source", info.networkName},
                                                 {"ad_unit_name", info.adUnitIdentifier},
                                                 {"ad_format", info.adFormat},
                                                 {"value", info.revenue},
                                                 {"currency", std::string("USD")},
                                             });
}
