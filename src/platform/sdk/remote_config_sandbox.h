#pragma once
// Remote configuration in test mode. A fetch "downloads" the values of the
// settings after the fetch latency and keeps them, with the fetch time, in
// analytics.db, so a later run within the cache expiry is served from that
// cache without going to the network. Activated values persist as well.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sdk/remote_config.h"
#include "platform/sdk/sandbox_part.h"
#include "platform/sdk/sandbox_settings.h"
#include "platform/sdk/sqlite_db.h"

class EventScheduler;
class SandboxDevice;

class RemoteConfigSandbox : public RemoteConfigService, public SandboxPart {
 public:
  static constexpr const char* kName = "RemoteConfig";

  RemoteConfigSandbox(const RemoteConfigSettings& settings, SandboxDevice& device, const std::string& databasePath);
  ~RemoteConfigSandbox() override;

  void SetDefaults(const std::map<std::string, RemoteDefault>& defaults, std::function<void()> done) override;
  void Fetch(float cacheExpiration, std::function<void(const RemoteFetchResult&)> done) override;
  void Activate(std::function<void(bool changed)> done) override;
  RemoteConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  void Tick(float realDeltaSeconds) override;

  // How many fetches went to the network (not served from the cache) in this run.
  int NetworkFetches() const;
  std::optional<double> LastFetchTime() const;  // wall clock

 private:
  using Values = std::map<std::string, std::string>;
  void SaveValues(const char* slot, const Values& values);
  Values LoadValues(const char* slot);

  RemoteConfigSettings settings_;
  SandboxDevice& device_;
  std::unique_ptr<EventScheduler> scheduler_;
  mutable std::mutex mutex_;
  SqliteDb db_;
  Values defaults_;
  Values fetched_;
  Values active_;
  std::optional<double> lastFetch_;
  int networkFetches_ = 0;
};
