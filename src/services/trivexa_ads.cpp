// The ad entry points behind the facade: readiness and connectivity checks,
// the request events, and the manager of the network the switches select.
#include "services/admob_banners.h"
#include "services/interestitials_manager.h"
#include "services/max_banners.h"
#include "services/rv_manager.h"
#include "services/services_clock.h"
#include "services/services_text.h"
#include "services/trivexa.h"

namespace {
// Asked before the main menu started the ads: a fault of the caller. The call
// is logged and ignored; the game goes on.
constexpr const char* kNotInitialised = "!!!!SDK is not Initialized. Make sure you have called init funtion.!!!";
}  // namespace

// The request is logged before the connectivity check, so BannerAdShowRequested also counts
// requests that are then refused. Both networks' positions are passed in, and only the selected
// network's one is used.
void Trivexa::ShowBanner(PrimaryAdSize AdmobAdsize, PrimaryAdPosition AdmobAdPosition,
                         SecondaryBannerPosition bannerPosition, bool overRideFirebaseSize) {
  logSimpleEvent("BannerAdShowRequested");
  // This call can do more than answer: offline it may log an event and open the no-internet
  // dialog.
  if (!isInternetAvailable()) return;
  // One network gets the request. If the selected one has no instance, nothing is shown; the other
  // is not tried instead.
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->ShowBanner(AdmobAdsize, AdmobAdPosition, overRideFirebaseSize);
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->ShowBanner(bannerPosition, overRideFirebaseSize);
  }
}

void Trivexa::showBigBanner(PrimaryAdPosition AdmobAdPosition, SecondaryBannerPosition bannerPosition) {
  if (!AdsSDKInitialized) {
    log(kNotInitialised);
    return;
  }
  logSimpleEvent("BigBannerAdShowRequested");
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->showBigBanner(AdmobAdPosition);
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->showBigBanner(bannerPosition);
  }
}

void Trivexa::hideBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->hideBanner();
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->hideBanner();
  }
}

void Trivexa::hideBigBanner() {
  if (isBannerAdmob) {
    if (AdmobBanners* admob = AdmobBanners::Instance()) admob->hideBigBanner();
  } else if (MaxBanners* max = MaxBanners::Instance()) {
    max->hideBigBanner();
  }
}

// Repeats the banner request with the size and positions the managers hold. Both managers are read
// because ShowBanner takes both networks' arguments and picks between them itself; a missing
// manager is replaced by a standard banner at the top.
void Trivexa::ShowCurrentBanner() {
  AdmobBanners* admob = AdmobBanners::Instance();
  MaxBanners* max = MaxBanners::Instance();
  ShowBanner(admob ? admob->CurrentSimpleBannerSize : PrimaryAdSize::Banner(),
             admob ? admob->CurrentSimpleBannerPosition : PrimaryAdPosition::Top,
             max ? max->CurrentSimpleBannerPosition : SecondaryBannerPosition::TopCenter, false);
}

void Trivexa::ShowCurrentBigBanner() {
  AdmobBanners* admob = AdmobBanners::Instance();
  MaxBanners* max = MaxBanners::Instance();
  showBigBanner(admob ? admob->CurrentBigBannerPosition : PrimaryAdPosition::BottomLeft,
                max ? max->CurrentBigBannerPosition : SecondaryBannerPosition::BottomLeft);
}

// True comes only from the manager. On the early returns, and without a manager, the result is
// false and interAdClosed is not called here, so the caller must carry on by itself.
bool Trivexa::ShowInterestitial(std::function<void()> interAdClosed) {
  if (!AdsSDKInitialized) {
    log(kNotInitialised);
    return false;
  }
  logSimpleEvent("InterAdShowRequested");
  if (!isInternetAvailable()) return false;
  InterestitialsManager* manager = InterestitialsManager::Instance();
  return manager && manager->ShowInterestitial(std::move(interAdClosed));
}

// Neither callback is called when the request stops at the checks here. The event is logged after
// the connectivity check, so RVAdShowRequested leaves out requests refused there, unlike the
// interstitial's event.
void Trivexa::showRewardedVideoAds(std::function<void()> rewardedAdCompleted, const std::string& eventName,
                                   std::function<void()> rewardedFailedCallback) {
  if (!SDKInitCallSent) {
    if (!AdsSDKInitialized) log(kNotInitialised);
    return;
  }
  if (!isInternetAvailable()) return;
  logSimpleEvent("RVAdShowRequested");
  if (RVManager* manager = RVManager::Instance())
    manager->showRewardedVideoAds(std::move(rewardedAdCompleted),
                                  eventName.empty() ? std::nullopt : std::optional<std::string>(eventName),
                                  std::move(rewardedFailedCallback));
}

bool Trivexa::isRewardedVideoAvailable() {
  RVManager* manager = RVManager::Instance();
  return manager && manager->isRewardedVideoAdAvailable();
}

bool Trivexa::isInterestitialAvailable() {
  InterestitialsManager* manager = InterestitialsManager::Instance();
  return manager && manager->isInterestitialReadyToShow();
}

bool Trivexa::canShowInterBecauseOfTimeCheck() {
  const double elapsed = ServicesClock::UtcNow() - lastAdShownTime;
  log("LastAdShow Time: " + ServicesText::Number(elapsed) + "/" + std::to_string(adTimerInter));
  // The comparison is strict: with adTimerInter at 30, an elapsed time of exactly 30 still refuses
  // and 30.5 passes.
  return elapsed > adTimerInter;
}

// --- the temporary pause of app-open ads around other full-screen ads -----------

void Trivexa::pauseOpenAdsTemporarily() {
  pauseOpenAds = true;
  log("Temporary OpenAds Paused Enabled");
}

void Trivexa::enableOpenAdsWhichWereTemporarilyPaused() {
  log("Call sent to Enable Temporary OpenAds Paused");
  // A resume already waiting is dropped, so the delay counts from the latest call: calls at 0 and
  // 10 seconds lift the pause at about 25, not 15.
  if (pauseOpenAdsRoutine) StopCoroutine(pauseOpenAdsRoutine);
  pauseOpenAdsRoutine = StartCoroutine(ResumeOpenAdsAfterPause());
}

Routine Trivexa::ResumeOpenAdsAfterPause() {
  co_await WaitForSeconds(15);
  pauseOpenAds = false;
  // Clearing the handle marks that no resume is waiting, so the next enable call does not try to
  // stop a finished routine.
  pauseOpenAdsRoutine = 0;
  log("Temporary OpenAds Paused Disabled");
}
