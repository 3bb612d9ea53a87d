#pragma once
// Vector pictures rasterised on a thread of their own, so that a window's
// frame goes on while a new picture is being made. Jobs carry a copy of the
// picture's text, so a sprite released meanwhile costs nothing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

class RasterWorker {
 public:
  struct Done {
    uint64_t key;
    SDL_Surface* surface;  // null when it could not be made, with error
    std::string error;
  };

  RasterWorker() = default;
  ~RasterWorker();  // drops what is queued, waits for the picture being made
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void Submit(uint64_t key, std::vector<uint8_t> svg, std::string name, int width, int height);
  // While held, pictures submitted wait to be started (the window holds them
  // until its first frame is shown). Waiting for one lets them go.
  void SetHeld(bool held);
  // The pictures finished since the last call; the caller owns the surfaces.
  std::vector<Done> TakeDone();
  // Waits until the picture of key is finished (it must have been submitted).
  void WaitFor(uint64_t key);

 private:
  struct Job {
    uint64_t key;
    std::vector<uint8_t> svg;
    std::string name;
    int width, height;
  };
  void Work();
  void StartLocked();  // starts the thread on what is queued unless held

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::vector<Done> done_;
  uint64_t busyWith_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  bool held_ = false;
  std::thread worker_;
};
