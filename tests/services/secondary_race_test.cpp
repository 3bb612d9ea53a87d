// The secondary network answers on its own threads. Here several threads
// hammer every handler the services gave it while the main loop runs the
// world, the sandbox and the game's ad requests. Built with
// -DVENTRICLE_SANITIZE=thread it shows that the handlers touch nothing of the
// game off the main thread.
#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {
// Passes every call on to the sandbox and keeps a copy of the handlers.
class CapturingSecondary : public SecondaryAdNetwork {
 public:
  // Only a reference is kept, so the wrapped network has to outlive this object.
  explicit CapturingSecondary(SecondaryAdNetwork& inner) : inner_(inner) {}

  // A copy of the latest handlers set for each ad format. A member stays empty until its setter
  // has been called.
  struct Handlers {
    SecondaryFullScreenHandlers inter, rewarded, appOpen;
    SecondaryBannerHandlers banner, mrec;
  };
  // Returns a full copy made under the lock. A worker can then call its handlers without holding
  // the mutex and without reading a slot that the main thread may be replacing.
  Handlers Get() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }

  void SetSdkKey(const std::string& k) override { inner_.SetSdkKey(k); }
  void SetHasUserConsent(bool c) override { inner_.SetHasUserConsent(c); }
  void SetUserId(const std::string& u) override { inner_.SetUserId(u); }
  void SetIsAgeRestrictedUser(bool r) override { inner_.SetIsAgeRestrictedUser(r); }
  void SetDoNotSell(bool d) override { inner_.SetDoNotSell(d); }
  void Initialize(std::function<void(const SecondarySdkConfiguration&)> done) override { inner_.Initialize(std::move(done)); }
  bool IsInitialized() const override { return inner_.IsInitialized(); }
  // Every handler setter works this way: one copy is kept for the test's threads, and the same
  // handlers go on to the sandbox so that its own ads still report to the game.
  void SetInterstitialHandlers(SecondaryFullScreenHandlers h) override { Keep(handlers_.inter, h); inner_.SetInterstitialHandlers(h); }
  void LoadInterstitial(const std::string& u) override { inner_.LoadInterstitial(u); }
  bool IsInterstitialReady(const std::string& u) const override { return inner_.IsInterstitialReady(u); }
  void ShowInterstitial(const std::string& u) override { inner_.ShowInterstitial(u); }
  void SetRewardedHandlers(SecondaryFullScreenHandlers h) override { Keep(handlers_.rewarded, h); inner_.SetRewardedHandlers(h); }
  void LoadRewarded(const std::string& u) override { inner_.LoadRewarded(u); }
  bool IsRewardedReady(const std::string& u) const override { return inner_.IsRewardedReady(u); }
  void ShowRewarded(const std::string& u) override { inner_.ShowRewarded(u); }
  void SetAppOpenHandlers(SecondaryFullScreenHandlers h) override { Keep(handlers_.appOpen, h); inner_.SetAppOpenHandlers(h); }
  void LoadAppOpen(const std::string& u) override { inner_.LoadAppOpen(u); }
  bool IsAppOpenReady(const std::string& u) const override { return inner_.IsAppOpenReady(u); }
  void ShowAppOpen(const std::string& u) override { inner_.ShowAppOpen(u); }
  void SetBannerHandlers(SecondaryBannerHandlers h) override { Keep(handlers_.banner, h); inner_.SetBannerHandlers(h); }
  void CreateBanner(const std::string& u, SecondaryBannerPosition p) override { inner_.CreateBanner(u, p); }
  void SetBannerBackgroundColor(const std::string& u, SdkColor c) override { inner_.SetBannerBackgroundColor(u, c); }
  void SetBannerExtraParameter(const std::string& u, const std::string& k, const std::string& v) override {
    inner_.SetBannerExtraParameter(u, k, v);
  }
  void ShowBanner(const std::string& u) override { inner_.ShowBanner(u); }
  void HideBanner(const std::string& u) override { inner_.HideBanner(u); }
  void DestroyBanner(const std::string& u) override { inner_.DestroyBanner(u); }
  void SetMRecHandlers(SecondaryBannerHandlers h) override { Keep(handlers_.mrec, h); inner_.SetMRecHandlers(h); }
  void CreateMRec(const std::string& u, SecondaryBannerPosition p) override { inner_.CreateMRec(u, p); }
  void ShowMRec(const std::string& u) override { inner_.ShowMRec(u); }
  void HideMRec(const std::string& u) override { inner_.HideMRec(u); }
  void DestroyMRec(const std::string& u) override { inner_.DestroyMRec(u); }
  void ShowMediationDebugger() override { inner_.ShowMediationDebugger(); }

 private:
  // A template because full-screen and banner handlers are different types. The caller passes a
  // member of handlers_ by reference, and it is written only here, under the lock.
  template <typename H>
  void Keep(H& slot, const H& h) {
    std::lock_guard lock(mutex_);
    slot = h;
  }
  SecondaryAdNetwork& inner_;
  // Guards handlers_. It is mutable because Get is const but still has to lock it.
  mutable std::mutex mutex_;
  Handlers handlers_;
};

// The sandbox, with the secondary network seen through the capturing one.
class CapturingServices : public SdkServices {
 public:
  // Attaching is a separate step because the fixture needs the address of this object when it is
  // built, while the sandbox to wrap exists only afterwards. Until it has run, both pointers are
  // null and none of the accessors may be called.
  void Attach(SdkSandbox& sandbox) {
    sandbox_ = &sandbox;
    secondary_ = std::make_unique<CapturingSecondary>(sandbox.Secondary());
  }
  PrimaryAdNetwork& Primary() override { return sandbox_->Primary(); }
  SecondaryAdNetwork& Secondary() override { return *secondary_; }
  AnalyticsService& Analytics() override { return sandbox_->Analytics(); }
  RemoteConfigService& RemoteConfig() override { return sandbox_->RemoteConfig(); }
  ConsentService& Consent() override { return sandbox_->Consent(); }
  StoreReviewService& StoreReview() override { return sandbox_->StoreReview(); }
  AppUpdateService& AppUpdate() override { return sandbox_->AppUpdate(); }
  LocalNotificationService& Notifications() override { return sandbox_->Notifications(); }
  QualityControlClass& QualityControl() override { return sandbox_->QualityControl(); }
  DeviceNetwork& Network() override { return sandbox_->Network(); }
  // Returns the concrete type, which gives the test access to Get; Secondary above offers only the
  // network interface.
  CapturingSecondary& secondary() { return *secondary_; }

 private:
  // Not owned: the fixture holds the sandbox, so this pointer is valid only as long as the fixture
  // lives.
  SdkSandbox* sandbox_ = nullptr;
  std::unique_ptr<CapturingSecondary> secondary_;
};

// Makes one random call. Three numbers are drawn in a fixed order: full-screen format, banner
// format, event. Both formats are drawn each time, though an event uses just one of them. Draws
// that give 1, 0 and 5 call the rewarded handlers' onReceivedReward; with 8 as the event, the
// banner's onLoadFailed runs instead. Each handler is tested first, because calling an empty
// std::function throws.
void Fire(const CapturingSecondary::Handlers& h, std::mt19937& random) {
  const SecondaryAdInfo info{"unit", "INTER", "SandboxBidding", "", 0.001, "estimated"};
  const SdkError error{SecondaryErrorCode::NoFill, "No Fill"};
  const SecondaryFullScreenHandlers* fullScreen[] = {&h.inter, &h.rewarded, &h.appOpen};
  const SecondaryBannerHandlers* banners[] = {&h.banner, &h.mrec};
  const auto& f = *fullScreen[random() % 3];
  const auto& b = *banners[random() % 2];
  switch (random() % 10) {
    case 0: if (f.onLoaded) f.onLoaded("unit", info); break;
    case 1: if (f.onLoadFailed) f.onLoadFailed("unit", error); break;
    case 2: if (f.onDisplayed) f.onDisplayed("unit", info); break;
    case 3: if (f.onHidden) f.onHidden("unit", info); break;
    case 4: if (f.onRevenuePaid) f.onRevenuePaid("unit", info); break;
    case 5: if (f.onReceivedReward) f.onReceivedReward("unit", SecondaryReward{"Reward", 1}, info); break;
    case 6: if (f.onDisplayFailed) f.onDisplayFailed("unit", error, info); break;
    case 7: if (b.onLoaded) b.onLoaded("unit", info); break;
    case 8: if (b.onLoadFailed) b.onLoadFailed("unit", error); break;
    default: if (b.onRevenuePaid) b.onRevenuePaid("unit", info); break;
  }
}

TEST(SecondaryNetworkRace, WorkerCallbacksHammeredWhileTheMainLoopRunsTouchTheGameOnlyOnTheMainThread) {
  // Declared before the fixture so that it is destroyed after it. The installed services point
  // here until the fixture's destructor removes them.
  CapturingServices services;
  ServicesOptions options;
  options.services = &services;
  options.sdk.remoteConfig.values["SDKMultipleOpenAds"] = true;
  for (AdFormatSettings* f : {&options.sdk.secondaryAds.interstitial, &options.sdk.secondaryAds.rewarded,
                              &options.sdk.secondaryAds.appOpen, &options.sdk.secondaryAds.banner,
                              &options.sdk.secondaryAds.mediumRectangle})
    f->latency = 0.03f;
  // Short times fit many whole ad cycles into the run: a load takes 0.03 seconds, the reward comes
  // at 0.05 and the ad closes at 0.1. The reward must stay below the closing time, or no video
  // would earn one.
  options.sdk.fullScreen.headlessCloseAfter = 0.1f;
  options.sdk.fullScreen.rewardedVideoSeconds = 0.05f;
  // The capturing services wrap the fixture's sandbox before the first frame asks for them.
  auto phone = std::make_unique<ServicesFixture>(options);
  services.Attach(*phone->sdk);

  ASSERT_TRUE(phone->RunStartUp());
  phone->InitAds();
  // Each worker copies the handlers once, when it starts. A format not yet registered by then
  // would be skipped for the whole run, so this waits for all five.
  ASSERT_TRUE(phone->RunUntil([&] {
    const auto h = services.secondary().Get();
    return h.inter.onHidden && h.rewarded.onHidden && h.appOpen.onHidden && h.banner.onLoaded && h.mrec.onLoaded;
  }));

  // From here until the join the test uses only EXPECT. A failing ASSERT would return at once and
  // destroy running std::thread objects, which ends the process.
  std::atomic<bool> stop{false};
  std::atomic<long> fired{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      // Fixed seeds, 1234 to 1237, give each worker its own repeatable sequence of calls. How the
      // threads interleave still differs between runs.
      std::mt19937 random(1234 + t);
      const auto handlers = services.secondary().Get();
      // Bounded, and paced so the main loop keeps up: the point is overlap, not volume.
      for (int n = 0; n < 5000 && !stop.load(); ++n) {
        Fire(handlers, random);
        ++fired;
        // One pause in eight calls makes 625 pauses per worker, or at least 31 milliseconds in
        // all, which spreads the calls over several frames.
        if (n % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    });
  // A plain int on purpose: the reward callback may change it only on the main thread. If it ran
  // on a worker, the thread sanitizer could report this counter too.
  int rewards = 0;
  // Runs until both conditions are met: at least 600 frames, and all 20000 calls made. On a slow
  // machine the loop simply takes more frames.
  for (int frame = 0; frame < 600 || fired.load() < 4 * 5000; ++frame) {
    phone->Frame();
    if (frame % 20 == 0) {
      phone->trivexa->ShowInterestitial(nullptr);
      phone->trivexa->showRewardedVideoAds([&] { ++rewards; }, "", nullptr);
      phone->trivexa->ShowCurrentBanner();
      phone->trivexa->ShowCurrentBigBanner();
      // Focus alternates every 20 frames: gained at frames 0, 40 and 80, lost at 20 and 60. This
      // mixes leaving and returning to the app with the other requests.
      phone->world->SendApplicationFocus(frame % 40 == 0);
    }
  }
  // The loop ends only after 20000 calls, and each of the four workers makes at most 5000, so the
  // flag cuts nothing short and the exact count below holds.
  stop = true;
  for (std::thread& w : workers) w.join();
  phone->RunFor(0.5);  // what the workers queued last still runs, on the main thread
  EXPECT_EQ(fired.load(), 4 * 5000);
  // The workers have been joined, so they can add nothing more, and the frames above have had time
  // to empty both inboxes. Anything left would be work that the main loop never picked up.
  EXPECT_EQ(phone->rewarded->inbox().Pending(), 0u);
  EXPECT_EQ(phone->inters->inbox().Pending(), 0u);
}
}  // namespace
