#include "platform/sdk/event_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/sdk/callback_worker.h"

namespace {
// Answers that trigger answers (a close that starts a load) settle within one
// frame; this only bounds a pathological ping-pong of zero-delay calls.
constexpr int kMaxRoundsPerAdvance = 16;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

EventScheduler::EventScheduler(std::string owner, CallbackWorker* worker)
    : owner_(std::move(owner)), worker_(worker), firstDue_(kNever) {}

void EventScheduler::After(float delay, CallbackThread thread, std::function<void()> call) {
  std::lock_guard lock(mutex_);
  if (!worker_) thread = CallbackThread::Main;
  const double due = now_ + std::max(0.0f, delay);
  entries_.push_back({due, nextSequence_++, thread, std::move(call)});
  if (due < firstDue_) firstDue_ = due;
}

double EventScheduler::Now() const { return now_; }

std::size_t EventScheduler::Pending() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::vector<EventScheduler::Entry> EventScheduler::TakeDue() {
  std::lock_guard lock(mutex_);
  std::vector<Entry> due;
  const double now = now_;
  // Nothing due: no partition, no allocation.
  if (std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due <= now; })) return due;
  auto split = std::stable_partition(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.due > now; });
  std::move(split, entries_.end(), std::back_inserter(due));
  entries_.erase(split, entries_.end());
  double first = kNever;
  for (const Entry& e : entries_) first = std::min(first, e.due);
  firstDue_ = first;
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.sequence < b.sequence; });
  return due;
}

void EventScheduler::RunDue() {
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
