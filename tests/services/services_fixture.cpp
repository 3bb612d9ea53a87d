/*
 * Builds the small game world in which the service tests run and moves its time forward by hand.
 * One clock value, now, feeds the services clock and the SDK sandbox, so waiting means running
 * frames, not sleeping. The constructor opens the store, installs the SDK services and only then
 * creates the components that use them; the destructor undoes this starting with the world. A test
 * normally calls RunStartUp, then InitAds, and then runs frames until the state or log line it
 * needs appears.
 */
#include "services_fixture.h"

namespace {
// The comma expression turns log echo off while the program's globals are initialised; the
// constant exists only to make that happen.
const bool kQuiet = (Log::SetEcho(false), true);
}  // namespace

ServicesFixture::ServicesFixture(ServicesOptions options) : now(options.startTime) {
  Log::ClearLines();
  Store::Open(options.storePath);
  // This function and the sandbox's both capture the fixture's address, so the fixture must stay
  // where it was built.
  ServicesClock::Set([this] { return now; });
  // A static flag outlives a single test, so it is reset here for each new fixture.
  DailyNotification::isOnceDone = false;
  sdk = SdkSandbox::Create(options.sdk, "", true, [this] { return now; });
  Sdk::Install(options.services ? options.services : sdk.get());

  world = std::make_unique<World>();
  world->scenes().SetBuildOrder({"Splash", "MainScreen", "SelectionScreen"});
  // Scenes get an empty builder: a scene change happens by name without needing any scene content.
  world->scenes().SetPreparer([](const std::string&, std::string&) -> SceneBuilder { return [](World&) {}; });
  world->scenes().LoadSceneNow("Splash");

  world->BeginBatch();
  services = world->CreateObject("Services");
  trivexa = services->AddComponent<Trivexa>();
  inters = services->AddComponent<InterestitialsManager>();
  rewarded = services->AddComponent<RVManager>();
  admobBanners = services->AddComponent<AdmobBanners>();
  maxBanners = services->AddComponent<MaxBanners>();
  admobOpenAds = services->AddComponent<AdmobOpenAds>();
  maxOpenAds = services->AddComponent<MaxOpenAds>();
  review = services->AddComponent<GooglePlayReviewManager>();
  openAdBG = world->CreateObject("OpenAdBG", services->transform());
  rateUsDialog = world->CreateObject("RateUsDialog", services->transform());
  noInternetDialog = world->CreateObject("NoInternetDialog", services->transform());
  for (GameObject* dialog : {openAdBG, rateUsDialog, noInternetDialog}) dialog->SetActive(false);

  Trivexa& t = *trivexa;
  t.settingsFile.clear();
  t.SplashSceneName = "Splash";
  t.MainMenuSceneName = "MainScreen";
  t.AdmobOpenAdID = "p-open";
  t.AdmobBannerID = "p-banner";
  t.AdmobBigBannerID = "p-mrec";
  t.AdmobInterID = "p-inter";
  t.AdmobRVideoID = "p-rewarded";
  t.ApplovinSDKKey = "test-key";
  t.ApplovinOpenAdID = "s-open";
  t.ApplovinBannerUnitID = "s-banner";
  t.ApplovinBigBannerUnitID = "s-mrec";
  t.ApplovoinInterestitialUnitID = "s-inter";
  t.ApplovoinRewardedVideoUnitID = "s-rewarded";
  t.OpenAdBG = openAdBG;
  t.RateUsDialog = rateUsDialog;
  t.NoInternetDialog = noInternetDialog;
  // Runs after the defaults so that a test can replace them, and before the batch ends.
  if (options.configure) options.configure(t);
  world->EndBatch();
}

ServicesFixture::~ServicesFixture() {
  // The world goes first, while the services its components use still exist. The installed pointer
  // is cleared before the sandbox is freed, and the clock function is dropped because it refers to
  // this object.
  world.reset();
  Sdk::Install(nullptr);
  sdk.reset();
  ServicesClock::Set({});
  Store::Close();
}

void ServicesFixture::Frame() {
  // Time moves first, then the sandbox, then the world, so all three see the same moment and the
  // world can handle in this frame what the sandbox has just reported.
  now += kFrame;
  sdk->Tick(static_cast<float>(kFrame));
  world->Frame(kFrame);
}

void ServicesFixture::RunFor(double seconds) {
  // Rounds to the nearest whole frame. Less than half a frame, or a negative time, runs none.
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) Frame();
}

bool ServicesFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i) {
    // Tested before each frame, so a condition that already holds costs no time. The test after
    // the loop covers the last frame.
    if (done()) return true;
    Frame();
  }
  return done();
}

bool ServicesFixture::RunStartUp() {
  const bool up = RunUntil([this] { return sdk->secondarySandbox().IsInitialized() || sdk->primarySandbox().IsInitialized(); });
  RunFor(0.1);  // the initialised callback reaches the manager in a later frame
  // The second network, when some format goes to it, starts once the first is up.
  RunUntil([this] {
    const Trivexa& t = *trivexa;
    const bool primary = t.isOpenAdsAdmob || t.isBannerAdmob || t.areIntertitialsAdmob || t.areRewardedAdmob;
    const bool secondary = !t.isOpenAdsAdmob || !t.isBannerAdmob || !t.areIntertitialsAdmob || !t.areRewardedAdmob;
    // Each network is waited for only if some format uses it. With rewarded videos alone on the
    // primary network, both flags are true and both networks must be ready.
    return (!primary || t.AdmobSDKInitialized) && (!secondary || t.MaxSDKInitialized);
  }, 2);
  // Reports whether a first network came up; the second wait, of up to 2 seconds, does not change
  // the result.
  return up;
}

void ServicesFixture::InitAds() {
  trivexa->initTrivexa(true, PrimaryAdPosition::Top, SecondaryBannerPosition::TopCenter, false);
}

// Counts matching lines, so a line that holds the text twice still counts once.
int LogCount(const std::string& text) {
  int n = 0;
  for (const std::string& line : Log::Lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

bool Overlay(SdkSandbox& sdk, AdOverlayKind kind) {
  for (const AdOverlay& o : sdk.VisibleOverlays({1920, 1080}))
    if (o.kind == kind) return true;
  return false;
}

ScratchFolder::ScratchFolder() {
  // mkdtemp replaces the six X characters in place, so it needs a writable string of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "ventricle-services-XXXXXX").string();
  path = mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() {
  // With an error code, remove_all reports a failed removal there instead of throwing, which
  // matters in a destructor.
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}
