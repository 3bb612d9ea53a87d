#pragma once
// The store review flow in test mode: a prepared flow launches a labelled
// review dialog that the user closes (headless runs close it by themselves).
#include <memory>
#include <mutex>
#include <set>

#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/store_review.h"

class EventScheduler;
class SandboxDevice;

class StoreReviewSandbox : public StoreReviewService, public SandboxPart {
 public:
  static constexpr const char* kName = "StoreReview";

  StoreReviewSandbox(const ReviewSettings& settings, SandboxDevice& device);
  ~StoreReviewSandbox() override;

  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  void Tick(float realDeltaSeconds) override;
  void AppendOverlays(SdkVec2 screenSize, std::vector<AdOverlay>& out) const override;
  bool HandleTap(SdkVec2 screenPixel, SdkVec2 screenSize) override;

  bool DialogShowing() const;

 private:
  void Close(std::uint64_t dialog, const char* how);

  ReviewSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  std::set<std::uint64_t> prepared_;
  std::uint64_t nextId_ = 1;
  std::uint64_t dialog_ = 0;  // the flow on screen, 0 when none
  std::function<void(ReviewErrorCode)> launched_;
};
