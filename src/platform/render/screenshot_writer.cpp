/*
 * Hands screenshots to a single worker thread that writes them as PNG files in ticket order.
 * Submit opens the file and queues a job, Work takes jobs from the front, and Wait and WaitAll
 * sleep until doneUpTo_ reaches the ticket they need. One condition variable serves both
 * directions, so each waiter checks its own condition again when woken.
 */
#include "platform/render/screenshot_writer.h"

#include "platform/engine/log.h"

ScreenshotWriter::~ScreenshotWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (const auto& [ticket, why] : failed_) Log::Error("Render: " + why);
}

long ScreenshotWriter::Submit(const std::string& path, Pixels pixels, std::string& error) {
  std::FILE* file = OpenPngFile(path, error);
  if (!file) return 0;
  // Numbering and queueing under one lock keeps the queue in ticket order, which is what lets a
  // single number, doneUpTo_, stand for all finished shots.
  std::lock_guard lock(mutex_);
  const long ticket = nextTicket_++;
  queue_.push_back({ticket, path, file, std::move(pixels)});
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  changed_.notify_all();
  return ticket;
}

bool ScreenshotWriter::Wait(long ticket, std::string& error) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return doneUpTo_ >= ticket; });
  auto it = failed_.find(ticket);
  if (it == failed_.end()) return true;
  error = it->second;
  // A failure is told once; those nobody asked after are logged by the destructor.
  failed_.erase(it);
  return false;
}

void ScreenshotWriter::WaitAll() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return doneUpTo_ >= nextTicket_ - 1; });
}

Pixels ScreenshotWriter::Spare() {
  std::lock_guard lock(mutex_);
  return std::move(spare_);
}

void ScreenshotWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Packing runs unlocked, so Submit need not wait for it.
    lock.unlock();
    std::string error;
    const bool ok = WritePngTo(job.file, job.pixels, job.path, error);
    job.pixels.lent.reset();  // a lent frame goes back as soon as it is packed
    lock.lock();
    if (!ok) failed_[job.ticket] = error;
    spare_ = std::move(job.pixels);
    doneUpTo_ = job.ticket;
    changed_.notify_all();
  }
}
