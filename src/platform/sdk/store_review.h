#pragma once
// The store's in-app review flow: ask the store for a review flow, then
// launch it. The store never says whether the user actually left a review.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

enum class ReviewErrorCode { NoError, StoreNotFound, NetworkError, InvalidRequest, ErrorUnknown };
std::string_view ToString(ReviewErrorCode code);  // "NoError", "StoreNotFound", ...

// A prepared flow; it can be launched once.
struct ReviewInfo {
  std::uint64_t id = 0;
};

class StoreReviewService {
 public:
  virtual ~StoreReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};
