#pragma once
// Screenshots are encoded and written on a thread of their own, so that the
// frame after one goes on at once. The file is opened when the shot is taken,
// so a path that cannot be written says so at once; a write that fails later
// (a full disk) says so when the shot is asked after.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/render/png_file.h"

class ScreenshotWriter {
 public:
  ScreenshotWriter() = default;
  ~ScreenshotWriter();  // every shot taken is on disk before it returns
  ScreenshotWriter(const ScreenshotWriter&) = delete;
  ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

  // A ticket for the shot, or 0 with error when the file cannot be opened.
  long Submit(const std::string& path, Pixels pixels, std::string& error);
  // Waits until the shot's file is complete; false with error when it is not.
  bool Wait(long ticket, std::string& error);
  // Waits for every shot taken.
  void WaitAll();
  // A frame-sized buffer a finished shot left behind, for the next shot to
  // read pixels into without faulting in fresh pages; empty when none.
  Pixels Spare();

 private:
  struct Job {
    long ticket;
    std::string path;
    std::FILE* file;
    Pixels pixels;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  std::map<long, std::string> failed_;  // tickets whose write failed, with why
  long nextTicket_ = 1;
  long doneUpTo_ = 0;  // tickets are finished in order
  bool stopping_ = false;
  Pixels spare_;
  std::thread worker_;
};
