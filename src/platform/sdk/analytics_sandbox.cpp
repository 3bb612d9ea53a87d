/*
 * Keeps analytics events in a SQLite database and in a list for the current run. The LogEvent
 * overloads all lead to Record, which checks the names, then stores the event in both places under
 * mutex_; the queries take the same lock. The constructor opens the database and registers the run
 * whose id marks each later event. The dependency check takes a separate path: the scheduler,
 * moved on by Tick, passes the answer to the worker thread.
 */
#include "platform/sdk/analytics_sandbox.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"
#include "platform/sdk/callback_worker.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
using ordered_json = nlohmann::ordered_json;

// The service's naming rule: a letter, then letters, digits and underscores,
// 40 characters at most. Anything else is dropped by the real service too.
bool ValidName(const std::string& name) {
  // The cast matters because std::isalpha is undefined for negative values, which a plain char can
  // hold for non-ASCII text.
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Each value keeps its own JSON type, and parameters keep their order. A repeated name leaves one
// key with the last value; no parameters give "{}".
std::string ToJson(const std::vector<AnalyticsParameter>& parameters) {
  ordered_json j = ordered_json::object();
  for (const AnalyticsParameter& p : parameters) std::visit([&](const auto& v) { j[p.name] = v; }, p.value);
  return j.dump();
}

std::vector<AnalyticsParameter> FromJson(const std::string& text) {
  std::vector<AnalyticsParameter> out;
  // With exceptions turned off, malformed text yields a discarded value, which is not an object,
  // so the result is an empty list.
  const ordered_json j = ordered_json::parse(text, nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& [name, v] : j.items()) {
    // Integers are tested first because is_number also accepts them and would turn them into
    // doubles. Values that are neither numbers nor strings are skipped.
    if (v.is_number_integer()) out.push_back({name, v.get<std::int64_t>()});
    else if (v.is_number()) out.push_back({name, v.get<double>()});
    else if (v.is_string()) out.push_back({name, v.get<std::string>()});
  }
  return out;
}
}  // namespace

AnalyticsSandbox::AnalyticsSandbox(const AnalyticsSettings& settings, SandboxDevice& device,
                                   const std::string& databasePath)
    : settings_(settings),
      device_(device),
      worker_(std::make_unique<CallbackWorker>(kName)),
      scheduler_(std::make_unique<EventScheduler>(kName, worker_.get())) {
  // If the database cannot be opened, runId_ stays 0, and Record still adds events to the list in
  // memory.
  if (db_.Open(databasePath,
               "CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, started REAL NOT NULL);"
               "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, run_id INTEGER NOT NULL,"
               " time REAL NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);"
               "CREATE INDEX IF NOT EXISTS events_by_run ON events (run_id, name);")) {
    // The new run and the trimming of old ones reach the file together.
    db_.Transaction([&] {
      if (!db_.Run("INSERT INTO runs (started) VALUES (?)", {device_.WallNow()})) return false;
      runId_ = db_.LastInsertId();
      Prune();
      // Removes runs whose events have all been trimmed. The new run has no events yet, so it has
      // to be spared by its id.
      db_.Run("DELETE FROM runs WHERE id <> ? AND id NOT IN (SELECT DISTINCT run_id FROM events)", {runId_});
      return true;
    });
  }
}

// The file keeps the latest events only, so it does not grow run after run.
void AnalyticsSandbox::Prune() {
  // Works on ids rather than a row count: with a highest id of 1250 and a limit of 1000, rows up
  // to 250 go. On an empty table MAX is NULL and nothing matches; a negative limit acts as 0 and
  // clears the table.
  db_.Run("DELETE FROM events WHERE id <= (SELECT MAX(id) FROM events) - ?",
          {std::int64_t(std::max(settings_.maxStoredEvents, 0))});
}

AnalyticsSandbox::~AnalyticsSandbox() {
  // The scheduler goes first because it was given a raw pointer to the worker. Both go while the
  // mutex and the database still exist.
  scheduler_.reset();
  worker_.reset();
}

void AnalyticsSandbox::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  Say<AnalyticsSandbox>("checking dependencies");
  // The status is copied into the callback, which therefore does not touch this object from the
  // worker thread.
  const DependencyStatus status = settings_.dependencyStatus;
  scheduler_->After(settings_.latency, CallbackThread::Worker, [status, done] {
    Say<AnalyticsSandbox>("dependency status: " + std::string(ToString(status)));
    if (done) done(status);
  });
}

void AnalyticsSandbox::LogEvent(const std::string& name) { Record(name, {}); }

void AnalyticsSandbox::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  Record(name, {{parameter, value}});
}

void AnalyticsSandbox::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  Record(name, {{parameter, value}});
}

void AnalyticsSandbox::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  Record(name, parameters);
}

void AnalyticsSandbox::Record(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  if (!ValidName(name)) {
    Log::Warning(std::string(kName) + ": event name \"" + name +
                 "\" is not valid (a letter, then letters, digits or _, at most 40): event dropped");
    return;
  }
  // One bad parameter name drops the whole event, before anything is stored.
  for (const AnalyticsParameter& p : parameters) {
    if (!ValidName(p.name)) {
      Log::Warning(std::string(kName) + ": parameter name \"" + p.name + "\" of event " + name +
                   " is not valid: event dropped");
      return;
    }
  }
  // The JSON has to be made before the parameters are moved into the event on the next line.
  const std::string json = ToJson(parameters);
  AnalyticsEvent event{runId_, device_.WallNow(), name, std::move(parameters)};
  // One lock covers the row, the trimming and the list, so concurrent events enter both stores in
  // the same order.
  std::lock_guard lock(mutex_);
  db_.Run("INSERT INTO events (run_id, time, name, parameters) VALUES (?, ?, ?, ?)", {runId_, event.time, name, json});
  Prune();
  thisRun_.push_back(std::move(event));
  Say<AnalyticsSandbox>("event logged: " + name + (json == "{}" ? "" : " " + json));
}

bool AnalyticsSandbox::LoggedThisRun(const std::string& name) const {
  std::lock_guard lock(mutex_);
  for (const AnalyticsEvent& e : thisRun_)
    if (e.name == name) return true;
  return false;
}

std::vector<AnalyticsEvent> AnalyticsSandbox::EventsThisRun() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can walk it while more events are logged.
  return thisRun_;
}

std::vector<AnalyticsEvent> AnalyticsSandbox::StoredEvents() const {
  std::vector<AnalyticsEvent> out;
  std::lock_guard lock(mutex_);
  // Ids grow with each insert, so this is the order of logging. Events already trimmed by Prune
  // are gone.
  db_.Run("SELECT run_id, time, name, parameters FROM events ORDER BY id", {},
                                 [&](const SqlRow& r) {
                                   out.push_back({SqliteDb::AsInt(r[0]), SqliteDb::AsDouble(r[1]), SqliteDb::AsText(r[2]),
                                                  FromJson(SqliteDb::AsText(r[3]))});
                                 });
  return out;
}

void AnalyticsSandbox::Tick(float dt) { scheduler_->Advance(dt); }

std::thread::id AnalyticsSandbox::WorkerThreadId() const { return worker_->ThreadId(); }
