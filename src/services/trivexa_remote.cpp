// The remote switches: getters that forward to the analytics half, and the
// steps that copy the fetched values into the switches.
#include <limits>

#include "platform/sdk/primary_ads.h"
#include "services/firebase_manager.h"
#include "services/google_play_review_manager.h"
#include "services/services_clock.h"
#include "services/services_text.h"
#include "services/trivexa.h"

using ServicesText::Bool;
using ServicesText::Number;

int Trivexa::getSessionNumber() const { return FirebaseManager::Instance()->SDKsessionNumber; }

// These getters hand the caller's default on with the key, and like the events they need
// FirebaseManager to exist.
std::int64_t Trivexa::getRemoteLong(const std::string& key, std::int64_t DefaultValue) {
  return FirebaseManager::Instance()->getRemoteLong(key, DefaultValue);
}
bool Trivexa::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  return FirebaseManager::Instance()->getRemoteValuebool(key, DefaultValue);
}
double Trivexa::getValueDouble(const std::string& key, double DefaultValue) {
  return FirebaseManager::Instance()->getValueDouble(key, DefaultValue);
}
std::string Trivexa::getValueString(const std::string& key, const std::string& DefaultValue) {
  return FirebaseManager::Instance()->getValueString(key, DefaultValue);
}

// Both hooks are handed over to FirebaseManager and not kept here. FetchComplete later runs the
// one it finds in setGameLogicRemoteValuesFuntion.
void Trivexa::setFirebaseRemoteFuntionsForGameLogic(
    std::function<void(std::map<std::string, RemoteDefault>&)> customRemoteValues,
    std::function<void()> pullGameLogicRemoteValues) {
  FirebaseManager::Instance()->setFirebaseRemoteValuesGameLogicFN(std::move(customRemoteValues),
                                                                 std::move(pullGameLogicRemoteValues));
}

// Applies a finished fetch. The order matters: the switches are copied first, because the game's
// hook, the test units, the timer and the start of the open-ad manager all come after them and
// must see the new values.
void Trivexa::FetchComplete() {
  FirebaseManager& firebase = *FirebaseManager::Instance();
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // The field's present value is passed as the default, so the built-in settings double as the
  // fallbacks.
  auto flag = [&](const char* key, bool& field) { field = firebase.getRemoteValuebool(key, field); };
  // A served number that no int holds keeps the switch as it was, and says so.
  auto whole = [&](const char* key, int& field) {
    // The value is read as 64 bits and checked before the cast. A served 3000000000 is above the
    // int maximum of 2147483647, so a switch that held 30 stays at 30.
    const std::int64_t value = firebase.getRemoteLong(key, field);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
      log(std::string("Remote value ") + key + " " + std::to_string(value) + " is out of range; keeping " +
          std::to_string(field));
      return;
    }
    field = static_cast<int>(value);
  };

  flag("SDKEnableLogs", EnableLogs);
  flag("SDKDoubleBannerAds", DoubleBannerAds);
  flag("SDKEnableOpenAds", EnableOpenAds);
  flag("SDKMultipleOpenAds", ShowMultipleOpenAds);
  flag("SDKEnableQualityControl", EnableQualityControl);
  whole("SDK_adTimerInter", adTimerInter);
  flag("SDKisBannerAdaptive", isBannerAdaptive);
  flag("SDKEnableFirebaseLogs", enableFirebaseLogs);
  // The wait is a float but travels as a whole number, so a present value of 4.5 is offered as the
  // default 4.
  maxWaitToShowOpenAd = static_cast<float>(
      firebase.getRemoteLong("SDKmaxWaitToShowOpenAd", static_cast<std::int64_t>(maxWaitToShowOpenAd)));
  whole("UserReviewLevelNo", UserReviewLevelNo);
  flag("SDKisBannerAdmob", isBannerAdmob);
  flag("SDKisOpenAdsAdmob", isOpenAdsAdmob);
  flag("SDKTestMode", isTestModeEnabled);
  flag("SDKEnableNoInternetCheck", EnableNoInternetCheck);
  // This limit lives in FirebaseManager, not in this class, so it is written there directly.
  whole("SDKSessionNumberToShowOpenAdFrom", firebase.SDKSessionNumberToShowOpenAdFrom);
  flag("SDKareIntertitialsAdmob", areIntertitialsAdmob);
  flag("SDKareRewardedAdmob", areRewardedAdmob);
  // The local copy gives the flag step something to fill and the log line below something to print
  // even when there is no review manager.
  bool enableReview = review ? review->EnableInAppReview : false;
  flag("SDKEnableInAppReview", enableReview);
  if (review) review->EnableInAppReview = enableReview;
  flag("SDKEnableForceUpdate", EnableForceUpdate);

  // The game's hook is optional. It runs after the switches are set, so it can rely on them.
  if (firebase.setGameLogicRemoteValuesFuntion) firebase.setGameLogicRemoteValuesFuntion();

  log(std::string("FirebaseFetchData:Complete: EnableLogs:") + Bool(EnableLogs) + " TestMode:" + Bool(isTestModeEnabled) +
      " MoreBanner: " + Bool(DoubleBannerAds) + " MultipleOpenAds: " + Bool(ShowMultipleOpenAds) +
      " QC: " + Bool(EnableQualityControl) + " OAds:" + Bool(EnableOpenAds) + "AdTimer: " + std::to_string(adTimerInter) +
      "S isBannerAdaptive" + Bool(isBannerAdaptive) + " enableFirebaseLogs:" + Bool(enableFirebaseLogs) +
      " maxWaitToShowOpenAd:" + Number(maxWaitToShowOpenAd) + " EnableReview:" + Bool(enableReview) +
      " UserReviewLevelNo:" + std::to_string(UserReviewLevelNo) + " isBannerAdmob:" + Bool(isBannerAdmob) +
      " isOpenAdsAdmob:" + Bool(isOpenAdsAdmob) + " ForceUpdate:" + Bool(EnableForceUpdate) +
      " EnableNoInternetCheck:" + Bool(EnableNoInternetCheck) +
      " SessionNumberToShowOpenAdFrom:" + std::to_string(firebase.SDKSessionNumberToShowOpenAdFrom) +
      " areIntertitialsAdmob:" + Bool(areIntertitialsAdmob) + " areRewardedAdmob:" + Bool(areRewardedAdmob));

  // Test mode overwrites the unit ids in place, and nothing in this method puts the former ones
  // back. This has to happen before the open-ad manager starts below. Both banner kinds share one
  // test unit.
  if (isTestModeEnabled) {
    AdmobBannerID = PrimaryTestUnits::Banner;
    AdmobBigBannerID = PrimaryTestUnits::Banner;
    AdmobOpenAdID = PrimaryTestUnits::AppOpen;
    AdmobInterID = PrimaryTestUnits::Interstitial;
    AdmobRVideoID = PrimaryTestUnits::Rewarded;
  }

  // Moves the last showing back by one full interval, using the interval just fetched, so the
  // fetch itself does not make the player wait. With a last showing at 100 and an interval of 30
  // it becomes 70, and the time check passes as soon as the clock is beyond 100.
  lastAdShownTime -= adTimerInter;
  log("Setting LAST at Fetch Complete.");

  // Runs once the switches and unit ids are final, and before the open-ad manager is started.
  RetakeRemoteDecisions();

  StartSelectedOpenAdManager();
  // The answer is ignored; the call is made for its side effects, the offline event and the
  // dialog.
  isInternetAvailable();
}
