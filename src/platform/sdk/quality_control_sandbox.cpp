/*
 * Records create and start calls in order under one mutex, logs them, and hands the list out as a
 * copy.
 */
#include "platform/sdk/quality_control_sandbox.h"

#include <algorithm>

#include "platform/engine/log.h"

void QualityControlSandbox::create() {
  std::lock_guard lock(mutex_);
  calls_.push_back("create");
  Log::Info(std::string(kName) + ": create called");
}

void QualityControlSandbox::start() {
  std::lock_guard lock(mutex_);
  // A start before create only draws a warning; it is still recorded below.
  if (std::find(calls_.begin(), calls_.end(), "create") == calls_.end())
    Log::Warning(std::string(kName) + ": start called before create");
  calls_.push_back("start");
  Log::Info(std::string(kName) + ": start called");
}

std::vector<std::string> QualityControlSandbox::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}
