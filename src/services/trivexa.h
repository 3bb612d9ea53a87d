#pragma once
// The game's own services component: consent, analytics and remote values at
// start-up, the session count and first-day test, the remote switches that
// steer the ad managers, the ad entry points behind the facade, review,
// update and connectivity. It lives on the splash scene's services object and
// survives every load. Outside callbacks reach it only through its inbox.
#include <exception>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/engine.h"
#include "platform/sdk/app_update.h"
#include "platform/sdk/primary_ads.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/secondary_ads.h"
#include "services/callback_inbox.h"

class Trivexa : public Behaviour {
  VT_COMPONENT(Trivexa, Behaviour)

  static constexpr const char* kVersion = "Trivexa_2_0";
  static inline Singleton<Trivexa> _Instance;  // the first, kept across scenes
  // Found in the loaded scenes on first use and kept across loads.
  static Trivexa* Instance();

  // --- deployment settings (content/settings/services.json) -----------------
  std::string settingsFile = "settings/services.json";  // under the content folder
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  bool GetValuesFromFirebase = true;
  bool EnableBannerOnInit = false;
  bool isChildDirected = false;
  std::string AdmobOpenAdID, AdmobBannerID, AdmobBigBannerID, AdmobInterID, AdmobRVideoID;
  std::string ApplovinSDKKey;  // never logged
  std::string ApplovinOpenAdID, ApplovinBannerUnitID, ApplovinBigBannerUnitID;
  std::string ApplovoinInterestitialUnitID, ApplovoinRewardedVideoUnitID;
  GameObject* OpenAdBG = nullptr;
  GameObject* RateUsDialog = nullptr;
  GameObject* NoInternetDialog = nullptr;

  // --- remote switches (start-up values until the remote values arrive) -----
  bool EnableLogs = true;
  bool DoubleBannerAds = false;
  bool EnableOpenAds = true;
  bool ShowMultipleOpenAds = false;
  bool EnableQualityControl = false;
  int adTimerInter = 0;  // seconds between full-screen ads
  bool isBannerAdaptive = true;
  bool enableFirebaseLogs = true;
  float maxWaitToShowOpenAd = 10;
  int UserReviewLevelNo = 3;
  bool isBannerAdmob = false;
  bool isOpenAdsAdmob = false;
  bool isTestModeEnabled = true;
  bool EnableNoInternetCheck = true;
  bool areIntertitialsAdmob = false;
  bool areRewardedAdmob = false;
  bool EnableForceUpdate = false;

  // --- run-time state --------------------------------------------------------
  bool _Consent = true;
  std::string currentActiveSceneName;
  double lastAdShownTime = 0;  // UTC seconds of the last full-screen ad (or start-up)
  bool AdShowingAtTheMoment = false;
  bool AdsSDKInitialized = false;
  bool SDKInitCallSent = false;
  bool runOnce = false;
  bool AdmobSDKInitialized = false;
  bool MaxSDKInitialized = false;  // the secondary network reported it is initialised
  // A small or large banner was asked for before the services or its network
  // were ready; it is shown once both are.
  bool bannerCalledBeforeInit = false;
  bool bigBannerCalledBeforeInit = false;
  bool bannerHideCallSent = false;
  bool bigBannerHideCallSent = false;
  bool bannerBeingShown = false;
  bool BigbannerBeingShown = false;
  bool OpenAdCheck_BannerBeingShown = false;
  bool OpenAdCheck_BigBannerBeingShown = false;
  bool StartFirebaseInitialization = false;
  bool flg_openGoogleReviewDialog = false;
  bool pauseOpenAds = false;
  RoutineId pauseOpenAdsRoutine = 0;
  bool isDay0 = false;
  bool logOnce = true;
  std::optional<AppUpdateInfo> appUpdateInfo;
  std::shared_ptr<AppUpdateRequest> appUpdateRequest;

  Trivexa() = default;
  Trivexa(const Trivexa& other);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;

  // --- start-up and remote values (trivexa.cpp, trivexa_remote.cpp) ---------
  void initTrivexa(bool PersonalizedContent, PrimaryAdPosition AdmobBannerPosition,
                   SecondaryBannerPosition bannerPosition, bool isDefaultBannerAdaptive);
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  bool canShowDoubleBanners() const { return DoubleBannerAds; }
  int getSessionNumber() const;
  std::int64_t getRemoteLong(const std::string& key, std::int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue);
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  void setFirebaseRemoteFuntionsForGameLogic(std::function<void(std::map<std::string, RemoteDefault>&)> customRemoteValues,
                                             std::function<void()> pullGameLogicRemoteValues);
  void setSDKInitCallback(std::function<void()> callback) { sdkInitCallback_ = std::move(callback); }
  // The steps run once the remote values were fetched and activated.
  void FetchComplete();
  // Starts the app-open manager that the switches select.
  void StartSelectedOpenAdManager();
  // Nothing is asked of an ad network before it reported it is initialised.
  bool isAdNetworkReady(bool primary) const { return primary ? AdmobSDKInitialized : MaxSDKInitialized; }
  // False while the banners' network is not initialised: the small or large
  // banner is then remembered and shown once it is.
  bool BannerNetworkReady(bool primary, bool big);
  // An ad network reported it is initialised: the banners asked of it meanwhile are shown.
  void OnAdNetworkInitialised(bool primary);

  // --- logging ----------------------------------------------------------------
  static void log(const std::string& msg);
  static void LogException(const std::exception* e, const std::string& msg);

  // --- ads (trivexa_ads.cpp) ---------------------------------------------------
  void ShowBanner(PrimaryAdSize AdmobAdsize, PrimaryAdPosition AdmobAdPosition, SecondaryBannerPosition bannerPosition,
                  bool overRideFirebaseSize);
  void showBigBanner(PrimaryAdPosition AdmobAdPosition, SecondaryBannerPosition bannerPosition);
  void hideBanner();
  void hideBigBanner();
  bool ShowInterestitial(std::function<void()> interAdClosed);
  void showRewardedVideoAds(std::function<void()> rewardedAdCompleted, const std::string& eventName,
                            std::function<void()> rewardedFailedCallback);
  bool isRewardedVideoAvailable();
  bool isInterestitialAvailable();
  // The interstitial timing rule: more than adTimerInter seconds since the last full-screen ad.
  bool canShowInterBecauseOfTimeCheck();
  // The small and large banners again, where they were last asked for.
  void ShowCurrentBanner();
  void ShowCurrentBigBanner();

  // --- app-open pause (trivexa_ads.cpp) ----------------------------------------
  void pauseOpenAdsTemporarily();
  void enableOpenAdsWhichWereTemporarilyPaused();
  bool isOpenAdsPaused() const { return pauseOpenAds; }
  Routine ResumeOpenAdsAfterPause();

  // --- analytics (trivexa_analytics.cpp) ----------------------------------------
  void logSimpleEvent(const std::string& eventName);
  void logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                             const std::string& parameterValue);
  void logParameterizedEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
  void Analytics_ProgressionEvent_Start(const std::string& _mode, const std::string& _environment, int _level);
  void Analytics_ProgressionEvent_Complete(const std::string& _mode, const std::string& _environment, int _level);
  void Analytics_ProgressionEvent_Fail(const std::string& _mode, const std::string& _environment, int _level);
  void Analytics_DesignEvent(const std::string& _event);

  // --- review, update, connectivity (trivexa_review.cpp) ------------------------
  bool ShowRateUsDialog(int currentGameLevel);
  void openReviewDialogByGoogle() { flg_openGoogleReviewDialog = true; }
  void setUserReviewValue(int value);
  int getUserReviewValue() const;
  bool isInternetAvailable();
  void StartUpdateCheck();
  Routine WaitForUpdate();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<Trivexa>& r);

 private:
  void ApplyStartUpValues();
  void AdsStartUpSteps();
  // The start-up steps that depend on remote switches, each run at most once.
  void StartQualityControl();
  void RetakeRemoteDecisions();

  CallbackInbox inbox_;
  std::function<void()> sdkInitCallback_;
  int sceneListener_ = 0;
  bool started_ = false;
  bool qualityControlStarted_ = false;
  bool updateCheckStarted_ = false;
};
