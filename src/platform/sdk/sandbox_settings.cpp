/*
 * Turns JSON text into sandbox settings laid over the values already there. Load applies the
 * shipped file and then the override to one settings object; Apply checks and parses a text and
 * hands its root to ReadAll, which walks the sections with nested ObjectReaders. A reader writes a
 * field only when its key is present and valid, so a bad value leaves that field alone and the
 * rest still applies. Problems are gathered in one list of errors shared by the nested readers.
 */
#include "platform/engine/content.h"
#include "platform/sdk/sandbox_settings.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/engine/json_nesting.h"
#include "platform/engine/log.h"

namespace {
using nlohmann::json;

// A day: no latency or timer of the sandbox is longer.
constexpr double kMaxSeconds = 86400;

bool WholeInt(const json& v, int& out) {
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) return false;
  } else if (!v.is_number_integer()) {
    return false;
  } else if (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
             v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    return false;
  }
  out = int(v.get<std::int64_t>());
  return true;
}

// Walks one JSON object, reading the keys it knows and reporting the rest, so a
// misspelt key in a test's override file is an error instead of silently ignored.
class ObjectReader {
 public:
  // The object and the error list are held by reference, so both must outlive the reader.
  ObjectReader(const json& object, std::string file, std::string path, std::vector<std::string>& errors)
      : object_(object), file_(std::move(file)), path_(std::move(path)), errors_(errors) {}

  // Unknown keys can be told only once all reads are done, so the check waits for the end of the
  // reader's life. A key counts as known once a read has asked for it, whether or not its value
  // was valid.
  ~ObjectReader() {
    for (const auto& [key, value] : object_.items())
      if (!known_.count(key)) Fail(key, "unknown key");
  }

  void Bool(const char* key, bool& out) {
    if (const json* v = Find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Fail(key, "expected true or false, got " + v->dump());
    }
  }

  void Seconds(const char* key, float& out) {
    if (const json* v = Find(key)) {
      // The order matters: get<double> throws on a value that is not a number, so the type is
      // tested before the range. Both 0 and 86400 are accepted, and the negated comparison would
      // also turn away a NaN.
      if (!v->is_number()) Fail(key, "expected a number of seconds, got " + v->dump());
      else if (v->get<double>() < 0) Fail(key, "must not be negative");
      else if (!(v->get<double>() <= kMaxSeconds)) Fail(key, "must be at most " + std::to_string(kMaxSeconds) + " seconds");
      else out = v->get<float>();
    }
  }

  void Double(const char* key, double& out) {
    if (const json* v = Find(key)) {
      if (v->is_number() && std::isfinite(v->get<double>())) out = v->get<double>();
      else Fail(key, "expected a finite number, got " + v->dump());
    }
  }

  void Int(const char* key, int& out) {
    if (const json* v = Find(key)) {
      if (WholeInt(*v, out)) return;
      Fail(key, "expected a whole number from -2147483648 to 2147483647, got " + v->dump());
    }
  }

  // Null clears the value, while a missing key keeps what an earlier file set.
  void OptionalInt(const char* key, std::optional<int>& out) {
    if (const json* v = Find(key)) {
      if (v->is_null()) out.reset();
      else if (int n = 0; WholeInt(*v, n)) out = n;
      else Fail(key, "expected a whole number from -2147483648 to 2147483647 or null, got " + v->dump());
    }
  }

  void String(const char* key, std::string& out) {
    if (const json* v = Find(key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Fail(key, "expected a string, got " + v->dump());
    }
  }

  // Error codes: null for none, or {"code": N, "message": "..."}.
  void OptionalError(const char* key, std::optional<SdkError>& out) {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_null()) {
      out.reset();
      return;
    }
    if (!v->is_object()) {
      Fail(key, "expected null or an object with code and message, got " + v->dump());
      return;
    }
    // Starts from the error already set, so an override may give only one part: over code 3 with
    // message "x", {"code": 5} yields code 5 and still "x".
    SdkError error = out.value_or(SdkError{});
    Object(key, [&](ObjectReader& r) {
      r.Int("code", error.code);
      r.String("message", error.message);
    });
    out = error;
  }

  void Status(const char* key, DependencyStatus& out) {
    std::string name;
    if (!Find(key)) return;
    String(key, name);
    // When the value was not a string, String has reported it and left the name empty; returning
    // here avoids a second error for the same key.
    if (name.empty()) return;
    if (auto status = DependencyStatusFromName(name)) out = *status;
    else Fail(key, "unknown status \"" + name + "\" (available, unavailable-disabled, unavailable-invalid, "
                   "unavailable-missing, unavailable-permission, unavailable-update-required, "
                   "unavailable-updating, unavailable-other)");
  }

  // Merges into the table instead of replacing it: over {"a": 1, "b": 2}, the text {"a": null,
  // "b": 3} leaves {"b": 3}. Names are free here, so none is reported as unknown; nested objects
  // and arrays are refused.
  void ValueTable(const char* key, json& out) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) {
      Fail(key, "expected an object of key -> value, got " + v->dump());
      return;
    }
    for (const auto& [name, value] : v->items()) {
      if (value.is_boolean() || value.is_number() || value.is_string()) out[name] = value;
      else if (value.is_null()) out.erase(name);  // an override can take a served value away
      else Fail(std::string(key) + "." + name, "expected true, false, a number or a string");
    }
  }

  template <typename F>
  void Object(const char* key, F&& read) {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_object()) {
      Fail(key, "expected an object, got " + v->dump());
      return;
    }
    // The inner reader ends with this call, so its unknown keys are reported right after `read`
    // returns. Its path grows by one key per level, which makes a bad latency read
    // "primaryAds.banner.latency" in the error.
    ObjectReader inner(*v, file_, Join(key), errors_);
    read(inner);
  }

 private:
  // Notes the key as known even when it is absent. The pointer returned leads into the object
  // being read, and null means the field keeps its value.
  const json* Find(const char* key) {
    known_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  void Fail(const std::string& key, const std::string& problem) {
    errors_.push_back(file_ + ": " + Join(key) + ": " + problem);
  }

  const json& object_;
  std::string file_;
  std::string path_;
  std::vector<std::string>& errors_;
  std::set<std::string> known_;
};

// Shared by the five ad formats of both networks, so a key added here is accepted in all ten
// places.
void ReadFormat(ObjectReader& r, AdFormatSettings& f) {
  r.Bool("fill", f.fill);
  r.Int("errorCode", f.errorCode);
  r.String("errorMessage", f.errorMessage);
  r.Seconds("latency", f.latency);
  r.Bool("hang", f.hang);
}

void ReadNetwork(ObjectReader& r, AdNetworkSettings& n) {
  r.Seconds("initLatency", n.initLatency);
  r.Object("interstitial", [&](ObjectReader& f) { ReadFormat(f, n.interstitial); });
  r.Object("rewarded", [&](ObjectReader& f) { ReadFormat(f, n.rewarded); });
  r.Object("appOpen", [&](ObjectReader& f) { ReadFormat(f, n.appOpen); });
  r.Object("banner", [&](ObjectReader& f) { ReadFormat(f, n.banner); });
  r.Object("mediumRectangle", [&](ObjectReader& f) { ReadFormat(f, n.mediumRectangle); });
  r.Double("revenuePerImpression", n.revenuePerImpression);
  r.String("currency", n.currency);
  r.String("servingNetwork", n.servingNetwork);
}

// These reads are also the list of accepted keys: a new setting must be read here, or the
// destructor of its reader reports the key as unknown.
void ReadAll(ObjectReader& r, SandboxSettings& s) {
  r.Bool("offline", s.offline);
  r.Object("fullScreen", [&](ObjectReader& o) {
    o.Seconds("headlessCloseAfter", s.fullScreen.headlessCloseAfter);
    o.Seconds("rewardedVideoSeconds", s.fullScreen.rewardedVideoSeconds);
  });
  r.Object("primaryAds", [&](ObjectReader& o) { ReadNetwork(o, s.primaryAds); });
  r.Object("secondaryAds", [&](ObjectReader& o) { ReadNetwork(o, s.secondaryAds); });
  r.Object("consent", [&](ObjectReader& o) {
    o.Bool("required", s.consent.required);
    o.Bool("canRequestAds", s.consent.canRequestAds);
    o.OptionalError("formError", s.consent.formError);
    o.Seconds("latency", s.consent.latency);
    o.Seconds("headlessDismissAfter", s.consent.headlessDismissAfter);
  });
  r.Object("analytics", [&](ObjectReader& o) {
    o.Status("dependencyStatus", s.analytics.dependencyStatus);
    o.Seconds("latency", s.analytics.latency);
    o.Int("maxStoredEvents", s.analytics.maxStoredEvents);
  });
  r.Object("remoteConfig", [&](ObjectReader& o) {
    o.Seconds("fetchLatency", s.remoteConfig.fetchLatency);
    o.ValueTable("values", s.remoteConfig.values);
  });
  r.Object("review", [&](ObjectReader& o) {
    o.Bool("available", s.review.available);
    o.Seconds("latency", s.review.latency);
    o.Seconds("headlessDismissAfter", s.review.headlessDismissAfter);
  });
  r.Object("update", [&](ObjectReader& o) {
    o.Bool("available", s.update.available);
    o.OptionalInt("stalenessDays", s.update.stalenessDays);
    o.Int("priority", s.update.priority);
    o.Seconds("latency", s.update.latency);
    o.Seconds("downloadSeconds", s.update.downloadSeconds);
    o.Bool("userAccepts", s.update.userAccepts);
  });
  r.Object("notifications", [&](ObjectReader& o) { o.Bool("permissionGranted", s.notifications.permissionGranted); });
}
}  // namespace

std::vector<std::string> SandboxSettings::Apply(const std::string& text, const std::string& fileName) {
  std::vector<std::string> errors;
  json root;
  // Depth is measured on the raw text, so a text that nests too deeply is turned down before the
  // parser builds anything from it.
  if (std::optional<std::size_t> at = JsonTooDeep(text)) {
    errors.push_back(fileName + ": " + TextPosition(text, *at) + ": values nest deeper than " +
                     std::to_string(kMaxJsonNesting) + " levels");
    return errors;
  }
  try {
    // The last two arguments make the parser throw on malformed text and skip comments, so a
    // settings file may contain comments.
    root = json::parse(text, nullptr, true, true);
  } catch (const json::exception& e) {  // malformed, or a number too large for any type
    errors.push_back(fileName + ": not valid JSON: " + e.what());
    return errors;
  }
  if (!root.is_object()) {
    errors.push_back(fileName + ": expected a JSON object at the top");
    return errors;
  }
  {
    // The inner block ends the reader before `errors` is returned; its destructor still adds the
    // unknown top-level keys to the list.
    ObjectReader reader(root, fileName, "", errors);
    ReadAll(reader, *this);
  }
  return errors;
}

SandboxSettingsLoad SandboxSettings::Load(const std::string& defaultPath, const std::string& overridePath) {
  SandboxSettingsLoad result;
  // The shipped file must come first, as the later one wins key by key: a latency of 1 there and 2
  // in the override gives 2. An empty path is skipped without an error, but a path that cannot be
  // read is reported and the other file still counts.
  for (const bool shipped : {true, false}) {
    const std::string& path = shipped ? defaultPath : overridePath;
    if (path.empty()) continue;
    // The shipped settings are content; an override is the tester's own file.
    std::string text;
    bool read = false;
    if (shipped) {
      read = Content::Read(path, text);
    } else if (std::ifstream in(path, std::ios::binary); in) {
      std::stringstream s;
      s << in.rdbuf();
      text = s.str();
      read = true;
    }
    if (!read) {
      result.errors.push_back(path + ": cannot open the sandbox settings file");
      continue;
    }
    // Applied to the same settings object on each pass, which is what lays the second file over
    // the first.
    for (std::string& e : result.settings.Apply(text, path)) result.errors.push_back(std::move(e));
  }
  // Errors are logged as well as returned, so a caller that ignores the list still leaves a trace
  // of them.
  for (const std::string& e : result.errors) Log::Error("SDK sandbox settings: " + e);
  return result;
}
