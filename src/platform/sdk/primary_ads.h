#pragma once
// The primary ad network: interstitial, rewarded and app-open ads loaded by
// unit identifier and handed back as ad objects, and banner views. Its events
// are raised on the main thread once SetRaiseAdEventsOnMainThread(true) was
// called, otherwise on the network's own thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/sdk_types.h"

// The network's published test units: they always serve test ads.
namespace PrimaryTestUnits {
inline constexpr const char* Banner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* Interstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* Rewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* AppOpen = "ca-app-pub-3940256099942544/9257395921";
}  // namespace PrimaryTestUnits

// The network's error codes.
namespace PrimaryErrorCode {
inline constexpr int InternalError = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdNotReady = 4;       // show of an ad that was shown, destroyed or never loaded
inline constexpr int AlreadyShowing = 5;   // another full-screen ad is up
}  // namespace PrimaryErrorCode

enum class PrimaryAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct PrimaryAdSize {
  static constexpr int FullWidth = -1;

  int width = 320;
  int height = 50;
  bool anchoredAdaptive = false;  // height follows the orientation when shown

  static PrimaryAdSize Banner() { return {320, 50, false}; }
  static PrimaryAdSize MediumRectangle() { return {300, 250, false}; }
  // The anchored adaptive banner for the current orientation; FullWidth spans the screen.
  static PrimaryAdSize CurrentOrientationAnchoredAdaptive(int width = FullWidth) { return {width, 0, true}; }

  bool operator==(const PrimaryAdSize&) const = default;
};

struct PrimaryAdValue {
  std::int64_t valueMicros = 0;  // revenue times 1,000,000
  std::string currencyCode;
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise } precision = Precision::Estimated;
};

struct PrimaryReward {
  std::string type;
  double amount = 0;
};

struct PrimaryAdRequest {
  std::vector<std::string> keywords;
};

struct PrimaryInitStatus {
  bool ready = true;
  std::string description;
};

struct PrimaryFullScreenHandlers {
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void(const SdkError&)> onFailedToShow;
  std::function<void(const PrimaryAdValue&)> onPaid;
};

// A loaded full-screen ad. It shows once; load a new one afterwards.
class PrimaryFullScreenAd {
 public:
  virtual ~PrimaryFullScreenAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void SetHandlers(PrimaryFullScreenHandlers handlers) = 0;
  virtual void Destroy() = 0;
  virtual std::string UnitId() const = 0;
  virtual std::string ResponseInfo() const = 0;  // which source served it
};

class PrimaryInterstitialAd : public virtual PrimaryFullScreenAd {
 public:
  virtual void Show() = 0;
};

class PrimaryRewardedAd : public virtual PrimaryFullScreenAd {
 public:
  // `onEarned` runs when the video was watched to the end.
  virtual void Show(std::function<void(const PrimaryReward&)> onEarned) = 0;
};

class PrimaryAppOpenAd : public virtual PrimaryFullScreenAd {
 public:
  virtual void Show() = 0;
};

struct PrimaryBannerHandlers {
  std::function<void()> onLoaded;
  std::function<void(const SdkError&)> onLoadFailed;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const PrimaryAdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
};

// A banner view: visible once loaded unless hidden.
class PrimaryBannerView {
 public:
  virtual ~PrimaryBannerView() = default;
  virtual void SetHandlers(PrimaryBannerHandlers handlers) = 0;
  virtual void LoadAd(const PrimaryAdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual PrimaryAdSize Size() const = 0;
  virtual PrimaryAdPosition Position() const = 0;
};

template <typename Ad>
using PrimaryLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<SdkError> error)>;

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;

  virtual void Initialize(std::function<void(const PrimaryInitStatus&)> done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
  virtual bool RaiseAdEventsOnMainThread() const = 0;

  // The callback gets the ad, or no ad and the error.
  virtual void LoadInterstitial(const std::string& unitId, const PrimaryAdRequest& request,
                                PrimaryLoadCallback<PrimaryInterstitialAd> done) = 0;
  virtual void LoadRewarded(const std::string& unitId, const PrimaryAdRequest& request,
                            PrimaryLoadCallback<PrimaryRewardedAd> done) = 0;
  virtual void LoadAppOpen(const std::string& unitId, const PrimaryAdRequest& request,
                           PrimaryLoadCallback<PrimaryAppOpenAd> done) = 0;

  virtual std::shared_ptr<PrimaryBannerView> CreateBannerView(const std::string& unitId, PrimaryAdSize size,
                                                              PrimaryAdPosition position) = 0;
};
