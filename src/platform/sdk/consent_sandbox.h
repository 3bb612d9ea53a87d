#pragma once
// The consent service in test mode: the settings say whether the pretend
// region requires consent, whether ads may be requested once the form is done
// and whether the form fails. The form is a full-screen overlay; headless runs
// close it by themselves. Answers arrive on the service's own thread. Like the
// real service, it keeps the consent obtained across runs (in `answerFile`,
// when one is given), so a later launch shows no form.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdk/consent.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"

class CallbackWorker;
class EventScheduler;
class SandboxDevice;

class ConsentSandbox : public ConsentService, public SandboxPart {
 public:
  static constexpr const char* kName = "Consent";

  ConsentSandbox(const ConsentSettings& settings, SandboxDevice& device, std::string answerFile = {});
  ~ConsentSandbox() override;

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, std::function<void()> onSuccess,
                                std::function<void(const SdkError&)> onFailure) override;
  ConsentStatus Status() const override;
  bool IsConsentFormAvailable() const override;
  void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<SdkError>)> dismissed) override;
  bool CanRequestAds() const override;

  void Tick(float realDeltaSeconds) override;
  void AppendOverlays(SdkVec2 screenSize, std::vector<AdOverlay>& out) const override;
  bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize) override;

  bool FormShowing() const;
  std::thread::id WorkerThreadId() const;

 private:
  void Dismiss(std::uint64_t form, const char* how);
  void RememberObtained();

  std::string answerFile_;
  ConsentSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<CallbackWorker> worker_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formShowing_ = false;
  std::uint64_t formGeneration_ = 0;
  std::function<void(std::optional<SdkError>)> dismissed_;
};
