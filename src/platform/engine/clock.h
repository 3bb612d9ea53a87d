#pragma once
// The game clock (scaled) and the real clock of a world.
class Clock {
 public:
  // Starts a frame that lasted realDelta seconds of real time.
  void BeginFrame(double realDelta);
  // A frame in which the game does not run (the app is under another screen,
  // such as a full-screen ad): real time passes, game time stands still.
  void BeginSuspendedFrame(double realDelta);
  void BeginFixedStep(double step) { inFixedStep_ = true; fixedTime_ += step; }
  void EndFixedStep() { inFixedStep_ = false; }

  float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedDeltaTime_) : static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double time() const { return time_; }
  double unscaledTime() const { return realtime_; }
  double realtime() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  long long frameCount() const { return frameCount_; }
  double fixedDeltaTime() const { return fixedDeltaTime_; }
  // The longest game step one frame may take, so a stall does not skip the game ahead.
  void SetMaximumDelta(double d) { maximumDelta_ = d; }

 private:
  double delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, realtime_ = 0, fixedTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double maximumDelta_ = 1.0 / 3.0;
  float timeScale_ = 1;
  long long frameCount_ = 0;
  bool inFixedStep_ = false;
};
