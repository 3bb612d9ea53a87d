#pragma once
// A thread that raises an outside service's callbacks, as the service's own
// thread would on a phone. The caller hands it a batch and waits until the
// batch has run, so a headless run stays deterministic while the callbacks
// still run off the main thread. The thread starts with the first batch.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CallbackWorker {
 public:
  explicit CallbackWorker(std::string name);
  ~CallbackWorker();
  CallbackWorker(const CallbackWorker&) = delete;
  CallbackWorker& operator=(const CallbackWorker&) = delete;

  // Runs the calls in order on the worker thread and returns once all of them
  // ran. Called from the worker itself (a callback raising another), it runs
  // them at once instead of waiting on itself.
  void RunAndWait(std::vector<std::function<void()>> calls);

  // The worker's thread once a batch has run (none before).
  std::thread::id ThreadId() const { return thread_.get_id(); }
  const std::string& Name() const { return name_; }

 private:
  void Loop();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<std::function<void()>> queue_;
  std::uint64_t submitted_ = 0;  // batches handed over
  std::uint64_t completed_ = 0;  // batches fully run
  bool stop_ = false;
  std::thread thread_;
};

// Runs one outside callback, turning an escaping exception into a log line:
// a faulty handler must not take the game down.
void RunSdkCallback(const std::string& who, const std::function<void()>& call);
