// The consent and no-connection dialogs, the reminders, the deployment
// settings file and the facade the screens call.
#include <gtest/gtest.h>

#include "services/advertisement_wrapper.h"
#include "services/consent_script.h"
#include "services/cross_promo_script.h"
#include "services/no_internet_dialog.h"
#include "services/services_settings.h"
#include "services_fixture.h"

namespace {
// One answer to the consent dialog and what it must leave behind, both in the store and at the
// next start. `answer` points to the member function that the button would call.
struct ConsentCase {
  const char* name;
  void (ConsentScript::*answer)();
  int showConsent;  // afterwards
  int setConsent;
  bool closes;  // the policy page leaves the dialog up until it is answered
  bool dueAtNextStart;
};

class ConsentDialog : public testing::TestWithParam<ConsentCase> {};

// Plays two starts on one store. The first answers the dialog and checks the stored values; the
// second shows whether the question has been settled.
TEST_P(ConsentDialog, HoldsTheGameWhileDueAndAnAnswerSettlesIt) {
  const ConsentCase& c = GetParam();
  ScratchFolder folder;
  // Builds the dialog under the services object, waits for the consent service's form to be
  // answered, then gives the component one more frame to put up its own question.
  auto start = [&](ServicesFixture& phone) {
    // The hidden dialog object is created and assigned before the batch ends, so the component has
    // it when the first frame runs.
    phone.world->BeginBatch();
    GameObject* holder = phone.world->CreateObject("Consent", phone.services->transform());
    auto* consent = holder->AddComponent<ConsentScript>();
    consent->dialog = phone.world->CreateObject("Dialog", holder->transform());
    consent->dialog->SetActive(false);
    phone.world->EndBatch();
    phone.Frame();
    // One question at a time: the consent service's own form comes first.
    EXPECT_FALSE(consent->dialog->activeSelf());
    EXPECT_TRUE(phone.RunUntil([&] { return phone.trivexa->consentAnswered; }, 5));
    phone.Frame();
    return consent;
  };
  ServicesOptions options;
  options.storePath = folder.File("prefs.db");
  {
    // The inner scope ends the first run before the second opens the same preferences file.
    ServicesFixture phone(options);
    ConsentScript* consent = start(phone);
    EXPECT_TRUE(consent->dialog->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    (consent->*c.answer)();
    EXPECT_EQ(consent->dialog->activeSelf(), !c.closes);
    // The game stands still exactly as long as the dialog is up, so an answer that closes it must
    // also restore the time scale.
    EXPECT_EQ(Time::timeScale(), c.closes ? 1 : 0);
    EXPECT_EQ(Store::GetInt("showConsent"), c.showConsent);
    EXPECT_EQ(Store::GetInt("setConsent"), c.setConsent);
    EXPECT_EQ(consent->getuserconsent(), c.setConsent == 1);
  }
  ServicesFixture again(options);
  ConsentScript* consent = start(again);
  EXPECT_EQ(consent->dialog->activeSelf(), c.dueAtNextStart);
  EXPECT_EQ(Time::timeScale(), c.dueAtNextStart ? 0 : 1);
}

// `showConsent` decides whether the question returns. Yes and No both set it to 1 and differ in
// `setConsent`. Decline closes the dialog but leaves 0, so the next start asks again. Opening the
// policy page sets 1 without closing the dialog, so it stays up now but does not come back at the
// next start.
INSTANTIATE_TEST_SUITE_P(Services, ConsentDialog,
                         testing::Values(ConsentCase{"Yes", &ConsentScript::Yes, 1, 1, true, false},
                                         ConsentCase{"No", &ConsentScript::No, 1, 0, true, false},
                                         ConsentCase{"Decline", &ConsentScript::Decline, 0, 0, true, true},
                                         ConsentCase{"PrivacyPolicy", &ConsentScript::openPrivacyPolicy, 1, 0, false, false}),
                         [](const testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

// Goes through a loss of connection, a retry that fails, a retry that succeeds and a second loss.
// The dialog must close completely on success, or the second loss could not bring it up again.
TEST(NoConnectionDialog, RetryWithAConnectionClosesItSoALaterLossShowsItAgain) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  auto* dialog = phone.noInternetDialog->AddComponent<NoInternetDialog>();
  dialog->landscape = phone.world->CreateObject("Landscape", phone.noInternetDialog->transform());
  dialog->portrait = phone.world->CreateObject("Portrait", phone.noInternetDialog->transform());
  dialog->landscape->SetActive(false);
  dialog->portrait->SetActive(false);
  phone.world->EndBatch();
  ASSERT_TRUE(phone.RunStartUp());

  phone.sdk->SetOffline(true);
  EXPECT_FALSE(phone.trivexa->isInternetAvailable());
  // Just one of the two layouts may be active, here the landscape one.
  EXPECT_TRUE(dialog->landscape->activeInHierarchy());
  EXPECT_FALSE(dialog->portrait->activeInHierarchy());
  // Still offline, so the retry is logged but the dialog stays.
  dialog->retry();
  EXPECT_TRUE(phone.noInternetDialog->activeSelf());
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("RetryInternetCheck"));

  phone.sdk->SetOffline(false);
  dialog->retry();
  EXPECT_FALSE(phone.noInternetDialog->activeSelf());
  phone.sdk->SetOffline(true);
  EXPECT_FALSE(phone.trivexa->isInternetAvailable());
  EXPECT_TRUE(dialog->landscape->activeInHierarchy());
  dialog->quite();
  EXPECT_TRUE(phone.world->quitRequested());
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("AppQuitNoInternet"));
}

// The daily reminder is scheduled on the first frame, the other kind at each pause change. Every
// new schedule replaces what was pending, so there is one reminder at each check.
TEST(Reminders, TwoPauseChangesLeaveOnePendingReminderADayAfterTheLast) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  auto* daily = phone.services->AddComponent<DailyNotification>();
  daily->MessageText = "Come back";
  daily->Hours = 6;
  auto* local = phone.services->AddComponent<LOcalNotification>();
  local->Notifications = {{"A", "first"}, {"B", "second"}};
  phone.world->EndBatch();
  phone.Frame();
  auto scheduled = phone.sdk->notificationsSandbox().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, 1234);
  EXPECT_EQ(scheduled[0].channelId, "DailyNotification");
  // Six hours are 21600 s; the tolerance of 1 s allows for the time the frame itself takes.
  EXPECT_NEAR(scheduled[0].notification.fireTime, phone.now + 6 * 3600, 1);
  EXPECT_FLOAT_EQ(scheduled[0].notification.repeatInterval, 6 * 3600);

  phone.world->SendApplicationPause(true);
  phone.RunFor(30);
  phone.world->SendApplicationPause(false);
  scheduled = phone.sdk->notificationsSandbox().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  const LocalNotification& n = scheduled[0].notification;
  EXPECT_EQ(scheduled[0].channelId, "channel_id");
  // The day counts from the second pause change. A reminder left from the first, 30 s earlier,
  // would miss the tolerance of 0.01 s.
  EXPECT_NEAR(n.fireTime, phone.now + 86400, 0.01);
  EXPECT_FLOAT_EQ(n.repeatInterval, 86400);
  EXPECT_EQ(n.smallIcon, "icon_0");
  EXPECT_EQ(n.largeIcon, "icon_1");
  // Either entry of the list may be picked, so both titles are accepted.
  EXPECT_TRUE(n.title == "A" || n.title == "B");
}

// The first scheduler has an empty list and the second a filled one. If the second did not stand
// down, the pause would schedule its entry, so an empty result proves both rules at once.
TEST(Reminders, ASecondSchedulerStandsDownAndAnEmptyListSchedulesNothing) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  auto* first = phone.services->AddComponent<LOcalNotification>();
  GameObject* later = phone.world->CreateObject("LaterScene");
  auto* second = later->AddComponent<LOcalNotification>();
  second->Notifications = {{"Other", "text"}};
  phone.world->EndBatch();
  EXPECT_EQ(LOcalNotification::instanceNotification, first);
  phone.world->SendApplicationPause(true);
  EXPECT_TRUE(phone.sdk->notificationsSandbox().Scheduled().empty());
}

// A fault in one setting does not stop the rest: the good values are applied, and the three bad
// entries are reported by component and setting.
TEST(DeploymentSettings, AreLaidOverTheComponentsAndFaultsNameTheSettingNotTheValue) {
  ServicesFixture phone;
  const std::string text = R"({
    "Trivexa": {"ApplovinSDKKey": "secret-123", "EnableBannerOnInit": true, "adTimerInter": 5,
                "NoSuchSetting": 1, "SplashSceneName": 12},
    "GooglePlayReviewManager": {"EnableInAppReview": false},
    "Nobody": {}
  })";
  const auto errors = ServicesSettings::ApplyText(text, "services.json", *phone.services);
  EXPECT_EQ(phone.trivexa->ApplovinSDKKey, "secret-123");
  EXPECT_TRUE(phone.trivexa->EnableBannerOnInit);
  EXPECT_EQ(phone.trivexa->adTimerInter, 5);
  EXPECT_FALSE(phone.review->EnableInAppReview);
  ASSERT_EQ(errors.size(), 3u);
  // The unknown component comes last in the text but first in the list, so the errors do not
  // follow the order of the text.
  EXPECT_EQ(errors[0], "services.json: Nobody: no such component type");
  EXPECT_EQ(errors[1], "services.json: Trivexa.NoSuchSetting: no such setting");
  // Tests that the message starts with this prefix; the wording after it is left open.
  EXPECT_EQ(errors[2].rfind("services.json: Trivexa.SplashSceneName: ", 0), 0u);
  // No message may repeat a configured value, since such a value can be a key.
  for (const std::string& e : errors) EXPECT_EQ(e.find("secret"), std::string::npos);
}

TEST(DeploymentSettings, TheShippedFileLogsFetchesAndAppliesWithoutFaults) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  // These three components are added so that their settings in the file have something to be
  // applied to.
  auto* consent = phone.services->AddComponent<ConsentScript>();
  auto* daily = phone.services->AddComponent<DailyNotification>();
  auto* local = phone.services->AddComponent<LOcalNotification>();
  phone.world->EndBatch();
  const auto errors = ServicesSettings::ApplyFile(std::string(VENTRICLE_CONTENT_DIR) + "/settings/services.json", *phone.services);
  // The streamed message is evaluated only when the check fails, so `front()` is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(phone.trivexa->EnableLogs);
  EXPECT_TRUE(phone.trivexa->GetValuesFromFirebase);
  EXPECT_FALSE(phone.trivexa->ApplovinSDKKey.empty());
  EXPECT_EQ(phone.trivexa->SplashSceneName, "Splash");
  EXPECT_EQ(phone.trivexa->MainMenuSceneName, "MainScreen");
  EXPECT_FALSE(consent->PrivacyPolicy.empty());
  EXPECT_FALSE(daily->MessageText.empty());
  EXPECT_FALSE(local->Notifications.empty());
}

// Two clocks are at work: the wait before a jump follows the game's time scale, while the jump
// itself runs on real time.
TEST(CrossPromotion, TheIconJumpsOnRealTimeEvenWhileTheGameStandsStill) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  GameObject* icon = phone.world->CreateObject("Promo", phone.services->transform());
  auto* promo = icon->AddComponent<CrossPromoScript>();
  promo->startWait = 1;
  promo->repeatDelay = 2;
  promo->enlargedScale = 1.5f;
  phone.world->EndBatch();
  Time::SetTimeScale(0);  // a dialog holds the game; the scheduled jumps wait for it
  // Although 1.5 s is longer than the start wait of 1 s, the icon must not have moved, because
  // scaled time stood still.
  phone.RunFor(1.5);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
  Time::SetTimeScale(1);
  // Scaled time now reaches 1.1 s, just past the start wait, so the icon is caught while enlarged.
  phone.RunFor(1.1);  // the first jump is under way
  EXPECT_GT(icon->transform()->localScale().x, 1.2f);
  Time::SetTimeScale(0);  // the jump itself runs on real time
  // The jump must finish and return to scale 1 although the game is stopped again.
  phone.RunFor(0.5);
  EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1);
  Time::SetTimeScale(1);
  // Switching the icon off and on must leave the jump scheduled again, or it would stay still
  // after being hidden once.
  icon->SetActive(false);
  icon->SetActive(true);
  EXPECT_TRUE(promo->IsInvoking("AnimateIcon"));
}

// Checks each request by its effect on the services, such as an overlay or a callback, not by the
// call itself.
TEST(AdFacade, ForwardsTheScreensRequestsToTheServices) {
  ServicesFixture phone;
  phone.world->BeginBatch();
  auto* facade = phone.world->CreateObject("AdvertisementWrapper")->AddComponent<AdvertisementWrapper>();
  phone.world->EndBatch();
  // After the start-up ad, which holds the one full-screen slot while it shows.
  ASSERT_TRUE(phone.RunUntil([] { return LogCount("Trivexa: Closed app open ad") == 1; }));
  ASSERT_EQ(AdvertisementWrapper::instance, facade);
  facade->initAds();
  EXPECT_TRUE(phone.trivexa->isSDKInitialized());
  facade->ShowBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
  // The medium rectangle appears even though a plain banner size is passed; of the two arguments,
  // the position is the one checked below.
  facade->ShowBigBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::BottomRight);
  phone.RunFor(1);
  EXPECT_TRUE(Overlay(*phone.sdk, AdOverlayKind::Banner));
  EXPECT_TRUE(Overlay(*phone.sdk, AdOverlayKind::MediumRectangle));
  EXPECT_EQ(phone.maxBanners->CurrentBigBannerPosition, SecondaryBannerPosition::BottomRight);
  // One call has to remove both kinds of banner.
  facade->HideAllBanner();
  phone.RunFor(0.1);
  EXPECT_FALSE(Overlay(*phone.sdk, AdOverlayKind::Banner));
  EXPECT_FALSE(Overlay(*phone.sdk, AdOverlayKind::MediumRectangle));

  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isRewardedVideoAvailable(); }));
  bool unlocked = false;
  // The first callback is the reward, and the test waits until it has run. No second callback is
  // given.
  facade->ShowRewardedAd([&] { unlocked = true; }, nullptr);
  ASSERT_TRUE(phone.RunUntil([&] { return unlocked; }, 10));
  // A second facade (a later scene's) gives way to the first.
  phone.world->BeginBatch();
  GameObject* second = phone.world->CreateObject("AdvertisementWrapper");
  second->AddComponent<AdvertisementWrapper>();
  phone.world->EndBatch();
  phone.RunFor(0.1);
  EXPECT_EQ(AdvertisementWrapper::instance, facade);
}
}  // namespace
