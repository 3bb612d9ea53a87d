/*
 * Drives the review and update sandboxes on a headless device and checks what they answer and
 * when. Each request takes a callback that stores its result in a local optional, and the test
 * then lets time pass until the configured delay is over. Results chain: the info from the first
 * request is what the launch or the update is started with. Time moves only through RunFor and
 * Tick, so both must come before the checks they enable.
 */
#include <gtest/gtest.h>

#include "platform/sdk/app_update_sandbox.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/store_review_sandbox.h"
#include "sdk_test_support.h"

namespace {
TEST(StoreReviewSandbox, APreparedFlowLaunchesOnceAndCompletesWhenTheDialogCloses) {
  SandboxDevice device(/*headless=*/true);
  ReviewSettings settings;
  StoreReviewSandbox review(settings, device);
  std::optional<ReviewInfo> info;
  review.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode) { info = i; });
  RunFor(review, settings.latency + 0.05f);
  ASSERT_TRUE(info);

  // An empty optional means no answer yet, which a plain error code could not tell apart from
  // NoError.
  std::optional<ReviewErrorCode> launched, again;
  review.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { launched = e; });
  review.Tick(kFrame);
  EXPECT_TRUE(review.DialogShowing());
  EXPECT_FALSE(launched) << "completes only when the dialog closes";
  // Nobody presses a button here: the dialog goes away after headlessDismissAfter, and the extra
  // 0.05 carries the run just past that moment.
  RunFor(review, settings.headlessDismissAfter + 0.05f);
  ASSERT_TRUE(launched);
  EXPECT_EQ(*launched, ReviewErrorCode::NoError);
  EXPECT_FALSE(review.DialogShowing());

  // The same info is used a second time on purpose. It was spent by the first launch, so the
  // answer is InvalidRequest, and no dialog time is needed to get it.
  review.LaunchReviewFlow(*info, [&](ReviewErrorCode e) { again = e; });
  review.Tick(kFrame);
  EXPECT_EQ(again, ReviewErrorCode::InvalidRequest);
}

TEST(StoreReviewSandbox, NoStoreOrNoNetworkIsAnErrorWithAName) {
  // Each pass has one cause of failure. With false the device is online and the store unavailable,
  // giving StoreNotFound; with true the store is available and the device offline, giving
  // NetworkError.
  for (bool offline : {false, true}) {
    SandboxDevice device(true);
    device.SetOffline(offline);
    ReviewSettings settings;
    settings.available = offline;  // offline alone must be enough to fail
    StoreReviewSandbox review(settings, device);
    std::optional<ReviewErrorCode> error;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode e) {
      EXPECT_FALSE(i);
      error = e;
    });
    RunFor(review, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(ToString(*error), offline ? "NetworkError" : "StoreNotFound");
  }
}

struct UpdateFixture : ::testing::Test {
  UpdateSettings settings;
  SandboxDevice device{true};

  // Waits slightly longer than the latency because the callback writes to a local by reference, so
  // it has to run before this returns. The sandbox must be built from the fixture's settings for
  // that wait to fit.
  std::optional<AppUpdateInfo> Info(AppUpdateSandbox& update) {
    std::optional<AppUpdateInfo> info;
    update.RequestAppUpdateInfo([&](std::optional<AppUpdateInfo> i, AppUpdateErrorCode) { info = i; });
    RunFor(update, settings.latency + 0.05f);
    return info;
  }
};

TEST_F(UpdateFixture, AFlexibleUpdateDownloadsOverTimeAndInstallsWithoutAnsweringBack) {
  settings.available = true;
  settings.stalenessDays = 9;
  settings.priority = 4;
  AppUpdateSandbox update(settings, device);
  std::optional<AppUpdateInfo> info = Info(update);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->availability, UpdateAvailability::UpdateAvailable);
  EXPECT_EQ(info->clientVersionStalenessDays, 9);
  EXPECT_EQ(info->updatePriority, 4);

  auto request = update.StartUpdate(*info, {AppUpdateType::Flexible, false});
  // The download starts after the latency, so this stops halfway through it, where progress is
  // near 0.5. The second run covers the other half plus 0.1.
  RunFor(update, settings.latency + settings.downloadSeconds / 2);
  EXPECT_EQ(request->Status(), InstallStatus::Downloading);
  EXPECT_NEAR(request->DownloadProgress(), 0.5f, 0.05f);
  EXPECT_FALSE(request->IsDone());
  RunFor(update, settings.downloadSeconds / 2 + 0.1f);
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Status(), InstallStatus::Downloaded);

  bool answered = false;
  update.CompleteUpdate([&](AppUpdateErrorCode) { answered = true; });
  RunFor(update, 2);
  EXPECT_EQ(update.CurrentInstallStatus(), InstallStatus::Installed);
  EXPECT_FALSE(answered) << "a completed update restarts the app instead of answering";
}

TEST_F(UpdateFixture, UpdatesThatCannotHappenEndWithANamedError) {
  struct Case {
    const char* name;
    bool available;
    bool accepts;
    AppUpdateErrorCode expected;
    InstallStatus status;
  } cases[] = {
      {"no update", false, true, AppUpdateErrorCode::UpdateUnavailable, InstallStatus::Failed},
      {"user declines", true, false, AppUpdateErrorCode::UserCanceled, InstallStatus::Canceled},
  };
  for (const Case& c : cases) {
    settings.available = c.available;
    settings.userAccepts = c.accepts;
    AppUpdateSandbox update(settings, device);
    std::optional<AppUpdateInfo> info = Info(update);
    ASSERT_TRUE(info) << c.name;
    auto request = update.StartUpdate(*info, {});
    RunFor(update, 1);
    EXPECT_TRUE(request->IsDone()) << c.name;
    EXPECT_EQ(request->Error(), c.expected) << c.name;
    EXPECT_EQ(request->Status(), c.status) << c.name;
    // Neither case left a downloaded update behind, so completing is refused, and unlike a
    // successful completion it does answer.
    std::optional<AppUpdateErrorCode> completed;
    update.CompleteUpdate([&](AppUpdateErrorCode e) { completed = e; });
    update.Tick(kFrame);
    EXPECT_EQ(completed, AppUpdateErrorCode::InstallUnavailable) << c.name;
  }
  // The settings still hold the last case, with an update available, so the error can only come
  // from the network.
  device.SetOffline(true);
  AppUpdateSandbox offline(settings, device);
  std::optional<AppUpdateErrorCode> error;
  offline.RequestAppUpdateInfo([&](std::optional<AppUpdateInfo>, AppUpdateErrorCode e) { error = e; });
  RunFor(offline, 1);
  EXPECT_EQ(error, AppUpdateErrorCode::NetworkError);
}
}  // namespace
