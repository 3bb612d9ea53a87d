// The services' naming operations over the analytics events.
#include <algorithm>

#include "services/firebase_manager.h"
#include "services/services_text.h"
#include "services/trivexa.h"

// The instance is used without a null check here and in the overloads below, so FirebaseManager
// must exist before the first event is sent.
void Trivexa::logSimpleEvent(const std::string& eventName) { FirebaseManager::Instance()->logSimpleEvent(eventName); }

void Trivexa::logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  FirebaseManager::Instance()->logParameterizedEvent(eventName, parameterName, parameterValue);
}

void Trivexa::logParameterizedEvent(const std::string& eventName, const std::string& parameterName, int parameterValue) {
  FirebaseManager::Instance()->logParameterizedEvent(eventName, parameterName, parameterValue);
}

namespace {
// Builds the one name pattern the three progression events share, so they differ only in the
// stage: mode "Easy", environment "City", level 3 and "_Start" give "FB_Easy_City_Level_3_Start".
std::string ProgressionName(const std::string& mode, const std::string& environment, int level, const char* stage) {
  return ServicesText::Trim("FB_" + mode + "_" + environment + "_Level_" + std::to_string(level) + stage);
}
}  // namespace

void Trivexa::Analytics_ProgressionEvent_Start(const std::string& _mode, const std::string& _environment, int _level) {
  logSimpleEvent(ProgressionName(_mode, _environment, _level, "_Start"));
}

void Trivexa::Analytics_ProgressionEvent_Complete(const std::string& _mode, const std::string& _environment, int _level) {
  logSimpleEvent(ProgressionName(_mode, _environment, _level, "_Complete"));
}

void Trivexa::Analytics_ProgressionEvent_Fail(const std::string& _mode, const std::string& _environment, int _level) {
  logSimpleEvent(ProgressionName(_mode, _environment, _level, "_Fail"));
}

// Spaces become underscores in a copy, which leaves the length unchanged. The limit of 37
// characters leaves room for the three of "FB_": 37 + 3 = 40 is sent, while a name of 38 would
// make 41 and is refused.
void Trivexa::Analytics_DesignEvent(const std::string& _event) {
  std::string name = _event;
  std::replace(name.begin(), name.end(), ' ', '_');
  // The service takes names of at most 40 characters, "FB_" included.
  if (name.size() < 38) {
    logSimpleEvent(ServicesText::Trim("FB_" + name));
    Log::Info("FB_" + name);
  } else {
    // A name that is too long is dropped whole, not shortened; the length logged is without the
    // prefix.
    log("Firebase event lenght is greater than 40 and the length is: " + std::to_string(name.size()));
  }
}
