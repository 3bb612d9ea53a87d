#include "platform/sdk/callback_worker.h"

#include <exception>

#include "platform/engine/log.h"

void RunSdkCallback(const std::string& who, const std::function<void()>& call) {
  if (!call) return;
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(who + ": a callback threw: " + e.what());
  } catch (...) {
    Log::Error(who + ": a callback threw an unknown exception");
  }
}

CallbackWorker::CallbackWorker(std::string name) : name_(std::move(name)) {}

CallbackWorker::~CallbackWorker() {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackWorker::RunAndWait(std::vector<std::function<void()>> calls) {
  if (calls.empty()) return;
  std::unique_lock lock(mutex_);
  if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) {
    lock.unlock();
    for (auto& call : calls) RunSdkCallback(name_, call);
    return;
  }
  // Most runs raise no callback of some service at all: its thread starts
  // with its first batch. It waits for the lock until it is known as thread_.
  if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  for (auto& call : calls) queue_.push_back(std::move(call));
  const std::uint64_t ticket = ++submitted_;
  wake_.notify_one();
  finished_.wait(lock, [&] { return completed_ >= ticket; });
}

void CallbackWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || completed_ < submitted_; });
    if (completed_ == submitted_ && stop_) return;
    // Everything queued so far belongs to batches up to `submitted_`.
    std::vector<std::function<void()>> batch;
    batch.swap(queue_);
    const std::uint64_t upTo = submitted_;
    lock.unlock();
    for (auto& call : batch) RunSdkCallback(name_, call);
    lock.lock();
    completed_ = upTo;
    finished_.notify_all();
  }
}
