#include "services/callback_inbox.h"

void CallbackInbox::State::Post(std::function<void()> call) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(call));
  queued.store(true, std::memory_order_release);
}

void CallbackInbox::Drain() {
  if (!state_->queued.load(std::memory_order_acquire)) return;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state_->mutex);
    due.swap(state_->queue);
    state_->queued.store(false, std::memory_order_relaxed);
  }
  // A call may queue more (or drain again); those wait for the next frame.
  for (auto& call : due) call();
}

std::size_t CallbackInbox::Pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->queue.size();
}
