#pragma once
// What both app-open managers share: the per-frame steps that act on the
// flags their network callbacks set, the splash wait, the show request, the
// return-to-app rule and the handling of an opened or closed ad. Each network
// brings its own start-up, load, availability and show.
#include <string>

#include "platform/engine/engine.h"
#include "services/callback_inbox.h"

class OpenAdsManager : public Behaviour {
  VT_COMPONENT(OpenAdsManager, Behaviour)

  static constexpr double kMaxAdAgeHours = 4;

  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  double loadTime = 0;  // UTC seconds when the current ad was loaded
  bool openAdIsShownOnceOnStart = false;
  RoutineId splashWaitRoutine = 0;
  bool CallFromFirebase_StartOpenAdFuntionality = false;
  bool flg_LoadOpenAd = false;
  bool flg_showOpenAd = false;
  bool flg_temp = false;  // the ad now loading or showing is the start-up ad
  bool flg_stopSceneWaitCoroutines = false;

  OpenAdsManager();
  OpenAdsManager(const OpenAdsManager& other);

  void Update() override;

  void checkForOpenAdsOnStateChanged(bool focus);
  bool shouldShowOpenAdOnAppStateChanged();
  virtual bool IsOpenAdAvailable() = 0;
  virtual void LoadOpenAds() = 0;
  void showOpenAds();
  void delayLoadCall() { flg_LoadOpenAd = true; }
  // Initialises the networks, decides about the splash ad and starts the first loads.
  virtual void InternalOpeanAdOnStartup() = 0;

  Routine SplashWait();
  Routine ShowSoon();

  CallbackInbox& inbox() { return inbox_; }

  static void Reflect(Reflector<OpenAdsManager>& r);

 protected:
  virtual void ShowAd() = 0;
  // A loaded ad holds less than four hours; `loaded` is the network's own test.
  bool Available(bool loaded);
  bool InSplash() const;
  // False (with a log line) while the network is not initialised: no load is sent to it.
  bool NetworkReady(bool primary) const;
  // The splash decision once the networks are up; true when a start-up load was requested.
  bool DecideOnStartUp();
  void Loaded();
  void LoadFailed(const std::string& message);
  void Opened(const char* shownEvent, bool onlyWhenAnalyticsReady);
  void Closed(bool logLastAdLines);
  void FailedToShow(const std::string& message);
  void RestoreBanners();

  CallbackInbox inbox_;
};
