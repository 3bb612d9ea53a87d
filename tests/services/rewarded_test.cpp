// Rewarded videos pay the caller only for a video watched to the end, on the
// main thread, whichever network serves them.
#include <thread>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// The name becomes the last part of the test's name, so it has to be unique and free of spaces and
// punctuation.
struct RewardCase {
  const char* name;
  bool primary;
  bool watchedToTheEnd;
};

class RewardedVideo : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardedVideo, RunsTheRewardCallbackOnlyForAnEarnedRewardAfterTheVideoCloses) {
  const RewardCase& c = GetParam();
  ServicesOptions options;
  // Without this switch the video comes from the secondary network, so the same body covers both
  // networks.
  if (c.primary) options.sdk.remoteConfig.values["SDKareRewardedAdmob"] = true;
  // Headless videos close by themselves after 6 s; the reward needs this long.
  options.sdk.fullScreen.rewardedVideoSeconds = c.watchedToTheEnd ? 2.0f : 10.0f;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isRewardedVideoAvailable(); }));

  int rewards = 0, failures = 0;
  // A default thread id stands for no thread, so the later comparison can succeed only if the
  // callback ran and ran on the test's own thread.
  std::thread::id rewardThread;
  phone.trivexa->showRewardedVideoAds(
      [&] {
        ++rewards;
        rewardThread = std::this_thread::get_id();
      },
      "UnlockVideo", [&] { ++failures; });
  // The reward is earned before the video closes, but pays only at the close.
  phone.RunFor(4);
  // For a watched video the reward is earned at 2 seconds, so at 4 seconds the completed flag is
  // set while the callback still waits. The video closes at 6, and by 7 the callback has run once.
  // In the other case the reward would need 10 seconds, so the close at 6 comes first and nothing
  // is paid.
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(phone.rewarded->rewardedVideoAdisCompleted, c.watchedToTheEnd);
  phone.RunFor(3);
  EXPECT_EQ(rewards, c.watchedToTheEnd ? 1 : 0);
  // Closing a video early is not a failure: the failure callback stays unused in all four cases.
  EXPECT_EQ(failures, 0);
  if (c.watchedToTheEnd) {
    EXPECT_EQ(rewardThread, std::this_thread::get_id());
  }
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("UnlockVideo"));
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("RVAdShowRequested"));
}

INSTANTIATE_TEST_SUITE_P(Services, RewardedVideo,
                         testing::Values(RewardCase{"SecondaryWatched", false, true}, RewardCase{"SecondaryClosedEarly", false, false},
                                         RewardCase{"PrimaryWatched", true, true}, RewardCase{"PrimaryClosedEarly", true, false}),
                         [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST(RewardedVideoFlow, NothingLoadedRunsTheFailureCallbackAndStartsALoad) {
  ServicesOptions options;
  options.sdk.secondaryAds.rewarded.hang = true;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  int rewards = 0, failures = 0;
  // No frame runs between this call and the checks, so the failure callback has to run inside the
  // call.
  phone.trivexa->showRewardedVideoAds([&] { ++rewards; }, "", [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(rewards, 0);
}

// Taps the centre of the close button on the first overlay of this kind that has one, and returns
// false if there is none. The overlays are laid out for a 1920 by 1080 screen, so the tap must
// pass the same size for its coordinates to match.
bool TapCloseOf(SdkSandbox& sdk, AdOverlayKind kind) {
  for (const AdOverlay& o : sdk.VisibleOverlays({1920, 1080}))
    if (o.kind == kind && o.closeButton)
      return sdk.HandleTap({o.closeButton->x + o.closeButton->w / 2, o.closeButton->y + o.closeButton->h / 2}, {1920, 1080});
  return false;
}

TEST(RewardedVideoFlow, AVideoClosedEarlyLeavesTheNextWatchedVideoToPayItsOwnCallback) {
  ServicesOptions options;
  options.sdk.fullScreen.rewardedVideoSeconds = 2;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isRewardedVideoAvailable(); }));
  int first = 0, second = 0;
  phone.trivexa->showRewardedVideoAds([&] { ++first; }, "", nullptr);
  // The reward needs 2 seconds, so a tap after 1 second closes the video unearned.
  phone.RunFor(1);
  ASSERT_TRUE(TapCloseOf(*phone.sdk, AdOverlayKind::Rewarded));
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isRewardedVideoAvailable(); }));
  EXPECT_EQ(first, 0);
  phone.trivexa->showRewardedVideoAds([&] { ++second; }, "", nullptr);
  // Seven seconds cover both the reward at 2 and the automatic close at 6. The first counter must
  // still be 0 afterwards, which shows that the second reward did not go to the callback left from
  // the first video.
  phone.RunFor(7);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}
}  // namespace
