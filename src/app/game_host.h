#pragma once
// Ties the engine modules of one world to the device: the window or the
// offscreen picture, the sound device, the outside services' overlays, and
// the play-script driver's hands and eyes.
#include <cstdint>
#include <memory>
#include <string>

#include "automation/driver_host.h"
#include "platform/sdk/sdk_types.h"

class InputModule;
class PlayRecorder;
class RenderBackend;
class SdkSandbox;
class World;
union SDL_Event;

class GameHost : public DriverHost {
 public:
  GameHost(World& world, SdkSandbox& sdk, bool headless);
  ~GameHost() override;

  // Makes the modules, drawing into the window given (opened beforehand) or,
  // without one, into an offscreen picture of width x height.
  void InstallModules(int width, int height, std::unique_ptr<RenderBackend> window);
  // A window event; false when it asks the game to close.
  bool HandleEvent(const SDL_Event& event);
  // Once the first frame is shown, the sound device starts opening alongside.
  void AfterFrame();
  // Tells the game where the banners lie (or are about to) before it runs a frame.
  void PublishCoveredAreas();
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds; }
  // Hears every press, move, release, back key and focus change that reaches
  // the game, from the window or from a play script.
  void SetRecorder(PlayRecorder* recorder) { recorder_ = recorder; }

  // DriverHost
  bool ScreenPointOf(GameObject* object, Vec2& out, std::string& error) override;
  std::string PointerDown(Vec2 screen) override;
  void PointerMove(Vec2 screen) override;
  void PointerUp() override;
  void BackKey() override;
  void Focus(bool gained) override;
  bool IsTweening(GameObject* object) override;
  bool EventLogged(const std::string& name) override;
  void RequestScreenshot(const std::string& path) override;
  bool ScreenshotWritten(std::string& error) override;
  float FrameSeconds() override { return frameSeconds_; }

 private:
  // A press that lands on a test ad belongs to the ad, up to its release.
  bool TapAd(Vec2 screen);
  // The label of the topmost overlay under the point, or empty.
  std::string OverlayAt(Vec2 screen) const;
  // A full-screen ad is up: the app lies under it and hears no input.
  bool Covered() const;
  void DrawOverlays(class DrawList& list);
  void RecordWindowInput(const SDL_Event& event, int windowWidth, int windowHeight);

  World& world_;
  SdkSandbox& sdk_;
  bool headless_;
  std::unique_ptr<RenderBackend> backend_;  // headless: made at the first screenshot
  int width_ = 1, height_ = 1;               // of the headless picture
  InputModule* input_ = nullptr;
  bool pressOnAd_ = false;
  bool soundPrepared_ = false;
  float frameSeconds_ = 1.0f / 60.0f;
  PlayRecorder* recorder_ = nullptr;
  int64_t recordedFinger_ = -1;  // the finger a recording follows (one at a time)
  // What the covered areas were last worked out from.
  bool published_ = false;
  std::uint64_t publishedChanges_ = 0;
  SdkVec2 publishedSize_;
};
