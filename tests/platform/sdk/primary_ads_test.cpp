/*
 * Drives the ad sandbox from load to close for full-screen ads and banners, with the network's
 * answers set by the fixture. A test adjusts the settings, calls Build, starts a load, and runs
 * simulated time until the latency has passed and the callback delivers an ad or an error.
 * Full-screen ads then report their life through recorded handlers, while what is on screen is
 * read back as overlays, whose close button supplies the place to tap. Headless devices close ads
 * by themselves, windowed ones wait for taps.
 */
#include "platform/sdk/ad_layout.h"
#include "platform/sdk/primary_ads_sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sdk/sandbox_device.h"
#include "sdk_test_support.h"

using ::testing::ElementsAre;

namespace {
enum class Format { Interstitial, Rewarded, AppOpen };

// The flag is separate from the ad and the error so that a load still waiting can be told from one
// that failed.
struct Answer {
  bool answered = false;
  std::shared_ptr<PrimaryFullScreenAd> ad;
  std::optional<SdkError> error;
};

// Starts a load and returns at once. The callback writes into out by reference, so the Answer must
// live until the load has answered or can no longer do so.
void Load(PrimaryAdsSandbox& net, Format f, const std::string& unit, Answer& out) {
  // The formats deliver different ad types, so the lambda is generic and stores them through the
  // shared base pointer.
  auto keep = [&out](auto ad, std::optional<SdkError> e) {
    out = {true, ad, e};
  };
  if (f == Format::Interstitial) net.LoadInterstitial(unit, {}, keep);
  if (f == Format::Rewarded) net.LoadRewarded(unit, {}, keep);
  if (f == Format::AppOpen) net.LoadAppOpen(unit, {}, keep);
}

// Returns a reference so that a test can change the settings of one format in place, before Build
// passes them on.
AdFormatSettings& SettingsOf(AdNetworkSettings& s, Format f) {
  return f == Format::Rewarded ? s.rewarded : f == Format::AppOpen ? s.appOpen : s.interstitial;
}

// Settings are changed first and Build is called after, since Build creates the network from them.
// Calling it again gives a fresh network and device within one test.
struct PrimaryFixture : ::testing::Test {
  AdNetworkSettings settings;
  FullScreenSettings fullScreen;
  std::unique_ptr<SandboxDevice> device;
  // Declared after the device so that it is destroyed first, as it was constructed with a
  // reference to that device.
  std::unique_ptr<PrimaryAdsSandbox> net;

  void Build(bool headless = true) {
    // The old network must go before the device it was built on is replaced.
    net.reset();
    device = std::make_unique<SandboxDevice>(headless);
    net = std::make_unique<PrimaryAdsSandbox>(settings, fullScreen, *device);
    // With this on, handlers run on the test's own thread, so they can append to events without a
    // lock.
    net->SetRaiseAdEventsOnMainThread(true);
  }

  // Waits slightly longer than the configured latency and returns the ad. The result is null if
  // the load failed or hangs.
  std::shared_ptr<PrimaryRewardedAd> LoadedRewarded() {
    std::shared_ptr<PrimaryRewardedAd> ad;
    net->LoadRewarded(PrimaryTestUnits::Rewarded, {}, [&](auto a, auto) { ad = a; });
    RunFor(*net, settings.rewarded.latency + 0.1f);
    return ad;
  }

  // Every event of one shown ad, in order of arrival.
  std::vector<std::string> events;
  // The handlers capture the fixture and append to one shared list, which makes the order across
  // different kinds of event checkable.
  PrimaryFullScreenHandlers Recording() {
    PrimaryFullScreenHandlers h;
    h.onOpened = [this] { events.push_back("opened"); };
    h.onClosed = [this] { events.push_back("closed"); };
    h.onImpression = [this] { events.push_back("impression"); };
    h.onClicked = [this] { events.push_back("clicked"); };
    h.onFailedToShow = [this](const SdkError& e) { events.push_back("failed " + std::to_string(e.code)); };
    h.onPaid = [this](const PrimaryAdValue& v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    return h;
  }
};

TEST_F(PrimaryFixture, EachFullScreenFormatAnswersAfterItsLatencyWithAnAdOrTheConfiguredError) {
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen}) {
    for (bool fill : {true, false}) {
      // Clears what the previous pass set, so only the format under test differs from the
      // defaults.
      settings = {};
      SettingsOf(settings, f) = {fill, PrimaryErrorCode::NoFill, "", 2.0f, false};
      Build();
      Answer answer;
      Load(*net, f, "unit", answer);
      // The latency is 2 seconds: at 1.95 the load must still be open, and at 1.95 + 0.1 = 2.05 it
      // must have answered.
      RunFor(*net, 1.95f);
      EXPECT_FALSE(answer.answered) << "answered before the latency";
      RunFor(*net, 0.1f);
      ASSERT_TRUE(answer.answered);
      if (fill) {
        ASSERT_TRUE(answer.ad);
        EXPECT_TRUE(answer.ad->CanShowAd());
        EXPECT_EQ(answer.ad->UnitId(), "unit");
      } else {
        EXPECT_FALSE(answer.ad);
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->code, PrimaryErrorCode::NoFill);
        EXPECT_EQ(answer.error->message, "No fill.");
      }
    }
  }
}

TEST_F(PrimaryFixture, AHangingFormatNeverAnswersWhileOthersStillDo) {
  settings.interstitial.hang = true;
  Build();
  // Both loads run side by side, so the hanging one must not hold up the other.
  Answer hung, other;
  Load(*net, Format::Interstitial, "a", hung);
  Load(*net, Format::AppOpen, "b", other);
  RunFor(*net, 60);
  EXPECT_FALSE(hung.answered);
  EXPECT_TRUE(other.answered);
}

TEST_F(PrimaryFixture, OfflineLoadsFailWithANetworkErrorAndAnEmptyUnitIsAnInvalidRequest) {
  settings.interstitial.hang = true;  // offline wins over hang: there is nobody to wait for
  Build();
  device->SetOffline(true);
  Answer offline, empty;
  Load(*net, Format::Interstitial, "a", offline);
  // The device is offline for this load too, so getting InvalidRequest shows that the request
  // itself is judged before the network.
  Load(*net, Format::Rewarded, "", empty);
  RunFor(*net, 3);
  ASSERT_TRUE(offline.error && empty.error);
  EXPECT_EQ(offline.error->code, PrimaryErrorCode::NetworkError);
  EXPECT_EQ(empty.error->code, PrimaryErrorCode::InvalidRequest);
}

TEST_F(PrimaryFixture, ARewardedVideoWatchedToTheEndEarnsBeforeItCloses) {
  Build(/*headless=*/true);
  auto ad = LoadedRewarded();
  ASSERT_TRUE(ad);
  ad->SetHandlers(Recording());
  ad->Show([this](const PrimaryReward& r) { events.push_back("earned " + r.type); });
  RunFor(*net, fullScreen.headlessCloseAfter + 0.1f);
  // The reward has to come before closed, because code that resumes the game on close may already
  // need it. The value is in millionths, so 1500 is 0.0015 USD.
  EXPECT_THAT(events, ElementsAre("opened", "impression", "paid 1500 USD", "earned Reward", "closed"));
  EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
}

TEST_F(PrimaryFixture, ClosingARewardedVideoEarlyGivesNoReward) {
  Build(/*headless=*/false);
  auto ad = LoadedRewarded();
  ad->SetHandlers(Recording());
  bool earned = false;
  ad->Show([&](const PrimaryReward&) { earned = true; });
  // The overlay is read after a frame has passed, when the countdown has barely started and still
  // shows 5.
  net->Tick(kFrame);
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].label, "Test Ad: Rewarded video 5");
  RunFor(*net, 2.5f);
  // AppendOverlays adds to the vector, so it is cleared before each new look.
  shown.clear();
  net->AppendOverlays(kScreen, shown);
  // Slightly over 2.5 of the 5 seconds have passed, and the remainder of just under 2.5 is rounded
  // up to 3.
  EXPECT_EQ(shown[0].label, "Test Ad: Rewarded video 3");

  const SdkRect close = *shown[0].closeButton;
  EXPECT_TRUE(net->HandleTap({close.x + close.w / 2, close.y + close.h / 2}, kScreen));
  // Runs well past the original end of the video, to show that no reward arrives late for an ad
  // closed early.
  RunFor(*net, 10);
  EXPECT_FALSE(earned);
  EXPECT_EQ(events.back(), "closed");
  shown.clear();
  net->AppendOverlays(kScreen, shown);
  EXPECT_TRUE(shown.empty());
}

TEST_F(PrimaryFixture, InAWindowAnAdStaysUpUntilClosedAndTapsOnItAreClicks) {
  Build(/*headless=*/false);
  Answer answer;
  Load(*net, Format::Interstitial, PrimaryTestUnits::Interstitial, answer);
  RunFor(*net, 1.1f);
  // Show belongs to the concrete types, as a rewarded ad takes a reward callback and an
  // interstitial does not, so the base pointer is cast first.
  auto ad = std::dynamic_pointer_cast<PrimaryInterstitialAd>(answer.ad);
  ad->SetHandlers(Recording());
  ad->Show();
  // A headless device would have closed the ad long before. Here the list must still lack "closed"
  // after a minute.
  RunFor(*net, 60);
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, AdOverlayKind::Interstitial);
  EXPECT_EQ(shown[0].label, "Test Ad: Interstitial");
  // This point lies on the ad but off its close button, so the tap counts as a click and leaves
  // the ad open.
  EXPECT_TRUE(net->HandleTap({500, 500}, kScreen));
  net->Tick(kFrame);
  EXPECT_THAT(events, ElementsAre("opened", "impression", "paid 1500 USD", "clicked"));
}

TEST_F(PrimaryFixture, OnlyOneFullScreenAdShowsAtATime) {
  Build(/*headless=*/false);
  Answer first, second;
  Load(*net, Format::Interstitial, "a", first);
  Load(*net, Format::AppOpen, "b", second);
  RunFor(*net, 1.1f);
  std::dynamic_pointer_cast<PrimaryInterstitialAd>(first.ad)->Show();
  auto other = std::dynamic_pointer_cast<PrimaryAppOpenAd>(second.ad);
  // Only the second ad records events, so the list holds its refusal and nothing of the first ad's
  // opening.
  other->SetHandlers(Recording());
  other->Show();
  net->Tick(kFrame);
  EXPECT_THAT(events, ElementsAre("failed " + std::to_string(PrimaryErrorCode::AlreadyShowing)));
  EXPECT_TRUE(other->CanShowAd()) << "the refused ad can still be shown later";
}

TEST_F(PrimaryFixture, EventsArriveOnTheMainThreadOnlyWhenAskedTo) {
  for (bool onMain : {true, false}) {
    Build();
    // Has to follow Build, which turns main-thread delivery on for each new network.
    net->SetRaiseAdEventsOnMainThread(onMain);
    std::thread::id loadedOn;
    net->LoadInterstitial("a", {}, [&](auto, auto) { loadedOn = std::this_thread::get_id(); });
    RunFor(*net, 1.1f);
    EXPECT_EQ(loadedOn, onMain ? std::this_thread::get_id() : net->WorkerThreadId());
    EXPECT_NE(net->WorkerThreadId(), std::this_thread::get_id());
  }
}

TEST_F(PrimaryFixture, ABannerIsVisibleOnceLoadedUntilHiddenAndPaysOncePerLoad) {
  Build();
  auto banner = net->CreateBannerView(PrimaryTestUnits::Banner, PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
  int loaded = 0, paid = 0;
  PrimaryBannerHandlers h;
  h.onLoaded = [&] { ++loaded; };
  h.onPaid = [&](const PrimaryAdValue&) { ++paid; };
  banner->SetHandlers(h);
  banner->LoadAd({});
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  EXPECT_TRUE(shown.empty()) << "nothing shows before the load answers";
  std::vector<SdkRect> frames;
  // The frame is available before the ad is, so a layout can leave room early and need not jump
  // when the banner loads.
  net->AppendBannerFrames(kScreen, frames);
  ASSERT_EQ(frames.size(), 1u) << "but its place on screen is taken from the request on";
  EXPECT_FLOAT_EQ(frames[0].h, 50);
  RunFor(*net, settings.banner.latency + 0.1f);
  net->AppendOverlays(kScreen, shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].label, "Test Ad: Banner 320x50");
  // One pixel per unit in a desktop window, centred at the top.
  EXPECT_FLOAT_EQ(shown[0].rect.w, 320);
  EXPECT_FLOAT_EQ(shown[0].rect.h, 50);
  // Centring leaves half of the width not used by the banner on each side.
  EXPECT_FLOAT_EQ(shown[0].rect.x, (kScreen.x - 320) / 2);
  EXPECT_FLOAT_EQ(shown[0].rect.y, 0);

  // Hiding and showing again is not a new load, so the counters must stay at one.
  banner->Hide();
  banner->Show();
  net->Tick(kFrame);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(paid, 1);
  // Destroying removes both the overlay and the reserved frame, so the space is free again.
  banner->Destroy();
  shown.clear();
  net->AppendOverlays(kScreen, shown);
  EXPECT_TRUE(shown.empty());
  frames.clear();
  net->AppendBannerFrames(kScreen, frames);
  EXPECT_TRUE(frames.empty());
}

TEST_F(PrimaryFixture, BannerSizesAndPositionsLandWhereAsked) {
  Build();
  auto adaptive = net->CreateBannerView("a", PrimaryAdSize::CurrentOrientationAnchoredAdaptive(), PrimaryAdPosition::Bottom);
  auto mrec = net->CreateBannerView("b", PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::BottomRight);
  adaptive->LoadAd({});
  mrec->LoadAd({});
  RunFor(*net, 1);
  std::vector<AdOverlay> shown;
  net->AppendOverlays(kScreen, shown);
  // The overlays come in the order the banners were created and loaded, so index 0 is the adaptive
  // one and index 1 the rectangle.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FLOAT_EQ(shown[0].rect.w, kScreen.x) << "adaptive banners span the full width";
  EXPECT_FLOAT_EQ(shown[0].rect.y + shown[0].rect.h, kScreen.y);
  EXPECT_EQ(shown[1].kind, AdOverlayKind::MediumRectangle);
  EXPECT_EQ(shown[1].label, "Test Ad: Medium rectangle 300x250");
  // The far edges are compared, since an anchored banner must touch the right and bottom borders
  // whatever its size.
  EXPECT_FLOAT_EQ(shown[1].rect.x + shown[1].rect.w, kScreen.x);
  EXPECT_FLOAT_EQ(shown[1].rect.y + shown[1].rect.h, kScreen.y);
}

TEST_F(PrimaryFixture, AdSizesAreInDensityIndependentUnitsOfTheDevice) {
  Build();
  auto mrec = net->CreateBannerView("b", PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::BottomRight);
  mrec->LoadAd({});
  RunFor(*net, 1);
  // The same window at desktop density and as a 3x phone.
  for (float density : {1.0f, 3.0f}) {
    // The banner is loaded once and its rectangle follows the density when overlays are appended.
    // At 3 the 300x250 rectangle becomes 900x750 pixels and starts 900 from the right edge.
    AdLayout::SetDensity(density);
    std::vector<AdOverlay> shown;
    net->AppendOverlays(kScreen, shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].rect.w, 300 * density);
    EXPECT_FLOAT_EQ(shown[0].rect.h, 250 * density);
    EXPECT_FLOAT_EQ(shown[0].rect.x, kScreen.x - 300 * density);
  }
  // The density is shared by the whole process, so it is put back for the tests that follow.
  AdLayout::SetDensity(1);
}

TEST_F(PrimaryFixture, ALoadAnsweredAfterTheBannerWasDestroyedRaisesNothing) {
  Build();
  auto banner = net->CreateBannerView("a", PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
  bool loaded = false;
  PrimaryBannerHandlers h;
  h.onLoaded = [&] { loaded = true; };
  banner->SetHandlers(h);
  banner->LoadAd({});
  // Destroys the banner while its load is still pending. The run below passes the moment of the
  // answer, and the handler must stay silent.
  banner->Destroy();
  RunFor(*net, 2);
  EXPECT_FALSE(loaded);
}
}  // namespace
