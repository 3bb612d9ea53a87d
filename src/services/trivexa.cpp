/*
 * Runs the services from start-up to the first banner and holds the switches and state that the ad
 * managers read. Awake settles which component leads and applies the settings file; Start resets
 * the switches and asks for consent, whose outcome raises a flag that makes Update initialise
 * Firebase. Separately, initTrivexa runs the ad start-up steps once. Since the networks, the
 * remote values and the menu can become ready in different orders, early banner requests are
 * remembered as flags and replayed, and some start-up decisions can be taken again.
 */
#include "services/trivexa.h"

#include "platform/sdk/sdk.h"
#include "services/admob_banners.h"
#include "services/admob_open_ads.h"
#include "services/firebase_manager.h"
#include "services/google_play_review_manager.h"
#include "services/max_banners.h"
#include "services/max_open_ads.h"
#include "services/services_clock.h"
#include "services/services_settings.h"


VT_REGISTER(Trivexa)

void Trivexa::Reflect(Reflector<Trivexa>& r) {
  // ServicesSettings finds fields by these strings, so a name changed here must change in the
  // settings file as well, or it is reported as no such setting.
  r.Field("settingsFile", &Trivexa::settingsFile)
      .Field("SplashSceneName", &Trivexa::SplashSceneName)
      .Field("MainMenuSceneName", &Trivexa::MainMenuSceneName)
      .Field("GetValuesFromFirebase", &Trivexa::GetValuesFromFirebase)
      .Field("EnableLogs", &Trivexa::EnableLogs)
      .Field("EnableBannerOnInit", &Trivexa::EnableBannerOnInit)
      .Field("isChildDirected", &Trivexa::isChildDirected)
      .Field("AdmobOpenAdID", &Trivexa::AdmobOpenAdID)
      .Field("AdmobBannerID", &Trivexa::AdmobBannerID)
      .Field("AdmobBigBannerID", &Trivexa::AdmobBigBannerID)
      .Field("AdmobInterID", &Trivexa::AdmobInterID)
      .Field("AdmobRVideoID", &Trivexa::AdmobRVideoID)
      .Field("ApplovinSDKKey", &Trivexa::ApplovinSDKKey).Secret()
      .Field("ApplovinOpenAdID", &Trivexa::ApplovinOpenAdID)
      .Field("ApplovinBannerUnitID", &Trivexa::ApplovinBannerUnitID)
      .Field("ApplovinBigBannerUnitID", &Trivexa::ApplovinBigBannerUnitID)
      .Field("ApplovoinInterestitialUnitID", &Trivexa::ApplovoinInterestitialUnitID)
      .Field("ApplovoinRewardedVideoUnitID", &Trivexa::ApplovoinRewardedVideoUnitID)
      .Field("areIntertitialsAdmob", &Trivexa::areIntertitialsAdmob)
      .Field("areRewardedAdmob", &Trivexa::areRewardedAdmob)
      .Field("OpenAdBG", &Trivexa::OpenAdBG)
      .Field("RateUsDialog", &Trivexa::RateUsDialog)
      .Field("NoInternetDialog", &Trivexa::NoInternetDialog)
      // Read-only in practice: the switches as the remote values left them.
      .Field("DoubleBannerAds", &Trivexa::DoubleBannerAds)
      .Field("EnableOpenAds", &Trivexa::EnableOpenAds)
      .Field("ShowMultipleOpenAds", &Trivexa::ShowMultipleOpenAds)
      .Field("adTimerInter", &Trivexa::adTimerInter)
      .Field("maxWaitToShowOpenAd", &Trivexa::maxWaitToShowOpenAd)
      .Field("UserReviewLevelNo", &Trivexa::UserReviewLevelNo)
      .Field("isBannerAdmob", &Trivexa::isBannerAdmob)
      .Field("isOpenAdsAdmob", &Trivexa::isOpenAdsAdmob)
      .Field("isTestModeEnabled", &Trivexa::isTestModeEnabled)
      .Field("AdsSDKInitialized", &Trivexa::AdsSDKInitialized)
      .Field("AdmobSDKInitialized", &Trivexa::AdmobSDKInitialized)
      .Field("MaxSDKInitialized", &Trivexa::MaxSDKInitialized)
      .Field("bannerBeingShown", &Trivexa::bannerBeingShown)
      .Field("BigbannerBeingShown", &Trivexa::BigbannerBeingShown)
      .Field("EnableForceUpdate", &Trivexa::EnableForceUpdate)
      .Field("isDay0", &Trivexa::isDay0)
      .Method("openReviewDialogByGoogle", &Trivexa::openReviewDialogByGoogle)
      .Method("ShowRateUsDialog", &Trivexa::ShowRateUsDialog)
      .Method("isInternetAvailable", &Trivexa::isInternetAvailable)
      .Method("pauseOpenAdsTemporarily", &Trivexa::pauseOpenAdsTemporarily)
      .Method("enableOpenAdsWhichWereTemporarilyPaused", &Trivexa::enableOpenAdsWhichWereTemporarilyPaused)
      .Method("Analytics_DesignEvent", &Trivexa::Analytics_DesignEvent)
      .Method("logSimpleEvent", &Trivexa::logSimpleEvent);
}

// Copies the deployment settings, the dialog references and three switches. The rest, such as
// run-time state, the inbox and the init callback, starts from its default, so a copy does not
// inherit a start-up already in progress.
Trivexa::Trivexa(const Trivexa& o)
    : Behaviour(o),
      settingsFile(o.settingsFile),
      SplashSceneName(o.SplashSceneName),
      MainMenuSceneName(o.MainMenuSceneName),
      GetValuesFromFirebase(o.GetValuesFromFirebase),
      EnableBannerOnInit(o.EnableBannerOnInit),
      isChildDirected(o.isChildDirected),
      AdmobOpenAdID(o.AdmobOpenAdID),
      AdmobBannerID(o.AdmobBannerID),
      AdmobBigBannerID(o.AdmobBigBannerID),
      AdmobInterID(o.AdmobInterID),
      AdmobRVideoID(o.AdmobRVideoID),
      ApplovinSDKKey(o.ApplovinSDKKey),
      ApplovinOpenAdID(o.ApplovinOpenAdID),
      ApplovinBannerUnitID(o.ApplovinBannerUnitID),
      ApplovinBigBannerUnitID(o.ApplovinBigBannerUnitID),
      ApplovoinInterestitialUnitID(o.ApplovoinInterestitialUnitID),
      ApplovoinRewardedVideoUnitID(o.ApplovoinRewardedVideoUnitID),
      OpenAdBG(o.OpenAdBG),
      RateUsDialog(o.RateUsDialog),
      NoInternetDialog(o.NoInternetDialog),
      EnableLogs(o.EnableLogs),
      areIntertitialsAdmob(o.areIntertitialsAdmob),
      areRewardedAdmob(o.areRewardedAdmob) {}

// The search through the scenes runs only while Get has nothing to return, and an object found
// that way is marked to survive scene loads. The result is null when there is no such component.
Trivexa* Trivexa::Instance() {
  Trivexa* found = _Instance.Get();
  if (!found && (found = _Instance.Find())) DontDestroyOnLoad(found->gameObject());
  return found;
}

// --- logging -----------------------------------------------------------------------

void Trivexa::log(const std::string& msg) {
  Trivexa* self = _Instance;
  // Without an instance there is no switch to consult, so the message is printed.
  if (!self || self->EnableLogs) {
    Log::Info("Trivexa: " + msg);
    return;
  }
  // With logs off, a single notice is printed and later messages are dropped silently.
  if (self->logOnce) {
    self->logOnce = false;
    Log::Info("Trivexa: All Logs are Disabled");
  }
}

// Both parts are optional: an empty message or a null exception is left out.
void Trivexa::LogException(const std::exception* e, const std::string& msg) {
  if (!msg.empty()) log("Exception Helper Message: " + msg);
  if (e) log(std::string("Exception: ") + e->what());
}

// --- lifecycle ---------------------------------------------------------------------

void Trivexa::Awake() {
  // A later copy leaves here, so it does not apply the settings file a second time.
  if (!_Instance.KeepFirst(this, Singleton<Trivexa>::Copy::Kept)) return;
  if (!settingsFile.empty()) {
    const std::string& path = settingsFile;  // a file of the game's content
    // Climbs to the topmost parent so that the settings reach service components anywhere in the
    // hierarchy, not just those below this object.
    GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    // Done in Awake because Start already uses SplashSceneName and isChildDirected, which the file
    // may set. A bad entry is logged and does not stop the start-up.
    for (const std::string& e : ServicesSettings::ApplyFile(path, *root)) Log::Error(e);
  }
}

void Trivexa::OnEnable() {
  // The listener captures this, so OnDisable has to remove it; an id of 0 stands for no listener.
  sceneListener_ = gameObject()->world().scenes().AddLoadedListener(
      [this](const std::string& scene) { currentActiveSceneName = scene; });
}

void Trivexa::OnDisable() {
  if (sceneListener_) gameObject()->world().scenes().RemoveLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void Trivexa::OnDestroy() {
  // Only the leading component may reset Firebase; destroying a duplicate must leave the running
  // services alone.
  if (_Instance != this) return;
  FirebaseManager::Reset();
}

// Runs in Start, after the settings file was applied in Awake, so a file value for a switch
// assigned here is overwritten. EnableLogs, areIntertitialsAdmob and areRewardedAdmob are left out
// and keep theirs.
void Trivexa::ApplyStartUpValues() {
  AdShowingAtTheMoment = false;
  EnableQualityControl = false;
  DoubleBannerAds = false;
  EnableOpenAds = true;
  EnableNoInternetCheck = true;
  // Start-up counts as an ad shown, so the interval between full-screen ads is measured from here
  // at first.
  lastAdShownTime = ServicesClock::UtcNow();
  adTimerInter = 0;
  AdsSDKInitialized = false;
  isBannerAdmob = false;
  isBannerAdaptive = true;
  ShowMultipleOpenAds = false;
  BigbannerBeingShown = false;
  isOpenAdsAdmob = false;
  bannerCalledBeforeInit = false;
  bannerHideCallSent = false;
  bigBannerHideCallSent = false;
  bannerBeingShown = false;
  isTestModeEnabled = true;
  SDKInitCallSent = false;
  enableFirebaseLogs = true;
  _Consent = true;
  UserReviewLevelNo = 3;
  maxWaitToShowOpenAd = 10;
  OpenAdCheck_BannerBeingShown = false;
  OpenAdCheck_BigBannerBeingShown = false;
  EnableForceUpdate = false;
}

void Trivexa::Start() {
  if (_Instance != this || started_) return;
  started_ = true;
  log("Start Method Called.");
  currentActiveSceneName = SplashSceneName;
  Screen::SetSleepTimeout(-1);
  ApplyStartUpValues();

  ConsentRequestParameters parameters;
  parameters.tagForUnderAgeOfConsent = isChildDirected;
  // An error in the form still lets Firebase start, as does permission to request ads. If the form
  // closes without an error and without that permission, the flag stays down.
  auto onFormDismissed = inbox_.Wrap<std::optional<SdkError>>([this](std::optional<SdkError> error) {
    if (error) {
      Log::Error("Consent form error: " + error->message + " (code " + std::to_string(error->code) + ")");
      StartFirebaseInitialization = true;
    } else if (Sdk::Consent().CanRequestAds()) {
      StartFirebaseInitialization = true;
    }
  });
  // The form handler is captured by value because this callback runs after Start has returned.
  auto onUpdated = inbox_.Wrap<>([onFormDismissed] { Sdk::Consent().LoadAndShowConsentFormIfRequired(onFormDismissed); });
  auto onFailed = inbox_.Wrap<SdkError>([this](SdkError error) {
    log("Error in OnConsentInfoUpdated " + error.message);
    StartFirebaseInitialization = true;
  });
  // The lambda adapts the const reference handed over by the consent service to onFailed, which
  // takes its error by value.
  Sdk::Consent().RequestConsentInfoUpdate(
      parameters, onUpdated, [onFailed](const SdkError& error) { onFailed(error); });
}

void Trivexa::Update() {
  inbox_.Drain();
  // Firebase's callbacks are drained here too, before the flags below are tested, so a flag they
  // raise is acted on in the same update.
  if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->inbox().Drain();
  if (StartFirebaseInitialization) {
    // Lowered before the call, so one request starts one initialisation and a request raised
    // during the call is kept for the next update.
    StartFirebaseInitialization = false;
    FirebaseManager::Instance()->InitializeFirebase();
  }
  // openReviewDialogByGoogle merely raises this flag; the dialog itself is opened from here.
  if (flg_openGoogleReviewDialog) {
    flg_openGoogleReviewDialog = false;
    if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance()) review->ShowRateUsDialog();
  }
}

void Trivexa::OnApplicationFocus(bool focus) {
  // Nothing is checked before the ad start-up steps have run or while app-open ads are paused,
  // which keeps the return from a full-screen ad from triggering another one.
  if (AdsSDKInitialized && !pauseOpenAds) {
    if (!focus) {
      log("The App is in Bckground");
    } else {
      log("The App is No Longer in Bckground");
      // The casts give both branches one common type, which the conditional operator needs.
      OpenAdsManager* manager = isOpenAdsAdmob ? static_cast<OpenAdsManager*>(AdmobOpenAds::Instance())
                                               : static_cast<OpenAdsManager*>(MaxOpenAds::Instance());
      if (manager) manager->checkForOpenAdsOnStateChanged(true);
    }
  }
  if (pauseOpenAds) log("Cannot Show Open Ads because they are Temporarily Disabled.");
}

// --- the main menu's ad start-up ------------------------------------------------

void Trivexa::initTrivexa(bool PersonalizedContent, PrimaryAdPosition AdmobBannerPosition,
                          SecondaryBannerPosition bannerPosition, bool) {
  Log::Info(std::string("SDK VERSION: ") + kVersion);
  _Consent = PersonalizedContent;
  // The positions are stored before the steps below run, because those may show a banner straight
  // away.
  if (MaxBanners* max = MaxBanners::Instance()) max->CurrentSimpleBannerPosition = bannerPosition;
  if (AdmobBanners* admob = AdmobBanners::Instance()) {
    admob->CurrentSimpleBannerPosition = AdmobBannerPosition;
    admob->CurrentSimpleBannerSize = PrimaryAdSize::Banner();
  }
  // A repeated call still updates the consent and the banner positions, but the start-up steps run
  // once.
  if (!runOnce) AdsStartUpSteps();
}

void Trivexa::AdsStartUpSteps() {
  StartQualityControl();
  if (GooglePlayReviewManager* review = GooglePlayReviewManager::Instance()) review->loadData();
  // Besides blocking a second run, this tells RetakeRemoteDecisions that there are decisions to
  // take again.
  runOnce = true;
  logParameterizedEvent("SDKInfo", "Version", std::string(kVersion));
  if (EnableForceUpdate) StartUpdateCheck();
  else log("App Update is Disabled.");
  SDKInitCallSent = true;
  // Means that the services accept ad calls, not that a network is ready; each network has its own
  // flag, read by isAdNetworkReady.
  AdsSDKInitialized = true;
  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    // Cleared first: a banner network that is not ready yet marks it again.
    bannerCalledBeforeInit = false;
    ShowCurrentBanner();
    if (sdkInitCallback_) sdkInitCallback_();
    log("Show Banner Called Before Init.");
  }
}

void Trivexa::StartQualityControl() {
  // Called both at start-up and when the remote values arrive. The second flag makes sure it is
  // started once, whichever call first finds the switch on.
  if (!EnableQualityControl || qualityControlStarted_) return;
  qualityControlStarted_ = true;
  Sdk::QualityControl().create();
  Sdk::QualityControl().start();
  log("QC Started");
}

// The main menu may start the ads before the remote values arrive (a slow
// fetch outlasts the splash); what the start-up decided on the start-up
// values is decided again on the served ones.
void Trivexa::RetakeRemoteDecisions() {
  // If the ad start-up has not run yet there is nothing to correct: its steps will read the served
  // values themselves.
  if (!runOnce) return;
  StartQualityControl();
  GooglePlayReviewManager* review = GooglePlayReviewManager::Instance();
  // Loads the review data only if the feature is on and no review manager exists yet, so data
  // loaded at start-up is not requested twice.
  if (review && review->EnableInAppReview && !review->_reviewManager) review->loadData();
  if (EnableForceUpdate) StartUpdateCheck();
}

// A false answer has a side effect: it marks the small or the large banner as wanted, depending on
// big. The parenthesised conditional selects which of the two flags is assigned.
bool Trivexa::BannerNetworkReady(bool primary, bool big) {
  if (isAdNetworkReady(primary)) return true;
  (big ? bigBannerCalledBeforeInit : bannerCalledBeforeInit) = true;
  log("The ad network is not initialised yet: the banner is shown once it is.");
  return false;
}

void Trivexa::OnAdNetworkInitialised(bool primary) {
  // Only the network that currently serves banners matters. If the ad start-up has not run yet,
  // the flags stay as they are, and AdsStartUpSteps picks up the small banner's request.
  if (primary != isBannerAdmob || !AdsSDKInitialized) return;
  AdmobBanners* admob = AdmobBanners::Instance();
  MaxBanners* max = MaxBanners::Instance();
  if (bannerCalledBeforeInit) {
    bannerCalledBeforeInit = false;
    // Replays the request with the size, position and override flag kept by the banner manager,
    // since the flag records only that a banner was wanted.
    if (isBannerAdmob && admob) admob->ShowBanner(admob->CurrentSimpleBannerSize, admob->CurrentSimpleBannerPosition,
                                                  admob->isCurrentoverRideFirebaseSize);
    else if (!isBannerAdmob && max) max->ShowBanner(max->CurrentSimpleBannerPosition, max->isBannerOverridden);
    log("Show Banner Called Before Init.");
  }
  // Checked independently of the small banner, so both can be shown by the same call.
  if (bigBannerCalledBeforeInit) {
    bigBannerCalledBeforeInit = false;
    if (isBannerAdmob && admob) admob->showBigBanner(admob->CurrentBigBannerPosition);
    else if (!isBannerAdmob && max) max->showBigBanner(max->CurrentBigBannerPosition);
  }
}

void Trivexa::StartSelectedOpenAdManager() {
  OpenAdsManager* manager = isOpenAdsAdmob ? static_cast<OpenAdsManager*>(AdmobOpenAds::Instance())
                                           : static_cast<OpenAdsManager*>(MaxOpenAds::Instance());
  // Starts nothing itself: it raises a flag on the selected manager and leaves the other one
  // untouched.
  if (manager) manager->CallFromFirebase_StartOpenAdFuntionality = true;
  else Log::Error(std::string("Trivexa: no ") + (isOpenAdsAdmob ? "AdmobOpenAds" : "MaxOpenAds") +
                  " on the services object; app-open ads and the ad networks will not start");
}
