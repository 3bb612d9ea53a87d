#pragma once
// Brings outside callbacks onto the game's main thread. The ad networks, the
// consent and the analytics service may answer on threads of their own; a
// handler made with Wrap then only queues its work, and the owner runs the
// queue from its per-frame update. Answers that already arrive on the main
// thread run at once. Once the owner is gone its wrapped handlers do nothing,
// so a late answer never reaches a destroyed manager.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

class CallbackInbox {
 public:
  // The thread that makes the inbox is taken as the main thread.
  CallbackInbox() : state_(std::make_shared<State>()) {}
  // A copied owner gets an inbox of its own; queued calls are never shared.
  CallbackInbox(const CallbackInbox&) : CallbackInbox() {}
  CallbackInbox& operator=(const CallbackInbox&) = delete;

  template <typename... Args>
  std::function<void(Args...)> Wrap(std::type_identity_t<std::function<void(Args...)>> handler) const {
    std::weak_ptr<State> weak = state_;
    return [weak, handler = std::move(handler)](Args... args) {
      std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      if (std::this_thread::get_id() == state->mainThread) {
        handler(args...);
        return;
      }
      state->Post([handler, copied = std::make_tuple(std::decay_t<Args>(args)...)]() mutable {
        std::apply(handler, copied);
      });
    };
  }

  // Runs, on the main thread, every call queued by other threads so far.
  void Drain();
  std::size_t Pending() const;

 private:
  struct State {
    std::thread::id mainThread = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
    // Set with the queue under the lock: a frame with nothing queued drains
    // without taking it.
    std::atomic<bool> queued{false};
    void Post(std::function<void()> call);
  };
  std::shared_ptr<State> state_;
};
