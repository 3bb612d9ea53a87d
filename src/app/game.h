#pragma once
// The running program: the world and its modules, the content, the outside
// services, and the loop that drives them in a window or headless.
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "app/options.h"

class PlayDriver;
class PlayRecorder;
class SceneLibrary;
class SdkSandbox;
class World;
class GameHost;

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  // Sets everything up; false (with the reason logged) when the game cannot start.
  bool Start();
  // Start failed because no window can be shown here (exit status 1, not 2).
  bool noWindow() const { return noWindow_; }
  // Plays until quit (or until the script ends); the process exit status.
  int Run();
  // Game seconds played so far (the frames run, at their lengths).
  double playedSeconds() const { return playedSeconds_.load(); }

 private:
  bool StartServices();
  bool NoWindow(const std::string& reason);
  bool StartScript();
  bool StartRecording();
  void Frame(double seconds);
  int RunHeadless();
  int RunWindow();
  // The game quit: the script, if any, ends with its count.
  int QuitScript();

  Options options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLibrary> library_;
  std::unique_ptr<SdkSandbox> sdk_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<PlayDriver> driver_;
  std::unique_ptr<PlayRecorder> recorder_;
  std::FILE* recordFile_ = nullptr;
  // Seconds of play so far: the headless clock of the services. Read from the
  // services' callback threads too.
  std::atomic<double> playedSeconds_{0};
  bool noWindow_ = false;
};
