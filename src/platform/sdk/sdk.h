#pragma once
// The game's one door to the outside services. The services layer calls only
// these interfaces and never learns whether a sandbox or a real SDK answers.
#include "platform/sdk/analytics.h"
#include "platform/sdk/app_update.h"
#include "platform/sdk/consent.h"
#include "platform/sdk/device_network.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/primary_ads.h"
#include "platform/sdk/quality_control.h"
#include "platform/sdk/remote_config.h"
#include "platform/sdk/secondary_ads.h"
#include "platform/sdk/store_review.h"

class SdkServices {
 public:
  virtual ~SdkServices() = default;
  virtual PrimaryAdNetwork& Primary() = 0;
  virtual SecondaryAdNetwork& Secondary() = 0;
  virtual AnalyticsService& Analytics() = 0;
  virtual RemoteConfigService& RemoteConfig() = 0;
  virtual ConsentService& Consent() = 0;
  virtual StoreReviewService& StoreReview() = 0;
  virtual AppUpdateService& AppUpdate() = 0;
  virtual LocalNotificationService& Notifications() = 0;
  virtual QualityControlClass& QualityControl() = 0;
  virtual DeviceNetwork& Network() = 0;
};

namespace Sdk {
// The program installs its services once at start-up (null removes them).
// Asked before anything was installed, Get answers with an in-memory,
// offline-capable sandbox and logs an error saying so.
void Install(SdkServices* services);
SdkServices& Get();

inline PrimaryAdNetwork& PrimaryAds() { return Get().Primary(); }
inline SecondaryAdNetwork& SecondaryAds() { return Get().Secondary(); }
inline AnalyticsService& Analytics() { return Get().Analytics(); }
inline RemoteConfigService& RemoteConfig() { return Get().RemoteConfig(); }
inline ConsentService& Consent() { return Get().Consent(); }
inline StoreReviewService& StoreReview() { return Get().StoreReview(); }
inline AppUpdateService& AppUpdate() { return Get().AppUpdate(); }
inline LocalNotificationService& Notifications() { return Get().Notifications(); }
inline QualityControlClass& QualityControl() { return Get().QualityControl(); }
inline DeviceNetwork& Network() { return Get().Network(); }
}  // namespace Sdk
