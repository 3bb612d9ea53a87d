#pragma once
// The secondary ad network, which mediates several ad sources: privacy flags
// and an SDK key before initialisation, then full-screen formats and banners
// addressed by unit identifier, with one set of handlers per format. Every
// handler is called on the network's own thread, never on the main thread.
#include <functional>
#include <string>

#include "platform/sdk/sdk_types.h"

namespace SecondaryErrorCode {
inline constexpr int Unspecified = -1;
inline constexpr int NoFill = 204;
inline constexpr int NoNetwork = -1009;
inline constexpr int NotInitialized = -5601;
inline constexpr int AlreadyShowing = -23;  // another full-screen ad is up
inline constexpr int NotReady = -24;        // show of a unit that has no loaded ad
}  // namespace SecondaryErrorCode

enum class SecondaryBannerPosition {
  TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight,
};

// What the network reports with each event; revenue reports fill every field.
struct SecondaryAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
  std::string networkName;  // the mediated source that served the ad
  std::string placement;
  double revenue = 0;       // in the network's currency (USD)
  std::string revenuePrecision;
};

struct SecondaryReward {
  std::string label;
  int amount = 0;
};

struct SecondarySdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
  bool isTestModeEnabled = false;
};

struct SecondaryFullScreenHandlers {
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onLoaded;
  std::function<void(const std::string& unit, const SdkError&)> onLoadFailed;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onDisplayed;
  // The network counted an impression of the displayed ad.
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onImpression;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onClicked;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onHidden;
  std::function<void(const std::string& unit, const SdkError&, const SecondaryAdInfo&)> onDisplayFailed;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onRevenuePaid;
  // Rewarded only: the video was watched to the end.
  std::function<void(const std::string& unit, const SecondaryReward&, const SecondaryAdInfo&)> onReceivedReward;
};

struct SecondaryBannerHandlers {
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onLoaded;
  std::function<void(const std::string& unit, const SdkError&)> onLoadFailed;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onRevenuePaid;
  std::function<void(const std::string& unit, const SecondaryAdInfo&)> onClicked;
};

class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;

  // Set before Initialize.
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void Initialize(std::function<void(const SecondarySdkConfiguration&)> done) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void SetInterstitialHandlers(SecondaryFullScreenHandlers handlers) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void SetRewardedHandlers(SecondaryFullScreenHandlers handlers) = 0;
  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual bool IsRewardedReady(const std::string& unit) const = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;

  virtual void SetAppOpenHandlers(SecondaryFullScreenHandlers handlers) = 0;
  virtual void LoadAppOpen(const std::string& unit) = 0;
  virtual bool IsAppOpenReady(const std::string& unit) const = 0;
  virtual void ShowAppOpen(const std::string& unit) = 0;

  // A banner loads as soon as it is created and is visible while shown.
  virtual void SetBannerHandlers(SecondaryBannerHandlers handlers) = 0;
  virtual void CreateBanner(const std::string& unit, SecondaryBannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, SdkColor color) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  virtual void SetMRecHandlers(SecondaryBannerHandlers handlers) = 0;
  virtual void CreateMRec(const std::string& unit, SecondaryBannerPosition position) = 0;
  virtual void ShowMRec(const std::string& unit) = 0;
  virtual void HideMRec(const std::string& unit) = 0;
  virtual void DestroyMRec(const std::string& unit) = 0;

  virtual void ShowMediationDebugger() = 0;
};
