#include "services/callback_inbox.h"

void CallbackInbox::State::Post(std::function<void()> call) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(call));
}

void CallbackInbox::Drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state_->mutex);
    due.swap(state_->queue);
  }
  // A call may queue more (or drain again); those wait for the next frame.
  for (auto& call : due) call();
}

std::size_t CallbackInbox::Pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->queue.size();
}
