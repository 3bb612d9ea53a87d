/*
 * Brings Firebase up as a chain of callbacks and then serves remote values. InitializeFirebase
 * records day and session and requests the dependency check; OnDependencies builds the defaults
 * and hands them over; OnDefaultsSet raises the readiness flag and, if wanted, fetches and
 * activates, which ends in Trivexa's FetchComplete. Every callback passes through inbox_, so
 * answers from other threads move the chain on only when that inbox is drained.
 */
#include "services/firebase_manager.h"

#include "platform/engine/log.h"
#include "platform/sdk/sdk.h"
#include "platform/store/store.h"
#include "services/admob_open_ads.h"
#include "services/google_play_review_manager.h"
#include "services/max_open_ads.h"
#include "services/services_clock.h"
#include "services/services_text.h"
#include "services/trivexa.h"

namespace {
std::unique_ptr<FirebaseManager>& Slot() {
  // Built on first use and empty again after Reset, which is why Instance tests it on each call.
  static std::unique_ptr<FirebaseManager> instance;
  return instance;
}

void Say(const std::string& line) { Trivexa::log(line); }
}  // namespace

FirebaseManager* FirebaseManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<FirebaseManager>();
  return Slot().get();
}

// Destroys the inbox too, so wrapped callbacks still on their way do nothing. The next Instance()
// starts with readiness false and no defaults; pointers taken earlier are dangling.
void FirebaseManager::Reset() { Slot().reset(); }

// --- start-up ------------------------------------------------------------------------

void FirebaseManager::InitializeFirebase() {
  // Day and session come first because the dependency callback runs inside the request itself if
  // the answer arrives on the main thread.
  TestDay0();
  CountSession();
  Sdk::Analytics().CheckAndFixDependencies(
      inbox_.Wrap<DependencyStatus>([this](DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseManager::TestDay0() {
  Trivexa* trivexa = Trivexa::Instance();
  const std::string stored = Store::GetString("FirstLaunchDate", "");
  const std::string today = ServicesClock::LocalDate(ServicesClock::UtcNow());
  // Holds for the very first launch and for later launches on the same local date. The stored date
  // is never rewritten, so a launch on the next date turns it false.
  bool day0 = true;
  if (stored.empty()) {
    Store::SetString("FirstLaunchDate", today);
    Store::Save();
  } else if (stored != today) {
    day0 = false;
  }
  if (trivexa) trivexa->isDay0 = day0;
  Say(day0 ? "Today is D0" : "Today is Not D0");
}

void FirebaseManager::CountSession() {
  // A fresh object falls back to 0, so the first session ever counts as 1 and the next run reads 1
  // and stores 2.
  SDKsessionNumber = Store::GetInt("SDKsessionNumber", SDKsessionNumber) + 1;
  Store::SetInt("SDKsessionNumber", SDKsessionNumber);
  Say("User Session No is " + std::to_string(SDKsessionNumber));
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa) return;
  if (status != DependencyStatus::Available) {
    Log::Error("Could not resolve all Firebase dependencies: " + std::string(ToString(status)));
    // This path never reaches the fetch, so remote values are switched off and the open-ad manager
    // and the internet check are started from here.
    trivexa->GetValuesFromFirebase = false;
    trivexa->StartSelectedOpenAdManager();
    trivexa->isInternetAvailable();
    return;
  }
  BuildDefaults();
  callFirebaseCustomDefaults();
  Sdk::RemoteConfig().SetDefaults(defaults, inbox_.Wrap<>([this] { OnDefaultsSet(); }));
}

void FirebaseManager::BuildDefaults() {
  // Dereferenced without a test: OnDependencies has already returned if there is no services
  // object.
  const Trivexa& t = *Trivexa::Instance();
  const GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // Widens to 64 bits, the integer type getRemoteLong reads back.
  auto i = [](int v) { return RemoteDefault(static_cast<std::int64_t>(v)); };
  defaults.clear();
  defaults["SDKEnableLogs"] = t.EnableLogs;
  defaults["SDKDoubleBannerAds"] = t.DoubleBannerAds;
  defaults["SDKEnableOpenAds"] = t.EnableOpenAds;
  defaults["SDKMultipleOpenAds"] = t.ShowMultipleOpenAds;
  defaults["SDKTestMode"] = false;
  defaults["SDKEnableQualityControl"] = t.EnableQualityControl;
  defaults["SDK_adTimerInter"] = i(t.adTimerInter);
  defaults["SDKEnableInAppReview"] = review ? review->EnableInAppReview : false;
  defaults["SDKisBannerAdaptive"] = t.isBannerAdaptive;
  defaults["SDKEnableFirebaseLogs"] = t.enableFirebaseLogs;
  // Five switches start with other values than their remote defaults: test
  // mode (on), the splash wait (10 s), the review level (3) and the two
  // network choices (scene settings) hold until the remote values arrive.
  defaults["SDKmaxWaitToShowOpenAd"] = i(7);
  defaults["UserReviewLevelNo"] = i(5);
  defaults["SDKisBannerAdmob"] = t.isBannerAdmob;
  defaults["SDKisOpenAdsAdmob"] = t.isOpenAdsAdmob;
  defaults["SDKEnableForceUpdate"] = t.EnableForceUpdate;
  defaults["SDKEnableNoInternetCheck"] = t.EnableNoInternetCheck;
  defaults["SDKSessionNumberToShowOpenAdFrom"] = i(SDKSessionNumberToShowOpenAdFrom);
  defaults["SDKareIntertitialsAdmob"] = false;
  defaults["SDKareRewardedAdmob"] = false;
  hasDefaults = true;
}

void FirebaseManager::callFirebaseCustomDefaults() {
  // The method is public and may be called before BuildDefaults has filled the map.
  if (!hasDefaults) {
    Say("Firebase Default Set Values Funtion is Null, is this intentional?");
    return;
  }
  // The hook gets the map itself, after the built-in entries and before SetDefaults, so it can add
  // keys or override existing ones.
  if (customRemoteValuesFuntion) customRemoteValuesFuntion(defaults);
  Say("Custom Default Values Set.");
}

void FirebaseManager::OnDefaultsSet() {
  // Raised before the fetch: from here on events are sent and the getters answer from the defaults
  // until fetched values are activated.
  _FirebaseOkToUse = true;
  Say("Firebase is ready");
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa || !trivexa->GetValuesFromFirebase) return;
  // Activation waits for the fetch to answer. Neither result is examined, so FetchComplete also
  // follows a failed fetch and then works with the values already active.
  Sdk::RemoteConfig().Fetch(RemoteConfigService::DefaultCacheExpiration, inbox_.Wrap<const RemoteFetchResult&>([this](const RemoteFetchResult&) {
    Sdk::RemoteConfig().Activate(inbox_.Wrap<bool>([](bool) {
      if (Trivexa* t = Trivexa::Instance()) t->FetchComplete();
    }));
  }));
}

bool FirebaseManager::shouldShowOpenAdsBasedOnSessionNo() {
  // With a threshold of 3, sessions 1 and 2 are refused and session 3 is the first allowed. The
  // initial threshold of 0 refuses none.
  if (SDKsessionNumber < SDKSessionNumberToShowOpenAdFrom) {
    Say("OpenAds are Disabled because of Session Numbers.");
    return false;
  }
  Say("Session Check Matched for OpenAds. Should Show OpenAds.");
  return true;
}

void FirebaseManager::setFirebaseRemoteValuesGameLogicFN(std::function<void(Defaults&)> _customRemoteValuesFuntion,
                                                         std::function<void()> GameLogicRemoteValuesFuntion) {
  // OnDependencies uses this hook once, so it has to be set before the dependency check answers to
  // take part in the start-up defaults.
  customRemoteValuesFuntion = std::move(_customRemoteValuesFuntion);
  setGameLogicRemoteValuesFuntion = std::move(GameLogicRemoteValuesFuntion);
}

// --- remote getters ------------------------------------------------------------------

std::int64_t FirebaseManager::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  // DefaultValue is returned only before readiness. Afterwards remote config alone decides, so a
  // key also needs an entry in the defaults map.
  if (!_FirebaseOkToUse) return DefaultValue;
  const std::int64_t value = Sdk::RemoteConfig().GetValue(key).LongValue();
  Say("Getting Remote Value for Key: " + key + " Value:" + std::to_string(value));
  return value;
}

bool FirebaseManager::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const bool value = Sdk::RemoteConfig().GetValue(key).BooleanValue();
  Say("Getting Remote Value for Key: " + key + " Value:" + ServicesText::Bool(value));
  return value;
}

double FirebaseManager::getValueDouble(const std::string& key, double DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  const double value = Sdk::RemoteConfig().GetValue(key).DoubleValue();
  Say("Getting Remote Value for Key: " + key + " Value:" + ServicesText::Number(DefaultValue));
  return value;
}

std::string FirebaseManager::getValueString(const std::string& key, const std::string& DefaultValue) {
  if (!_FirebaseOkToUse) return DefaultValue;
  std::string value = Sdk::RemoteConfig().GetValue(key).StringValue();
  Say("Getting Remote Value for Key: " + key + " Value:" + DefaultValue);
  return value;
}
