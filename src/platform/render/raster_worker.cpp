/*
 * Rasterises SVG jobs one at a time on a background thread, first submitted first, and holds the
 * finished surfaces until they are taken. One mutex guards the queue, the results and the flags,
 * and one condition variable wakes both the worker and the callers of WaitFor. The thread is
 * created with the first job that is not held.
 */
#include "platform/render/raster_worker.h"

#include <SDL.h>

#include <algorithm>

#include "platform/assets/sprite.h"

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  // The worker has been joined, so done_ needs no lock here.
  for (Done& d : done_)
    if (d.surface) SDL_FreeSurface(d.surface);
}

void RasterWorker::Submit(uint64_t key, std::vector<uint8_t> svg, std::string name, int width, int height) {
  std::lock_guard lock(mutex_);
  queue_.push_back({key, std::move(svg), std::move(name), width, height});
  StartLocked();
}

void RasterWorker::SetHeld(bool held) {
  std::lock_guard lock(mutex_);
  held_ = held;
  StartLocked();
}

// The caller must hold mutex_.
void RasterWorker::StartLocked() {
  if (held_ || queue_.empty()) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  changed_.notify_all();
}

std::vector<RasterWorker::Done> RasterWorker::TakeDone() {
  std::lock_guard lock(mutex_);
  std::vector<Done> out;
  out.swap(done_);
  return out;
}

void RasterWorker::WaitFor(uint64_t key) {
  std::unique_lock lock(mutex_);
  held_ = false;
  StartLocked();
  // A key neither queued nor in work counts as finished, so an unknown one returns at once. Work
  // clears busy_ and fills done_ under one lock, so the result is there when this wakes.
  changed_.wait(lock, [&] {
    const bool queued = std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
    return !queued && !(busy_ && busyWith_ == key);
  });
}

void RasterWorker::Work() {
  // The frame comes first: on a busy or single core the pictures wait for it.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    busyWith_ = job.key;
    // Released while rasterising, so that Submit and TakeDone do not wait for a slow picture.
    lock.unlock();
    Done d{job.key, nullptr, {}};
    d.surface = Sprite::RasteriseSvg(job.svg, job.name, job.width, job.height, d.error);
    lock.lock();
    busy_ = false;
    done_.push_back(std::move(d));
    changed_.notify_all();
  }
}
