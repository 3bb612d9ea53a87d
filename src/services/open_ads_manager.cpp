/*
 * Drives app-open ads from flags: callbacks and requests raise them, and Update carries them out
 * once per frame. At start-up a splash timer runs beside network initialisation, and whichever
 * ends first, the timer, a loaded ad, a failed load or a decision against ads, moves on to the
 * main menu. Opened hides visible banners and notes which they were, and Closed or FailedToShow
 * brings those back. The derived classes supply the network calls and report their events through
 * the protected methods.
 */
#include "services/open_ads_manager.h"

#include "services/firebase_manager.h"
#include "services/services_clock.h"
#include "services/services_text.h"
#include "services/trivexa.h"

VT_REGISTER(OpenAdsManager)

void OpenAdsManager::Reflect(Reflector<OpenAdsManager>& r) {
  // Closed schedules delayLoadCall by its name as a string, so the name registered here and the
  // one used there must stay the same.
  r.Field("isShowingOpenAd", &OpenAdsManager::isShowingOpenAd)
      .Field("openAdIsShownOnceOnStart", &OpenAdsManager::openAdIsShownOnceOnStart)
      .Method("delayLoadCall", &OpenAdsManager::delayLoadCall)
      .Method("showOpenAds", &OpenAdsManager::showOpenAds)
      .Method("LoadOpenAds", &OpenAdsManager::LoadOpenAds);
}

OpenAdsManager::OpenAdsManager() : loadTime(ServicesClock::UtcNow()) {}
// A copy starts with a fresh load time, not the other's, and takes over none of the other's flags
// or its running splash routine.
OpenAdsManager::OpenAdsManager(const OpenAdsManager& other) : Behaviour(other), loadTime(ServicesClock::UtcNow()) {}

void OpenAdsManager::Update() {
  // Drained first, so flags raised while draining are acted on in this same frame.
  inbox_.Drain();
  Trivexa* trivexa = Trivexa::Instance();
  // Each flag is cleared before its action runs, so a request raised by the action itself is kept
  // and not wiped out.
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    if (trivexa && trivexa->OpenAdBG) trivexa->OpenAdBG->SetActive(false);
  }
  if (CallFromFirebase_StartOpenAdFuntionality) {
    CallFromFirebase_StartOpenAdFuntionality = false;
    // The timer starts before initialisation, so its ID is already stored if a later step asks to
    // stop it.
    splashWaitRoutine = StartCoroutine(SplashWait());
    InternalOpeanAdOnStartup();
  }
  // Loading is tested before showing. When showOpenAds finds no ad it raises the load flag after
  // this test, so that load goes out on the next frame.
  if (flg_LoadOpenAd) {
    flg_LoadOpenAd = false;
    LoadOpenAds();
  }
  if (flg_showOpenAd) {
    flg_showOpenAd = false;
    showOpenAds();
  }
  if (flg_stopSceneWaitCoroutines) {
    flg_stopSceneWaitCoroutines = false;
    // Stopping the timer keeps it from loading the main menu a second time; an ID of 0 means that
    // none is running.
    if (splashWaitRoutine) StopCoroutine(splashWaitRoutine);
    splashWaitRoutine = 0;
    if (trivexa) SceneManager::LoadSceneAsync(trivexa->MainMenuSceneName);
  }
}

Routine OpenAdsManager::SplashWait() {
  Trivexa* trivexa = Trivexa::Instance();
  const float wait = trivexa ? trivexa->maxWaitToShowOpenAd : 0;
  co_await WaitForSeconds(wait);
  splashWaitRoutine = 0;
  // The player may have left the splash scene during the wait, and then no scene change is wanted.
  if (!InSplash()) co_return;
  Trivexa::log("Scene Switched after Waiting for Ad. " + ServicesText::Number(wait) + "S");
  SceneManager::LoadSceneAsync(trivexa->MainMenuSceneName);
}

bool OpenAdsManager::InSplash() const {
  const Trivexa* trivexa = Trivexa::Instance();
  return trivexa && trivexa->currentActiveSceneName == trivexa->SplashSceneName;
}

bool OpenAdsManager::NetworkReady(bool primary) const {
  const Trivexa* trivexa = Trivexa::Instance();
  if (trivexa && trivexa->isAdNetworkReady(primary)) return true;
  Trivexa::log("Open ad not loaded: its ad network is not initialised yet.");
  return false;
}

bool OpenAdsManager::Available(bool loaded) {
  // An ad loaded 3.5 hours ago still counts, and one loaded exactly 4 hours ago does not. The age
  // says something only together with loaded, since loadTime is first set at construction.
  const double hours = (ServicesClock::UtcNow() - loadTime) / 3600.0;
  Trivexa::log("IsOpenAdAvailable Values: " + ServicesText::Number(hours));
  Trivexa::log(loaded ? "OpenAd is not Null." : "OpenAd is Null.");
  return loaded && hours < kMaxAdAgeHours;
}

bool OpenAdsManager::DecideOnStartUp() {
  Trivexa* trivexa = Trivexa::Instance();
  if (!trivexa->EnableOpenAds) {
    if (InSplash()) {
      // With no ad to wait for, the splash ends on the flag instead of running out its full wait.
      flg_stopSceneWaitCoroutines = true;
      Trivexa::log("Open Ads are disabled. Cannot Show.");
    }
    return false;
  }
  if (!FirebaseManager::Instance()->shouldShowOpenAdsBasedOnSessionNo()) {
    if (InSplash()) flg_stopSceneWaitCoroutines = true;
    return false;
  }
  if (IsOpenAdAvailable()) return false;
  flg_LoadOpenAd = true;
  return true;
}

void OpenAdsManager::showOpenAds() {
  if (!IsOpenAdAvailable()) {
    // A request without a usable ad is not queued; it only triggers a load for a later request.
    flg_LoadOpenAd = true;
    Trivexa::log("Open Ad is not Available at the moment.");
    return;
  }
  Trivexa::log("Open Ad Show call Started.");
  if (isShowingOpenAd) {
    Trivexa::log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  StartCoroutine(ShowSoon());
}

Routine OpenAdsManager::ShowSoon() {
  // The show is put off by 0.2 seconds, so ShowAd has to check for itself that the ad is still
  // there.
  co_await WaitForSecondsRealtime(0.2f);
  ShowAd();
}

void OpenAdsManager::Loaded() {
  loadTime = ServicesClock::UtcNow();
  // Only the first load that finishes in the splash scene shows itself. The once-flag is set at
  // the request, not at display, so a further load cannot raise a second automatic show.
  if (InSplash() && !openAdIsShownOnceOnStart) {
    flg_stopSceneWaitCoroutines = true;
    openAdIsShownOnceOnStart = true;
    flg_showOpenAd = true;
  }
}

void OpenAdsManager::LoadFailed(const std::string& message) {
  Trivexa::log("Failed to load the open ad. (reason: {0}) " + message);
  if (InSplash()) flg_stopSceneWaitCoroutines = true;
}

void OpenAdsManager::Opened(const char* shownEvent, bool onlyWhenAnalyticsReady) {
  Trivexa* trivexa = Trivexa::Instance();
  // The note is taken only for a banner that is up now, so RestoreBanners later revives that one
  // and not one the game had hidden.
  if (trivexa->bannerBeingShown) {
    trivexa->OpenAdCheck_BannerBeingShown = true;
    trivexa->hideBanner();
  }
  if (trivexa->BigbannerBeingShown) {
    trivexa->OpenAdCheck_BigBannerBeingShown = true;
    trivexa->hideBigBanner();
  }
  isShowingOpenAd = true;
  Trivexa::log("Displayed app open ad");
  FirebaseManager* firebase = FirebaseManager::Instance();
  if (!onlyWhenAnalyticsReady || firebase->isFirebaseOkToUse()) firebase->logSimpleEvent(shownEvent);
}

void OpenAdsManager::Closed(bool logLastAdLines) {
  Trivexa* trivexa = Trivexa::Instance();
  Trivexa::log("Closed app open ad");
  isShowingOpenAd = false;
  // The start-up ad does not hold back the first interstitial.
  if (flg_temp) {
    flg_temp = false;
    // Backdating makes the interstitial wait look finished: closed at 1000 with adTimerInter 40,
    // the last ad counts as shown at 960. An ordinary ad closed then stores 1000 and the wait
    // starts over.
    trivexa->lastAdShownTime = ServicesClock::UtcNow() - trivexa->adTimerInter;
    if (logLastAdLines) Trivexa::log("Setting LAST at HandleAdDidDismissFullScreenContent if ");
  } else {
    trivexa->lastAdShownTime = ServicesClock::UtcNow();
    if (logLastAdLines) Trivexa::log("Setting LAST at HandleAdDidDismissFullScreenContent else ");
  }
  RestoreBanners();
  OpenAdDismissed = true;
  if (trivexa->ShowMultipleOpenAds) Invoke("delayLoadCall", 1);
}

// Leaves lastAdShownTime alone, so an ad that never appeared does not start a new waiting period.
void OpenAdsManager::FailedToShow(const std::string& message) {
  Trivexa::log("Failed to present the ad (reason: {0}) " + message);
  RestoreBanners();
  OpenAdDismissed = true;
}

void OpenAdsManager::RestoreBanners() {
  Trivexa* trivexa = Trivexa::Instance();
  if (trivexa->OpenAdCheck_BannerBeingShown) {
    // Each note is cleared as it is used, so a second call does not show the banner again.
    trivexa->OpenAdCheck_BannerBeingShown = false;
    trivexa->ShowCurrentBanner();
  }
  if (trivexa->OpenAdCheck_BigBannerBeingShown) {
    trivexa->OpenAdCheck_BigBannerBeingShown = false;
    trivexa->ShowCurrentBigBanner();
  }
}

// --- return to the app ---------------------------------------------------------

bool OpenAdsManager::shouldShowOpenAdOnAppStateChanged() {
  Trivexa* trivexa = Trivexa::Instance();
  const double elapsed = ServicesClock::UtcNow() - trivexa->lastAdShownTime;
  Trivexa::log(std::string("Pause OpenAds Value is:") + ServicesText::Bool(trivexa->pauseOpenAds) +
               " & LastAdShow Time: " + ServicesText::Number(elapsed));
  // More than 30 seconds must have passed since the last ad: one closed at 1000 still blocks at
  // 1030 and no longer at 1031.
  return elapsed > 30 && !trivexa->pauseOpenAds && FirebaseManager::Instance()->shouldShowOpenAdsBasedOnSessionNo();
}

void OpenAdsManager::checkForOpenAdsOnStateChanged(bool focus) {
  Trivexa* trivexa = Trivexa::Instance();
  // Worked out before focus is looked at, so its values are logged when focus is lost too.
  const bool rule = shouldShowOpenAdOnAppStateChanged();
  const bool notShowing = !trivexa->AdShowingAtTheMoment;
  if (focus && trivexa->ShowMultipleOpenAds && rule && notShowing && trivexa->EnableOpenAds) {
    Trivexa::log("Showing OpenAd on State Changed.");
    flg_showOpenAd = true;
    return;
  }
  Trivexa::log(std::string("Cannot Show Open Ads on State Changed.") + ServicesText::Bool(trivexa->ShowMultipleOpenAds) +
               " : " + ServicesText::Bool(rule) + " : " + ServicesText::Bool(notShowing) + " : " +
               ServicesText::Bool(trivexa->EnableOpenAds));
}
