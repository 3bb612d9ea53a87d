#pragma once
// The quality-control class has no desktop counterpart: the sandbox records
// each call in the log and keeps the order of calls for tests.
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/quality_control.h"

class QualityControlSandbox : public QualityControlClass {
 public:
  static constexpr const char* kName = "QualityControl";

  void create() override;
  void start() override;
  std::vector<std::string> Calls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};
