#pragma once
// Runs a play script against the game, frame by frame, through the same input
// path as a finger. The app calls BeforeFrame before each frame and
// AfterFrame after it, until finished().
#include <coroutine>
#include <string>
#include <utility>

#include "automation/play_script.h"
#include "platform/engine/math.h"

class DriverHost;
class GameObject;
class World;

class PlayDriver {
 public:
  PlayDriver(PlayScript script, World& world, DriverHost& host);
  ~PlayDriver();
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  void BeforeFrame();
  void AfterFrame() {}
  // The game quit: the commands up to the script's next frame still run (the
  // checks of the state the game quit in), then the script ends. A script with
  // commands left over cannot run them.
  void GameQuit();
  bool finished() const { return finished_; }
  // 0: ran to its end and every expect held; 1: an expect failed; 2: cannot run.
  int exitCode() const;
  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  // The script body, suspended once per frame.
  struct Task {
    struct promise_type {
      Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
      std::suspend_always initial_suspend() noexcept { return {}; }
      std::suspend_always final_suspend() noexcept { return {}; }
      void return_void() {}
      void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
  };
  using Frame = std::suspend_always;  // co_await Frame{}: let one frame run

  Task Run();
  void Finish();
  void Fail(const Command& c, const std::string& message);  // cannot run: stop
  // The last screenshot's file is complete; false (and the script stops) when it could not be written.
  bool ShotWritten();
  void Report(const std::string& line);
  GameObject* Find(const Command& c, const Selector& s);
  bool PointOf(const Command& c, const Selector& s, Vec2& out);
  void Dump(GameObject* root, int depth);
  int FramesFor(float seconds) const;

  PlayScript script_;
  World& world_;
  DriverHost& host_;
  std::coroutine_handle<Task::promise_type> task_;
  bool finished_ = false;
  bool fatal_ = false;
  int line_ = 0;  // of the command now running
  const Command* shot_ = nullptr;  // the screenshot whose result is not asked yet
  int passed_ = 0, failed_ = 0;
  Vec2 pointer_;
  bool pressed_ = false;
};
