// Banners on both networks, and the no-connection dialog that stops banner
// and interstitial requests.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// Both networks get the same 0.5 s banner latency, so one set of waiting times fits both runs of
// the parameterised tests.
ServicesOptions OnNetwork(bool primary) {
  ServicesOptions options;
  if (primary) options.sdk.remoteConfig.values["SDKisBannerAdmob"] = true;
  for (AdNetworkSettings* n : {&options.sdk.primaryAds, &options.sdk.secondaryAds}) n->banner.latency = 0.5f;
  return options;
}

// Counts the visible banners instead of asking whether there is one, so a duplicate shows up as 2.
int BannerCount(SdkSandbox& sdk) {
  int n = 0;
  for (const AdOverlay& o : sdk.VisibleOverlays({1920, 1080})) n += o.kind == AdOverlayKind::Banner;
  return n;
}

class Banners : public testing::TestWithParam<bool> {};

// The hide comes at 0.2 s, while the load still needs until 0.5 s. The load then ends within the 2
// s wait, and its result must neither bring the banner up nor log it as shown.
TEST_P(Banners, AHideBeforeTheLoadEndsLeavesNoBannerAndNoShownEvent) {
  ServicesFixture phone(OnNetwork(GetParam()));
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.trivexa->ShowCurrentBanner();
  phone.RunFor(0.2);
  phone.trivexa->hideBanner();
  phone.RunFor(2);
  EXPECT_EQ(BannerCount(*phone.sdk), 0);
  EXPECT_FALSE(phone.trivexa->bannerBeingShown);
  EXPECT_FALSE(phone.sdk->analyticsSandbox().LoggedThisRun("SDK_SimpleBannerShown"));
}

TEST_P(Banners, ShowingTwiceLeavesOneBannerAndAHideRemovesIt) {
  ServicesFixture phone(OnNetwork(GetParam()));
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.trivexa->ShowCurrentBanner();
  // The second request arrives while the first is still loading; together they must leave a single
  // banner.
  phone.trivexa->ShowCurrentBanner();
  phone.RunFor(1);
  EXPECT_EQ(BannerCount(*phone.sdk), 1);
  EXPECT_TRUE(phone.trivexa->bannerBeingShown);
  phone.trivexa->hideBanner();
  phone.RunFor(0.1);
  EXPECT_EQ(BannerCount(*phone.sdk), 0);
}

// The menu can start the ads before the remote values and the ad networks are
// up. Its banners wait for their network and show once it is initialised,
// unless they were hidden meanwhile; nothing reaches a network before that.
TEST_P(Banners, AskedForBeforeTheirNetworkIsUpTheyShowWhenItIsUnlessHidden) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden meanwhile" : "still wanted");
    ServicesOptions options = OnNetwork(GetParam());
    options.sdk.remoteConfig.values["SDKEnableOpenAds"] = false;  // no splash ad over the banners
    ServicesFixture phone(options);
    // At 0.2 s start-up is not yet complete, so `InitAds` and both show requests come early.
    phone.RunFor(0.2);
    phone.InitAds();
    phone.trivexa->ShowCurrentBanner();
    phone.trivexa->ShowCurrentBigBanner();
    if (hidden) {
      // Each kind is hidden by its own call, as a banner and a big banner are tracked separately.
      phone.trivexa->hideBanner();
      phone.trivexa->hideBigBanner();
    }
    ASSERT_TRUE(phone.RunStartUp());
    phone.RunFor(1.5);
    EXPECT_EQ(BannerCount(*phone.sdk), hidden ? 0 : 1);
    // Both kinds follow the same rule: they appear if still wanted and stay away if hidden.
    EXPECT_EQ(Overlay(*phone.sdk, AdOverlayKind::MediumRectangle), !hidden);
    EXPECT_EQ(LogCount("before Initialize"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Services, Banners, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Primary" : "Secondary"; });

// Here the networks are up but `InitAds` has not been called. The small banner's request is
// remembered in `bannerCalledBeforeInit` and carried out by `InitAds`; the big banner's request is
// not kept, so the caller would have to ask again.
TEST(BannerRules, SecondaryBannerAskedBeforeInitShowsAtInitButABigBannerIsDropped) {
  ServicesFixture phone(OnNetwork(false));
  ASSERT_TRUE(phone.RunStartUp());
  phone.trivexa->ShowBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::Top, SecondaryBannerPosition::TopCenter, false);
  phone.trivexa->showBigBanner(PrimaryAdPosition::BottomRight, SecondaryBannerPosition::BottomRight);
  phone.RunFor(1);
  EXPECT_TRUE(phone.trivexa->bannerCalledBeforeInit);
  EXPECT_EQ(BannerCount(*phone.sdk), 0);
  phone.InitAds();
  phone.RunFor(1);
  EXPECT_EQ(BannerCount(*phone.sdk), 1);
  EXPECT_FALSE(Overlay(*phone.sdk, AdOverlayKind::MediumRectangle));
}

// With the adaptive setting off, the size the caller passes reaches the banner view unchanged.
// With it on, the view is anchored adaptive although the caller asked for a plain banner.
TEST(BannerRules, WithoutAdaptiveBannersThePrimaryUsesTheCallersSize) {
  ServicesOptions options = OnNetwork(true);
  options.sdk.remoteConfig.values["SDKisBannerAdaptive"] = false;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  phone.trivexa->ShowBanner(PrimaryAdSize::MediumRectangle(), PrimaryAdPosition::Bottom, SecondaryBannerPosition::BottomCenter, false);
  ASSERT_TRUE(phone.admobBanners->SimplebannerView);
  EXPECT_EQ(phone.admobBanners->SimplebannerView->Size(), PrimaryAdSize::MediumRectangle());
  // The flag is read at each show request, so changing it takes effect without a restart.
  phone.trivexa->isBannerAdaptive = true;
  phone.trivexa->ShowBanner(PrimaryAdSize::Banner(), PrimaryAdPosition::Bottom, SecondaryBannerPosition::BottomCenter, false);
  EXPECT_TRUE(phone.admobBanners->SimplebannerView->Size().anchoredAdaptive);
}

TEST(NoConnection, TheDialogComesUpAndBannerAndInterstitialRequestsStop) {
  ServicesFixture phone;
  ASSERT_TRUE(phone.RunStartUp());
  phone.InitAds();
  // The interstitial is loaded before the connection goes, so the refusal below is due to the
  // connection check and not to a missing ad.
  ASSERT_TRUE(phone.RunUntil([&] { return phone.trivexa->isInterestitialAvailable(); }));
  phone.sdk->SetOffline(true);
  phone.trivexa->ShowCurrentBanner();
  EXPECT_TRUE(phone.noInternetDialog->activeSelf());
  EXPECT_FALSE(phone.trivexa->ShowInterestitial(nullptr));
  phone.RunFor(2);
  EXPECT_EQ(BannerCount(*phone.sdk), 0);
  EXPECT_FALSE(Overlay(*phone.sdk, AdOverlayKind::Interstitial));
  EXPECT_TRUE(phone.sdk->analyticsSandbox().LoggedThisRun("NoInternetConnection"));
  // The request is stopped before it is logged, so no show request may appear among the events.
  EXPECT_FALSE(phone.sdk->analyticsSandbox().LoggedThisRun("SDK_InterShowRequested"));
}

TEST(NoConnection, WithTheCheckSwitchedOffRequestsGoOnWithoutTheDialog) {
  ServicesOptions options;
  options.sdk.remoteConfig.values["SDKEnableNoInternetCheck"] = false;
  ServicesFixture phone(options);
  ASSERT_TRUE(phone.RunStartUp());
  phone.sdk->SetOffline(true);
  // With the check off the answer is yes even while offline, and that is what lets requests go on.
  EXPECT_TRUE(phone.trivexa->isInternetAvailable());
  EXPECT_FALSE(phone.noInternetDialog->activeSelf());
}
}  // namespace
