#pragma once
// The sandbox clock and its queue of pending answers. Time moves only through
// Advance, one call per frame from the game loop, so a headless run gives the
// same callbacks at the same frames every time. Each queued call runs either on
// the thread calling Advance (the main thread) or on the service's worker.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CallbackWorker;

enum class CallbackThread { Main, Worker };

class EventScheduler {
 public:
  // `worker` may be null when every call is raised on the main thread.
  EventScheduler(std::string owner, CallbackWorker* worker);

  // Queues `call` to run `delay` seconds from now, during a later Advance; a
  // call is never run inside the request that queued it.
  void After(float delay, CallbackThread thread, std::function<void()> call);

  // Moves the clock and runs every call that is due, in due order (ties in the
  // order they were queued). Calls queued meanwhile that are already due run
  // before Advance returns; worker calls have all finished by then too.
  void Advance(float dt) {
    const double now = now_ + std::max(0.0f, dt);
    now_ = now;
    // Most frames nothing is due. A call queued meanwhile on another thread is
    // seen by this frame or the next, as it was when this took the lock.
    if (firstDue_ > now) return;
    RunDue();
  }

  double Now() const;
  std::size_t Pending() const;

 private:
  struct Entry {
    double due;
    std::uint64_t sequence;
    CallbackThread thread;
    std::function<void()> call;
  };

  std::vector<Entry> TakeDue();
  void RunDue();

  std::string owner_;
  CallbackWorker* worker_;
  mutable std::mutex mutex_;
  std::atomic<double> now_ = 0;  // moved by Advance only
  // The earliest due time in entries_ (kept under mutex_): most frames
  // nothing is due, and Advance returns without taking the lock.
  std::atomic<double> firstDue_;
  std::uint64_t nextSequence_ = 0;
  std::vector<Entry> entries_;
};
