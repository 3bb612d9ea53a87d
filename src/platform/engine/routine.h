#pragma once
// Routines: time-sliced steps of a behaviour written as C++20 coroutines.
//
//   Routine Fade::FadeOutE() {
//     co_await WaitForSeconds(1);        // game clock
//     imgOfFade->SetEnabled(false);
//   }
//
// A routine started on a behaviour runs at once up to its first wait, then is
// resumed by the scheduler after the update of the frame in which its wait is
// over. It ends when stopped, when its behaviour is destroyed or when its
// object is deactivated. Awaiting another routine runs it and waits for its end.
#include <coroutine>
#include <functional>
#include <utility>

struct WaitForSeconds { float seconds; explicit WaitForSeconds(float s) : seconds(s) {} };
struct WaitForSecondsRealtime { float seconds; explicit WaitForSecondsRealtime(float s) : seconds(s) {} };
struct NextFrame {};
struct WaitUntil { std::function<bool()> condition; explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {} };
struct WaitWhile { std::function<bool()> condition; explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {} };

// What a suspended routine is waiting for.
struct RoutineWait {
  enum class Kind { Frame, GameTime, RealTime, Condition, Child } kind = Kind::Frame;
  double until = 0;           // game or real time at which the wait is over
  long long afterFrame = 0;   // a wait never ends in the frame it began
  std::function<bool()> condition;
  bool conditionMeans = true; // WaitUntil: true ends it; WaitWhile: false ends it
  unsigned long long child = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    std::suspend_always await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

// Identifies a started routine, for StopCoroutine. 0 is "none".
using RoutineId = unsigned long long;
