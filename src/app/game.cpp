#include "app/game.h"

#include <SDL.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "app/display_check.h"
#include "app/game_host.h"
#include "app/url_opener.h"
#include "automation/play_driver.h"
#include "automation/play_recorder.h"
#include "platform/engine/content.h"
#include "platform/engine/engine.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/scene_file/scene_library.h"
#include "platform/sdk/sdk_sandbox.h"
#include "platform/store/store.h"
#include "services/services_clock.h"

namespace {
constexpr double kHeadlessFrame = 1.0 / 60.0;
}  // namespace

Game::Game(Options options) : options_(std::move(options)) {}

Game::~Game() {
  recorder_.reset();
  if (recordFile_) std::fclose(recordFile_);
  driver_.reset();
  host_.reset();
  world_.reset();  // behaviours may still talk to the services while they go
  Sdk::Install(nullptr);
  // The saved settings and the services' files each wait for the device as
  // they close: they close side by side.
  std::thread settingsClosing([] { Store::Close(); });
  sdk_.reset();
  ServicesClock::Set({});
  settingsClosing.join();
  if (!options_.headless) SDL_Quit();
}

bool Game::NoWindow(const std::string& reason) {
  std::fprintf(stderr, "%s\n", DisplayCheck::Message(reason).c_str());
  noWindow_ = true;
  return false;
}

bool Game::Start() {
  // SQLite counts the memory it holds under a lock at every allocation unless
  // told not to; the game never asks. Only the first game of a process can
  // say so, before any file is open; a later one is refused and changes nothing.
  sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  if (!options_.headless) {
    if (auto reason = DisplayCheck::BeforeVideoStarts()) return NoWindow(*reason);
    // The sound starts with the device, after the first frame (see GameHost::AfterFrame).
    if (!SdlWindowBackend::StartVideo())
      return NoWindow(std::string("SDL could not start its video: ") + SDL_GetError());
    if (auto reason = DisplayCheck::AfterVideoStarted()) return NoWindow(*reason);
  }
  if (!DataDir::Set(options_.dataDir.empty() ? DataDir::Default() : options_.dataDir)) return false;
  Log::OpenFile(DataDir::File("ventricle.log"));
  Random::InitState(options_.seed);
  Application::SetHeadless(options_.headless);
  Application::SetUrlOpener([headless = options_.headless](const std::string& url) { OpenWebAddress(url, headless); });
  // Headless frames are drawn at the reference resolution unless a size is asked for.
  const bool reference = options_.headless && !options_.sizeGiven;
  const int width = reference ? 1920 : options_.width, height = reference ? 1080 : options_.height;
  Screen::SetSize(width, height);
  // In the window, the saved settings and the outside services open their
  // files while the window opens: on a first launch most of that time is
  // spent waiting for the disk. Headless the saved settings open while the
  // services start.
  options_.RootContent();
  std::future<bool> filesOpened;
  std::future<void> settingsOpened;
  if (options_.headless)
    settingsOpened = std::async(std::launch::async, [] { Store::Open(DataDir::File("prefs.db")); });
  else
    filesOpened = std::async(std::launch::async, [this] {
      Store::Open(DataDir::File("prefs.db"));
      return StartServices();
    });

  library_ = std::make_unique<SceneLibrary>(Content::Root());
  if (!options_.sceneFolder.empty()) library_->AddSceneFolder(options_.sceneFolder);
  std::vector<std::string> errors;
  const bool libraryLoaded = library_->LoadBuildOrder(errors);
  std::unique_ptr<SdlWindowBackend> window;
  if (libraryLoaded && !options_.headless) window = std::make_unique<SdlWindowBackend>("Ventricle", width, height);
  if (filesOpened.valid() && !filesOpened.get()) return false;
  if (!libraryLoaded) {
    for (const std::string& e : errors) Log::Error(e);
    return false;
  }
  if (window && !window->ok()) return NoWindow(std::string("the window did not open: ") + SDL_GetError());
  world_ = std::make_unique<World>();
  library_->Install(*world_);
  const bool servicesStarted = !options_.headless || StartServices();
  const std::string first = options_.scene.empty() ? library_->buildOrder().front() : options_.scene;
  if (settingsOpened.valid()) {
    library_->ReadAhead(first);  // while the saved settings wait for the disk
    settingsOpened.get();
  }
  if (!servicesStarted) return false;
  host_ = std::make_unique<GameHost>(*world_, *sdk_, options_.headless);
  host_->InstallModules(width, height, std::move(window));

  if (!world_->scenes().LoadSceneNow(first)) return false;
  return StartRecording() && StartScript();
}

bool Game::StartRecording() {
  if (options_.record.empty()) return true;
  recordFile_ = std::fopen(options_.record.c_str(), "w");
  if (!recordFile_) {
    Log::Error("--record: cannot write \"" + options_.record + "\"");
    return false;
  }
  // Each line reaches the file whole, so a run cut short leaves a valid script.
  recorder_ = std::make_unique<PlayRecorder>(
      [file = recordFile_](const std::string& line) {
        std::fputs((line + "\n").c_str(), file);
        std::fflush(file);
      },
      options_.BehaviourArgs());
  host_->SetRecorder(recorder_.get());
  return true;
}

bool Game::StartServices() {
  const std::string defaults = "sdk/sandbox.json";  // in the content
  SandboxSettingsLoad load = SandboxSettings::Load(defaults, options_.sdkFile);
  if (options_.offline) load.settings.offline = true;
  // The services and their sandboxes read one clock. In the window it is the
  // device's wall clock; headless it starts at the wall clock and moves with
  // the frames played, so ad intervals, retries, expiries and the times in
  // analytics.db are those of the run, however fast it plays.
  WallClock clock = SystemWallSeconds;
  if (options_.headless) clock = [this, start = SystemWallSeconds()] { return start + playedSeconds_.load(); };
  ServicesClock::Set(clock);
  sdk_ = SdkSandbox::Create(load.settings, DataDir::Path(), options_.headless, clock);
  if (!sdk_) {
    Log::Error("the outside services could not be started");
    return false;
  }
  Sdk::Install(sdk_.get());
  return true;
}

bool Game::StartScript() {
  if (options_.script.empty()) return true;
  std::ifstream in(options_.script);
  std::stringstream text;
  text << in.rdbuf();
  PlayScript script;
  std::string error;
  if (!in || !ParsePlayScript(options_.script, text.str(), script, error)) {
    std::printf("%s\n0 passed, 0 failed\n", error.empty() ? (options_.script + ": cannot be read").c_str() : error.c_str());
    return false;
  }
  driver_ = std::make_unique<PlayDriver>(std::move(script), *world_, *host_);
  return true;
}

void Game::Frame(double seconds) {
  if (driver_) driver_->BeforeFrame();
  if (driver_ && driver_->finished()) return;
  playedSeconds_.store(playedSeconds_.load() + seconds);
  sdk_->Tick(static_cast<float>(seconds));
  host_->PublishCoveredAreas();
  if (recorder_) recorder_->BeginFrame(*world_, seconds);
  // A full-screen ad pauses the app under it, as a phone does: the game
  // resumes where it stood when the ad goes.
  if (sdk_->FullScreenAdShowing()) world_->SuspendedFrame(seconds);
  else world_->Frame(seconds);
  if (recorder_) recorder_->EndFrame(*world_);
  host_->AfterFrame();
  if (driver_) driver_->AfterFrame();
}

int Game::Run() {
  const int status = options_.headless ? RunHeadless() : RunWindow();
  if (recorder_) recorder_->Finish(*world_);
  return status;
}

int Game::RunHeadless() {
  // Without a script the headless game runs until it quits by itself.
  while (!world_->quitRequested()) {
    Frame(kHeadlessFrame);
    if (driver_ && driver_->finished()) return driver_->exitCode();
  }
  return QuitScript();
}

int Game::QuitScript() {
  if (!driver_) return 0;
  driver_->GameQuit();
  return driver_->exitCode();
}

int Game::RunWindow() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!world_->quitRequested()) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!host_->HandleEvent(e)) world_->RequestQuit();
    const auto now = Clock::now();
    // A stall (a dragged window) must not throw the game clock ahead.
    const double seconds = std::min(0.1, std::chrono::duration<double>(now - last).count());
    last = now;
    host_->SetFrameSeconds(static_cast<float>(seconds));
    Frame(seconds);
    if (driver_ && driver_->finished()) return driver_->exitCode();
  }
  return QuitScript();
}
