#pragma once
// The analytics service: a dependency check before first use, then events with
// no parameter, one parameter or a list of them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// "Available", "UnavailableDisabled", ... as the service prints its status.
std::string_view ToString(DependencyStatus status);
// The settings' spelling: "available", "unavailable-disabled", ...
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

struct AnalyticsEvent {
  std::int64_t runId = 0;
  double time = 0;  // wall clock, seconds since the Unix epoch
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // Asynchronous. The answer may arrive on another thread than the caller's.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

  // What this run has logged, for play scripts and tests.
  virtual bool LoggedThisRun(const std::string& name) const = 0;
  virtual std::vector<AnalyticsEvent> EventsThisRun() const = 0;
};
