// The rating dialog, the store's review flow and the in-app update.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/rate_us_manager.h"
#include "services_fixture.h"

namespace {
// The pointers refer to objects in the fixture's world, so a RatingDialog must not be used after
// its fixture is gone.
struct RatingDialog {
  RateUSManager* manager = nullptr;
  Text* label = nullptr;
  Button* button = nullptr;
};

// The dialog as the services prefab lays it out: five filled stars and one button.
RatingDialog BuildRatingDialog(ServicesFixture& phone) {
  World& world = *phone.world;
  // The manager is added before its label, button and stars are set, so the whole build stays
  // inside one batch.
  world.BeginBatch();
  RatingDialog d;
  GameObject* buttonObject = world.CreateObject("Button", phone.rateUsDialog->transform());
  d.button = buttonObject->AddComponent<Button>();
  d.label = world.CreateObject("Label", buttonObject->transform())->AddComponent<Text>();
  d.manager = phone.rateUsDialog->AddComponent<RateUSManager>();
  d.manager->NotNowButtonTxt = d.label;
  d.manager->NotNowBtn = d.button;
  for (int i = 0; i < 5; ++i) d.manager->filledStars.push_back(world.CreateObject("Filled", phone.rateUsDialog->transform()));
  world.EndBatch();
  return d;
}

// Each active star adds 1, as activeSelf converts to 0 or 1. Only the number is checked, not which
// of the stars are lit.
int Stars(const RatingDialog& d) {
  int n = 0;
  for (GameObject* star : d.manager->filledStars) n += star->activeSelf();
  return n;
}

// One expected outcome per rating. The storeFlow value decides three checks together: the store
// dialog opens, its event is logged and app-open ads are paused, or none of these happens.
struct RatingCase {
  int stars;
  const char* ratingEvent;
  bool storeFlow;
};

class Rating : public testing::TestWithParam<RatingCase> {};

TEST_P(Rating, SubmittingStoresTheReviewAndOnlyGoodRatingsOpenTheStoreFlow) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  RatingDialog dialog = BuildRatingDialog(phone);
  phone.RunFor(1);  // the review flow is prepared meanwhile
  // The dialog opens only for the level number held in UserReviewLevelNo, so the tests pass that
  // value back instead of a number of their own.
  ASSERT_TRUE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo));
  EXPECT_EQ(dialog.label->text, "Not Now");
  EXPECT_EQ(Stars(dialog), 0);
  // Picking a star also changes what the one button does. Before it, the label reads "Not Now" and
  // a click only closes the dialog; after it, the label reads "Submit" and a click sends the
  // rating.
  dialog.manager->onRateClicked(GetParam().stars);
  EXPECT_EQ(Stars(dialog), GetParam().stars);
  EXPECT_EQ(dialog.label->text, "Submit");
  dialog.button->Click();
  EXPECT_FALSE(phone.rateUsDialog->activeSelf());
  // This stored value is what separates a submitted rating from a dismissed dialog, where it stays
  // 0. It is checked before another frame runs, so the click itself has to write it.
  EXPECT_EQ(Store::GetInt("userhasreviewed"), 1);
  phone.RunFor(1);
  auto& analytics = phone.sdk->analyticsSandbox();
  EXPECT_TRUE(analytics.LoggedThisRun("UserRatedInGame"));
  EXPECT_TRUE(analytics.LoggedThisRun(GetParam().ratingEvent));
  EXPECT_EQ(phone.sdk->storeReviewSandbox().DialogShowing(), GetParam().storeFlow);
  // The store dialog gets three more seconds before its event is checked. App-open ads are still
  // expected to be paused then, so their pause outlasts the moment the dialog appears.
  phone.RunFor(3);
  EXPECT_EQ(analytics.LoggedThisRun("inAppReviewDialogShown"), GetParam().storeFlow);
  EXPECT_EQ(phone.trivexa->isOpenAdsPaused(), GetParam().storeFlow);
  // Asked once: never again.
  EXPECT_FALSE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo));
}

// The generator names the cases "3Stars" and "5Stars". GoogleTest needs these names to be unique
// and made of plain letters and digits, so a second case with the same star count would need
// another name.
INSTANTIATE_TEST_SUITE_P(Services, Rating,
                         testing::Values(RatingCase{3, "BadRatingGiven", false}, RatingCase{5, "GoodRatingGiven", true}),
                         [](const testing::TestParamInfo<RatingCase>& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST(RatingDialog, NotNowClosesAndKeepsThePlayerEligibleAndAReopenedDialogSubmitsOnce) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  RatingDialog dialog = BuildRatingDialog(phone);
  ASSERT_TRUE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo));
  // No star has been picked, so this click means "Not Now". The review mark stays 0, and that is
  // why the same level can open the dialog again below.
  dialog.button->Click();
  EXPECT_FALSE(phone.rateUsDialog->activeSelf());
  EXPECT_EQ(Store::GetInt("userhasreviewed"), 0);
  ASSERT_TRUE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo));
  dialog.manager->onRateClicked(2);
  dialog.button->Click();
  // The dialog has been opened twice by now. If each opening added another click handler, one
  // click would send the rating twice, so the events are counted instead of only looked up.
  int rated = 0;
  for (const AnalyticsEvent& e : phone.sdk->analyticsSandbox().EventsThisRun()) rated += e.name == "UserRatedInGame";
  EXPECT_EQ(rated, 1);
}

TEST(RatingDialog, TheWrongLevelOrASwitchedOffReviewShowsNothing) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableInAppReview"] = false;
  ServicesFixture phone(options);
  // The level is compared first, so this refusal can be tested before start-up. The second refusal
  // needs start-up, because the switch that turns reviews off arrives with remote config.
  EXPECT_FALSE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo + 1));
  EXPECT_TRUE(Log::Contains("Trivexa: Level Not Matched.Rating Dialog will not be shown."));
  ASSERT_TRUE(phone.RunStartUp());
  EXPECT_FALSE(phone.trivexa->ShowRateUsDialog(phone.trivexa->UserReviewLevelNo));
  EXPECT_TRUE(Log::Contains("Trivexa: Review System is Disabled."));
  EXPECT_FALSE(phone.rateUsDialog->activeSelf());
}

TEST(StoreReview, AFlowLaunchesOncePerRun) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.RunFor(1);
  // Launching the flow uses up the review information prepared after InitAds. The second request
  // below therefore finds none, returns false and logs why.
  phone.trivexa->openReviewDialogByGoogle();
  phone.RunFor(0.1);
  EXPECT_TRUE(phone.sdk->storeReviewSandbox().DialogShowing());
  phone.RunFor(3);
  EXPECT_FALSE(phone.review->ShowRateUsDialog());
  EXPECT_TRUE(Log::Contains("inAppReviewDialog: Review Manager is Null or _playReviewInfo is Null"));
}

TEST(AppUpdate, AnAvailableUpdateIsRequestedAndCompletedWithAppOpenAdsPausedMeanwhile) {
  ServicesOptions options;
  // The update check depends on this remote switch as well as on an update being available, so
  // both are set.
  options.sdk.remoteConfig.values["SDKEnableForceUpdate"] = true;
  options.sdk.update.available = true;
  options.sdk.update.stalenessDays = 4;
  options.sdk.update.priority = 3;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: App Update Started."); }, 2));
  EXPECT_TRUE(Log::Contains("Starting Update Logic with Staneless Days: 4 and Priroty: 3"));
  EXPECT_TRUE(phone.trivexa->isOpenAdsPaused());
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: App Update Finished."); }, 10));
  // The "Finished" line is not taken as the end of the pause. App-open ads get 16 more seconds to
  // resume before the check.
  phone.RunFor(16);
  EXPECT_FALSE(phone.trivexa->isOpenAdsPaused());
}

TEST(AppUpdate, NoUpdateInformationIsLoggedWithTheErrorName) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableForceUpdate"] = true;
  options.sdk.offline = false;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  // Start-up runs online, so the remote switch arrives and the ad networks can initialise. The
  // connection drops just before InitAds, which leaves the update check as the step that fails.
  phone.sdk->SetOffline(true);
  phone.InitAds();
  ASSERT_TRUE(phone.RunUntil([] { return Log::Contains("Trivexa: App Update Check Failed with Error: "); }, 2));
  EXPECT_FALSE(Log::Contains("Trivexa: App Update Started."));
}
}  // namespace
