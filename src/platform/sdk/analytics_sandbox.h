#pragma once
// The analytics service in test mode: every event is written to analytics.db
// (run id, wall time, name, parameters as JSON) so play scripts and tests can
// ask what a run logged. The dependency check answers on the service's own
// thread with the status the settings give.
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdk/analytics.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/sqlite_db.h"

class CallbackWorker;
class EventScheduler;
class SandboxDevice;

class AnalyticsSandbox : public AnalyticsService, public SandboxPart {
 public:
  static constexpr const char* kName = "Analytics";

  // An empty path keeps the events in memory only.
  AnalyticsSandbox(const AnalyticsSettings& settings, SandboxDevice& device, const std::string& databasePath);
  ~AnalyticsSandbox() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  bool LoggedThisRun(const std::string& name) const override;
  std::vector<AnalyticsEvent> EventsThisRun() const override;

  void Tick(float realDeltaSeconds) override;

  std::int64_t RunId() const { return runId_; }
  // Every event in the file, of every run, oldest first.
  std::vector<AnalyticsEvent> StoredEvents() const;
  std::thread::id WorkerThreadId() const;

 private:
  void Record(const std::string& name, std::vector<AnalyticsParameter> parameters);
  void Prune();

  AnalyticsSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<CallbackWorker> worker_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  mutable SqliteDb db_;
  std::int64_t runId_ = 0;
  std::vector<AnalyticsEvent> thisRun_;
};
