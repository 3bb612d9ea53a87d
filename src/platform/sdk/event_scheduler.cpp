#include "platform/sdk/event_scheduler.h"

#include <algorithm>

#include "platform/sdk/callback_worker.h"

namespace {
// Answers that trigger answers (a close that starts a load) settle within one
// frame; this only bounds a pathological ping-pong of zero-delay calls.
constexpr int kMaxRoundsPerAdvance = 16;
}  // namespace

EventScheduler::EventScheduler(std::string owner, CallbackWorker* worker)
    : owner_(std::move(owner)), worker_(worker) {}

void EventScheduler::After(float delay, CallbackThread thread, std::function<void()> call) {
  std::lock_guard lock(mutex_);
  if (!worker_) thread = CallbackThread::Main;
  entries_.push_back({now_ + std::max(0.0f, delay), nextSequence_++, thread, std::move(call)});
}

double EventScheduler::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

std::size_t EventScheduler::Pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::vector<EventScheduler::Entry> EventScheduler::TakeDue() {
  std::lock_guard lock(mutex_);
  std::vector<Entry> due;
  // Nothing due: no partition, no allocation.
  if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= now_; })) return due;
  auto split = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now_; });
  std::move(split, entries_.end(), std::back_inserter(due));
  entries_.erase(split, entries_.end());
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
  return due;
}

void EventScheduler::Advance(float dt) {
  {
    std::lock_guard lock(mutex_);
    now_ += std::max(0.0f, dt);
    // Most frames nothing is due: one lock and done.
    if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= now_; })) return;
  }
  for (int round = 0; round < kMaxRoundsPerAdvance; ++round) {
    std::vector<Entry> due = TakeDue();
    if (due.empty()) return;
    // Consecutive worker calls go over as one batch; a main-thread call waits
    // for the batch before it, so the order of answers is kept.
    std::vector<std::function<void()>> batch;
    auto flush = [&] {
      if (!batch.empty() && worker_) worker_->RunAndWait(std::move(batch));
      batch.clear();
    };
    for (Entry& e : due) {
      if (e.thread == CallbackThread::Worker) {
        batch.push_back(std::move(e.call));
      } else {
        flush();
        RunSdkCallback(owner_, e.call);
      }
    }
    flush();
  }
}
