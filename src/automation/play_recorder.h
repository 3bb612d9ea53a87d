#pragma once
// Writes what the player does as a play script that replays it.
//
// The app tells the recorder each press, move, release, back key and focus
// change as it reaches the game (from the window or from a play script), and
// brackets every frame with BeginFrame / EndFrame. Every replayed input line
// takes one frame, and the waits between them are counted in whole headless
// frames (1/60 s), so a recording made headless replays frame for frame and
// one made in the window replays with each input at the time it was made.
//
// A line is written, and flushed, as soon as its frame is over: a recording
// cut short is a valid script up to its last complete line. Finish adds the
// expect lines that pin the end: the scene, every stored key, and which of a
// level's sub-scenes is showing.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"

class World;

class PlayRecorder {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // argsLine: the flags that change behaviour, for the "# args:" line.
  PlayRecorder(Sink sink, const std::string& argsLine);

  // Screen pixels (origin bottom-left), as the game's input takes them.
  void Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release();
  void Back();
  void Focus(bool gained);

  // Around each frame the world runs; seconds is that frame's length.
  void BeginFrame(World& world, double seconds);
  void EndFrame(World& world);
  // The end of the run: the last wait and the expect lines.
  void Finish(World& world);

  // A headless frame: the unit the waits are counted in.
  static constexpr double kFrame = 1.0 / 60.0;

 private:
  struct Input {
    enum class Kind { Press, Move, Release, Back, Focus };
    Kind kind;
    Vec2 at;
    bool gained = false;
  };
  void WriteStart(World& world);
  void WriteWaitUntil(double time);
  std::string LineFor(const Input& input) const;
  void Emit(const std::string& line);

  Sink sink_;
  std::vector<Input> pending_;      // since the last frame began
  std::vector<std::string> frameLines_;
  bool frameHasPress_ = false;
  bool pressed_ = false;
  bool started_ = false;
  bool finished_ = false;
  double now_ = 0;       // when the current frame began, in the recorded run
  double replayAt_ = 0;  // when the next line would begin in the replay
  std::set<std::string> startKeys_;
};

// "Root/Child/Leaf" of an object, as a path selector names it.
std::string ObjectPath(const class GameObject* object);
