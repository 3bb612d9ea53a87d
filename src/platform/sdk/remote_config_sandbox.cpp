/*
 * Serves remote values from three text maps. Fetch fills fetched_, Activate copies it over
 * active_, and reads look in active_ and then in defaults_, so fetched values stay invisible until
 * Activate. The fetched and active maps and the last fetch time are stored in the database and
 * loaded by the constructor, while defaults live in memory. mutex_ guards this state and is
 * released before a continuation is called, so a continuation may read values. Continuations and
 * the fetch latency run on the scheduler, which Tick advances.
 */
#include "platform/sdk/remote_config_sandbox.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/sdk/event_scheduler.h"
#include "platform/sdk/sandbox_device.h"
#include "platform/sdk/service_voice.h"

namespace {
std::string Text(const RemoteDefault& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    std::ostringstream out;
    // 17 significant digits let DoubleValue read back exactly the same double; the stream's usual
    // 6 would round 0.12345678 to 0.123457.
    out.precision(17);
    out << *d;
    return out.str();
  }
  return std::get<std::string>(v);
}

// A string is taken as it is, since dump would put it in quotes; true becomes "true" and 5 becomes
// "5".
std::string Text(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
}  // namespace

std::int64_t RemoteConfigValue::LongValue() const {
  std::int64_t value = 0;
  const char* end = raw_.data() + raw_.size();
  auto [ptr, ec] = std::from_chars(raw_.data(), end, value);
  if (ec == std::errc() && ptr == end) return value;
  // A number written with a fraction or exponent counts when a 64-bit integer
  // holds it; beyond that it is no number of this kind.
  const double d = DoubleValue();
  // "1e3" gives 1000 and "2.9" is cut to 2. The bounds are -2^63 inclusive and 2^63 exclusive,
  // because casting a double outside them is undefined; a NaN fails both comparisons and gives 0.
  return d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 ? static_cast<std::int64_t>(d) : 0;
}

bool RemoteConfigValue::BooleanValue() const {
  std::string lower = raw_;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "y" || lower == "on";
}

double RemoteConfigValue::DoubleValue() const {
  double value = 0;
  const char* end = raw_.data() + raw_.size();
  auto [ptr, ec] = std::from_chars(raw_.data(), end, value);
  // The whole text must be used up: "1.5" gives 1.5, but "1.5s" stops before the end and gives 0.
  return ec == std::errc() && ptr == end ? value : 0;
}

RemoteConfigSandbox::RemoteConfigSandbox(const RemoteConfigSettings& settings, SandboxDevice& device,
                                         const std::string& databasePath)
    : settings_(settings), device_(device), scheduler_(std::make_unique<EventScheduler>(kName, nullptr)) {
  // If the database does not open, the maps stay empty and lastFetch_ stays unset, so the first
  // Fetch cannot be served from the cache.
  if (!db_.Open(databasePath,
                "CREATE TABLE IF NOT EXISTS remote_values (slot TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
                " PRIMARY KEY (slot, key));"
                "CREATE TABLE IF NOT EXISTS remote_meta (name TEXT PRIMARY KEY, value REAL NOT NULL);"))
    return;
  fetched_ = LoadValues("fetched");
  active_ = LoadValues("active");
  db_.Run("SELECT value FROM remote_meta WHERE name = 'last_fetch'", {},
          [&](const SqlRow& r) { lastFetch_ = SqliteDb::AsDouble(r[0]); });
}

// Defined here because the header only declares EventScheduler, and unique_ptr needs the full type
// to delete it.
RemoteConfigSandbox::~RemoteConfigSandbox() = default;

RemoteConfigSandbox::Values RemoteConfigSandbox::LoadValues(const char* slot) {
  Values values;
  db_.Run("SELECT key, value FROM remote_values WHERE slot = ?", {std::string(slot)},
          [&](const SqlRow& r) { values[SqliteDb::AsText(r[0])] = SqliteDb::AsText(r[1]); });
  return values;
}

void RemoteConfigSandbox::SaveValues(const char* slot, const Values& values) {
  // Whatever could be written is kept.
  db_.Transaction([&] {
    // The slot is emptied first, so keys that are gone from the new values do not come back on the
    // next load.
    db_.Run("DELETE FROM remote_values WHERE slot = ?", {std::string(slot)});
    for (const auto& [key, value] : values)
      db_.Run("INSERT INTO remote_values (slot, key, value) VALUES (?, ?, ?)", {std::string(slot), key, value});
    return true;
  });
}

void RemoteConfigSandbox::SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    // Each call replaces the whole set; defaults from an earlier call are not merged in.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = Text(value);
  }
  Say<RemoteConfigSandbox>("defaults set: " + std::to_string(defaults.size()) + " keys");
  scheduler_->After(0, CallbackThread::Main, [done] {
    if (done) done();
  });
}

void RemoteConfigSandbox::Fetch(float cacheExpiration, std::function<void(const RemoteFetchResult&)> done) {
  std::unique_lock lock(mutex_);
  const double now = device_.WallNow();
  const double age = lastFetch_ ? now - *lastFetch_ : -1;
  // With the last fetch at 1000, now 1600 and an expiry of 43200, the age is 600 and the cache
  // answers, even offline. A negative age means the clock was set back and counts as stale; an
  // expiry of 0 makes every call fetch.
  const bool fresh = lastFetch_ && age >= 0 && age < cacheExpiration;
  lock.unlock();
  auto answer = [done](RemoteFetchResult r) {
    if (done) done(r);
  };
  if (fresh) {
    Say<RemoteConfigSandbox>("fetch served from the cache (fetched " + std::to_string(int(age)) + " s ago)");
    scheduler_->After(0, CallbackThread::Main, [answer] { answer({true, true, ""}); });
    return;
  }
  Say<RemoteConfigSandbox>("fetching remote values");
  scheduler_->After(settings_.fetchLatency, CallbackThread::Main, [this, answer] {
    // Checked when the latency is over, not when Fetch was called, so going offline in between
    // fails the fetch. The earlier values and fetch time are then kept.
    if (device_.Offline()) {
      Say<RemoteConfigSandbox>("fetch failed: the network is unreachable");
      answer({false, false, "network error: the device is offline"});
      return;
    }
    Values values;
    for (const auto& [key, value] : settings_.values.items()) values[key] = Text(value);
    const double at = device_.WallNow();
    {
      std::lock_guard lock(mutex_);
      fetched_ = values;
      lastFetch_ = at;
      ++networkFetches_;
      SaveValues("fetched", fetched_);
      db_.Run("INSERT OR REPLACE INTO remote_meta (name, value) VALUES ('last_fetch', ?)", {at});
    }
    Say<RemoteConfigSandbox>("fetch complete: " + std::to_string(values.size()) + " values");
    answer({true, false, ""});
  });
}

void RemoteConfigSandbox::Activate(std::function<void(bool changed)> done) {
  bool changed;
  {
    std::lock_guard lock(mutex_);
    // Both maps are restored at start-up, so values fetched in an earlier run but not yet
    // activated count as a change here.
    changed = lastFetch_.has_value() && fetched_ != active_;
    if (changed) {
      active_ = fetched_;
      SaveValues("active", active_);
    }
  }
  Say<RemoteConfigSandbox>(changed ? "fetched values activated" : "activate: nothing new to activate");
  scheduler_->After(0, CallbackThread::Main, [done, changed] {
    if (done) done(changed);
  });
}

RemoteConfigValue RemoteConfigSandbox::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {"", RemoteValueSource::Static};
}

std::vector<std::string> RemoteConfigSandbox::Keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  for (const auto& [key, value] : active_) keys.push_back(key);
  // Keys in both maps are listed once. Active b, d and defaults a, b give b, d, a, hence the sort.
  for (const auto& [key, value] : defaults_)
    if (!active_.count(key)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

void RemoteConfigSandbox::Tick(float dt) { scheduler_->Advance(dt); }

int RemoteConfigSandbox::NetworkFetches() const {
  std::lock_guard lock(mutex_);
  return networkFetches_;
}

std::optional<double> RemoteConfigSandbox::LastFetchTime() const {
  std::lock_guard lock(mutex_);
  return lastFetch_;
}
