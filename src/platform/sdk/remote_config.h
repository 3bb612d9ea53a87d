#pragma once
// Remote configuration: local defaults, a fetch that honours a cache expiry,
// activation of what was fetched, and typed reads. Continuations run on the
// main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

enum class RemoteValueSource { Static, Default, Remote };

// A value as the service keeps it: text, read in the type the caller wants.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(std::string raw, RemoteValueSource source) : raw_(std::move(raw)), source_(source) {}

  std::int64_t LongValue() const;   // 0 when the text is no number or is beyond 64 bits
  bool BooleanValue() const;        // "true", "1", "yes", "on" (any case)
  double DoubleValue() const;       // 0 when the text is no number
  const std::string& StringValue() const { return raw_; }
  RemoteValueSource Source() const { return source_; }

 private:
  std::string raw_;
  RemoteValueSource source_ = RemoteValueSource::Static;
};

using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;

struct RemoteFetchResult {
  bool success = false;
  bool fromCache = false;  // served from an earlier fetch younger than the expiry
  std::string error;
};

class RemoteConfigService {
 public:
  static constexpr float DefaultCacheExpiration = 12.0f * 3600.0f;

  virtual ~RemoteConfigService() = default;

  virtual void SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) = 0;
  // Fetches unless an earlier fetch is younger than `cacheExpiration` seconds.
  virtual void Fetch(float cacheExpiration, std::function<void(const RemoteFetchResult&)> done) = 0;
  // Makes the last fetched values the ones read; `done` gets whether anything changed.
  virtual void Activate(std::function<void(bool changed)> done) = 0;

  virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
};
