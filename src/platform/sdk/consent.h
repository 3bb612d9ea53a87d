#pragma once
// The consent-management service: refresh what the user's region requires,
// show the consent form when it is required, and tell whether ads may be
// requested. Its callbacks may arrive on another thread than the caller's.
#include <functional>
#include <optional>

#include "platform/sdk/sdk_types.h"

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

namespace ConsentErrorCode {
inline constexpr int Internal = 1;
inline constexpr int Network = 2;
inline constexpr int FormUnavailable = 3;
}  // namespace ConsentErrorCode

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

class ConsentService {
 public:
  virtual ~ConsentService() = default;

  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, std::function<void()> onSuccess,
                                        std::function<void(const SdkError&)> onFailure) = 0;
  virtual ConsentStatus Status() const = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  // Shows the form only when the status is Required; `dismissed` gets the
  // form's error, if it could not be loaded or shown.
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<SdkError>)> dismissed) = 0;
  virtual bool CanRequestAds() const = 0;
};
