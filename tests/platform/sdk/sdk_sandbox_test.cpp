/*
 * Drives the assembled sandbox, which holds the ad networks, store review, consent, remote config,
 * analytics and network state behind one Tick and one HandleTap. The tests call single services
 * through it, step frames until their callbacks have arrived, and check what only the whole can
 * show: how overlays stack and share taps, how the banner frame count moves, and how one offline
 * switch reaches several services. The last test covers the files on disk and the global Sdk
 * accessor.
 */
#include "platform/sdk/sdk_sandbox.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "sdk_test_support.h"

namespace {
// Built-in settings, except that consent is not required.
SandboxSettings Quick() {
  SandboxSettings s;
  s.consent.required = false;
  return s;
}

TEST(SdkSandbox, OverlaysOfAllServicesStackBannersUnderFullScreenAdsUnderDialogs) {
  // Without headless mode the interstitial and the review dialog stay up until their close buttons
  // are tapped.
  auto sdk = SdkSandbox::Create(Quick(), "", /*headless=*/false);
  SecondaryAdNetwork& secondary = sdk->Secondary();
  secondary.SetSdkKey("key");
  secondary.Initialize(nullptr);
  // The secondary network has to finish initialising first, as a load before that fails.
  RunFor(*sdk, 1);
  auto banner = sdk->Primary().CreateBannerView(PrimaryTestUnits::Banner, PrimaryAdSize::Banner(), PrimaryAdPosition::Top);
  banner->LoadAd({});
  secondary.LoadInterstitial("inter");
  std::optional<ReviewInfo> info;
  sdk->StoreReview().RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode) { info = i; });
  // Long enough for both ads to load and for the review flow to deliver `info`, which is
  // dereferenced next.
  RunFor(*sdk, 2);
  sdk->StoreReview().LaunchReviewFlow(*info, nullptr);
  // Shown after the review dialog was launched and still expected beneath it: the stacking goes by
  // kind of overlay, not by order of calls.
  secondary.ShowInterstitial("inter");
  sdk->Tick(kFrame);

  const std::vector<AdOverlay> shown = sdk->VisibleOverlays(kScreen);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].kind, AdOverlayKind::Banner);
  EXPECT_EQ(shown[0].network, "PrimaryAds");
  EXPECT_EQ(shown[1].kind, AdOverlayKind::Interstitial);
  EXPECT_EQ(shown[1].network, "MediationAds");
  EXPECT_EQ(shown[2].kind, AdOverlayKind::ReviewDialog);

  // The review dialog is on top; outside it the interstitial takes the tap.
  const SdkRect dialogClose = *shown[2].closeButton;
  // One pixel in from the corner lies inside the button. The rectangles come from the list taken
  // before the first tap, so they stay usable while overlays close.
  EXPECT_TRUE(sdk->HandleTap({dialogClose.x + 1, dialogClose.y + 1}, kScreen));
  sdk->Tick(kFrame);
  EXPECT_EQ(sdk->VisibleOverlays(kScreen).size(), 2u);
  const SdkRect adClose = *shown[1].closeButton;
  EXPECT_TRUE(sdk->HandleTap({adClose.x + 1, adClose.y + 1}, kScreen));
  sdk->Tick(kFrame);
  EXPECT_EQ(sdk->VisibleOverlays(kScreen).size(), 1u);
  EXPECT_FALSE(sdk->HandleTap({960, 700}, kScreen)) << "a tap beside the banner belongs to the game";
}

// The game works the covered areas out again only when this count moves, so
// every call that moves a banner's frame must move it.
TEST(SdkSandbox, EveryChangeToTheBannerFramesChangesTheirCount) {
  auto sdk = SdkSandbox::Create(Quick(), "", true);
  SecondaryAdNetwork& secondary = sdk->Secondary();
  secondary.SetSdkKey("key");
  secondary.Initialize(nullptr);
  RunFor(*sdk, 1);
  std::shared_ptr<PrimaryBannerView> banner;
  // The steps build on each other and must keep their order: the first fills `banner` for the next
  // four, and the later ones use units created before them.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"primary created", [&] { banner = sdk->Primary().CreateBannerView("p", PrimaryAdSize::Banner(), PrimaryAdPosition::Top); }},
      {"primary loaded", [&] { banner->LoadAd({}); RunFor(*sdk, 1); }},
      {"primary hidden", [&] { banner->Hide(); }},
      {"primary shown", [&] { banner->Show(); }},
      {"primary destroyed", [&] { banner->Destroy(); }},
      {"secondary created", [&] { secondary.CreateBanner("s", SecondaryBannerPosition::BottomCenter); RunFor(*sdk, 1); }},
      {"secondary shown", [&] { secondary.ShowBanner("s"); }},
      {"secondary made adaptive", [&] { secondary.SetBannerExtraParameter("s", "adaptive_banner", "true"); }},
      {"medium rectangle shown", [&] { secondary.CreateMRec("m", SecondaryBannerPosition::TopCenter); secondary.ShowMRec("m"); }},
      {"medium rectangle hidden", [&] { secondary.HideMRec("m"); }},
      {"secondary destroyed", [&] { secondary.DestroyBanner("s"); }},
  };
  // Writes the frames out as text so that two states can be compared in one go; a change in
  // number, order, position or size alters it.
  auto text = [&] {
    std::string out;
    for (const SdkRect& r : sdk->BannerFrames(kScreen))
      out += std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h) + ";";
    return out;
  };
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    const std::uint64_t before = sdk->BannerFrameChanges();
    const std::string framesBefore = text();
    step();
    const bool moved = text() != framesBefore;
    // The check goes one way. A step that moves a frame must change the count, but a step that
    // leaves the frames alone may do either.
    if (moved) {
      EXPECT_NE(sdk->BannerFrameChanges(), before);
    }
  }
}

TEST(SdkSandbox, OfflineEveryServiceThatNeedsTheNetworkFails) {
  SandboxSettings settings = Quick();
  settings.offline = true;
  auto sdk = SdkSandbox::Create(settings, "", true);
  EXPECT_EQ(sdk->Network().Reachability(), NetworkReachability::NotReachable);

  std::optional<SdkError> primaryError, secondaryError, consentError;
  std::optional<RemoteFetchResult> fetch;
  sdk->Primary().LoadRewarded(PrimaryTestUnits::Rewarded, {}, [&](auto, std::optional<SdkError> e) { primaryError = e; });
  sdk->Secondary().SetSdkKey("key");
  sdk->Secondary().Initialize([&](const SecondarySdkConfiguration&) {
    sdk->Secondary().LoadInterstitial("inter");
  });
  // Setting the handlers after Initialize is early enough: the load is started by the initialise
  // callback, which comes during the frames run below. Initialising calls back even offline, and
  // it is the load that fails.
  SecondaryFullScreenHandlers h;
  h.onLoadFailed = [&](const std::string&, const SdkError& e) { secondaryError = e; };
  sdk->Secondary().SetInterstitialHandlers(h);
  sdk->RemoteConfig().Fetch(RemoteConfigService::DefaultCacheExpiration, [&](const RemoteFetchResult& r) { fetch = r; });
  sdk->Consent().RequestConsentInfoUpdate({}, nullptr, [&](const SdkError& e) { consentError = e; });
  RunFor(*sdk, 5);

  // Asserted because the lines below dereference all four.
  ASSERT_TRUE(primaryError && secondaryError && fetch && consentError);
  EXPECT_EQ(primaryError->code, PrimaryErrorCode::NetworkError);
  EXPECT_EQ(secondaryError->code, SecondaryErrorCode::NoNetwork);
  EXPECT_FALSE(fetch->success);
  EXPECT_EQ(consentError->code, ConsentErrorCode::Network);

  // Coming back online, the next request goes through.
  sdk->SetOffline(false);
  EXPECT_EQ(sdk->Network().Reachability(), NetworkReachability::ReachableViaLocalArea);
  // Starts with an error in it, so the empty value expected below proves that the callback ran and
  // reported success.
  std::optional<SdkError> retry = SdkError{};
  sdk->Primary().LoadRewarded(PrimaryTestUnits::Rewarded, {}, [&](auto, std::optional<SdkError> e) { retry = e; });
  RunFor(*sdk, 2);
  EXPECT_FALSE(retry);
}

TEST(SdkSandbox, TheDataDirectoryHoldsTheServiceFilesAndTheAccessorAnswersTheInstalledServices) {
  ScratchDir dir;
  // Neither level exists yet, so Create has to make both before it can open its files.
  const std::string data = (dir.path / "nested" / "data").string();
  auto sdk = SdkSandbox::Create(Quick(), data, true);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "analytics.db"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "notifications.db"));

  // Install takes a plain pointer and `sdk` remains the owner, so the accessor must be cleared
  // before `sdk` goes out of scope.
  Sdk::Install(sdk.get());
  Sdk::Analytics().LogEvent("SDKInfo");
  Sdk::QualityControl().create();
  Sdk::QualityControl().start();
  EXPECT_TRUE(sdk->analyticsSandbox().LoggedThisRun("SDKInfo"));
  EXPECT_EQ(sdk->qualityControlSandbox().Calls(), (std::vector<std::string>{"create", "start"}));
  // Compares addresses: the accessor must hand out the installed object itself.
  EXPECT_EQ(&Sdk::PrimaryAds(), &sdk->Primary());
  Sdk::Install(nullptr);

  // With nothing installed the accessor logs a complaint and answers with a fallback. Clearing the
  // lines first ties the complaint to the next call. The fallback lasts between calls, as the
  // event logged through one is found through another.
  Log::ClearLines();
  Sdk::Analytics().LogEvent("Fallback");
  EXPECT_TRUE(Log::Contains("before any SDK was installed"));
  EXPECT_TRUE(Sdk::Analytics().LoggedThisRun("Fallback"));
}
}  // namespace
