/*
 * Turns JSON text into animation clips and works out a track's value at a given time. Parsing goes
 * down from clip to track to key, and an error text travels back up, gaining the track or clip it
 * belongs to on the way. BindProperty settles what a track drives before its keys are read,
 * because that decides which kind of value each key must hold. Sample relies on what parsing
 * leaves behind: keys sorted by time and all of one kind.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// What a key's value must be for its property.
enum class Want { Number, Whole, Vector, Colour, Bool, Text };

// Accepts lo to hi numbers, so out needs room for hi floats. Places beyond the array's length keep
// what the caller put there: [x, y] leaves z at 0 and [r, g, b] leaves alpha at 1.
bool ReadNumbers(const json& j, size_t lo, size_t hi, float* out) {
  if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

bool ReadKeyValue(const json& j, Want want, Value& out, std::string& error) {
  switch (want) {
    case Want::Number:
      if (!j.is_number()) { error = "expected a number"; return false; }
      out = Value::Float(j.get<double>());
      return true;
    case Want::Whole:
      if (!j.is_number()) { error = "expected a whole number"; return false; }
      // The fraction is cut off, not rounded: 2.9 becomes 2.
      out = Value::Int(static_cast<int64_t>(j.get<double>()));
      return true;
    case Want::Vector: {
      float v[3] = {0, 0, 0};
      if (!ReadNumbers(j, 2, 3, v)) { error = "expected [x, y] or [x, y, z]"; return false; }
      out = Value::Vector3({v[0], v[1], v[2]});
      return true;
    }
    case Want::Colour: {
      float c[4] = {1, 1, 1, 1};
      Color parsed;
      // A string that is no colour falls through to ReadNumbers, which refuses anything but an
      // array, so both forms share one error message.
      if (j.is_string() && Color::Parse(j.get<std::string>().c_str(), parsed)) { out = Value::Colour(parsed); return true; }
      if (!ReadNumbers(j, 3, 4, c)) { error = "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]"; return false; }
      out = Value::Colour({c[0], c[1], c[2], c[3]});
      return true;
    }
    case Want::Bool:
      if (!j.is_boolean() && !j.is_number()) { error = "expected true or false"; return false; }
      // A number counts as true unless it is 0.
      out = Value::Bool(j.is_boolean() ? j.get<bool>() : j.get<double>() != 0);
      return true;
    case Want::Text:
      if (!j.is_string()) { error = "expected a string"; return false; }
      out = Value::String(j.get<std::string>());
      return true;
  }
  return false;
}

// Gives the letter's position in names, so "y" in "xyz" is 1 and "a" in "rgba" is 3. Failure is -2
// because -1 already means the whole value.
int Channel(const std::string& suffix, const char* names) {
  if (suffix.size() != 1) return -2;
  const char* at = std::strchr(names, suffix[0]);
  // strchr also finds the closing null of names, so a suffix holding a null character has to be
  // turned away here.
  return at && *at ? static_cast<int>(at - names) : -2;
}

// Decides what the track drives and what its keys must hold.
bool BindProperty(AnimationTrack& track, Want& want, std::string& error) {
  const std::string& p = track.property;
  // Split at the first dot: "Image.fillAmount" gives head "Image" and tail "fillAmount". Without a
  // dot the head is the whole text.
  const size_t dot = p.find('.');
  const std::string head = p.substr(0, dot), tail = dot == std::string::npos ? "" : p.substr(dot + 1);
  const bool whole = dot == std::string::npos;
  auto transformTrack = [&](TrackProperty target) {
    track.target = target;
    // "localPosition.y" becomes channel 1 with a number in each key, while plain "localPosition"
    // becomes channel -1 with a vector.
    track.channel = whole ? -1 : Channel(tail, "xyz");
    want = whole ? Want::Vector : Want::Number;
    if (track.channel == -2) error = "\"" + p + "\": the axis must be x, y or z";
    return track.channel != -2;
  };
  if (head == "localPosition") return transformTrack(TrackProperty::LocalPosition);
  if (head == "localScale") return transformTrack(TrackProperty::LocalScale);
  if (head == "localEulerAngles") return transformTrack(TrackProperty::LocalEulerAngles);
  // Compared with the full text, not the head, so "active.x" is looked up as a field of a
  // component type instead.
  if (p == "active") {
    track.target = TrackProperty::Active;
    track.stepped = true;
    want = Want::Bool;
    return true;
  }
  if (head == "color") {
    track.target = TrackProperty::Color;
    track.channel = whole ? -1 : Channel(tail, "rgba");
    want = whole ? Want::Colour : Want::Number;
    if (track.channel == -2) error = "\"" + p + "\": the channel must be r, g, b or a";
    return track.channel != -2;
  }
  if (whole) {
    error = "unknown property \"" + p + "\" (a field is written \"Type.field\")";
    return false;
  }
  // The built-in names have been dealt with by now, so a component type called "color" or
  // "localScale" could not be reached.
  const TypeInfo* type = Types::Find(head);
  if (!type) { error = "\"" + p + "\": no component type \"" + head + "\""; return false; }
  track.field = type->FindField(tail);
  if (!track.field) { error = "\"" + p + "\": " + head + " has no field \"" + tail + "\""; return false; }
  track.target = TrackProperty::Field;
  track.typeName = head;
  const FieldInfo& f = *track.field;
  // A single asset is keyed by text and held until the next key; arrays are refused just below.
  if (f.kind == FieldKind::Asset && !f.isArray) {
    track.stepped = true;
    want = Want::Text;
    return true;
  }
  if (f.kind != FieldKind::Plain || f.isArray) { error = "\"" + p + "\" cannot be animated"; return false; }
  switch (f.valueKind) {
    case Value::Kind::Float: want = Want::Number; return true;
    case Value::Kind::Int: want = Want::Whole; track.stepped = true; return true;
    case Value::Kind::Bool: want = Want::Bool; track.stepped = true; return true;
    case Value::Kind::String: want = Want::Text; track.stepped = true; return true;
    // Both sizes are read as three-part vectors, the kind Sample can interpolate; a key with two
    // numbers gets z = 0.
    case Value::Kind::Vec2:
    case Value::Kind::Vec3: want = Want::Vector; return true;
    case Value::Kind::Color: want = Want::Colour; return true;
    default: error = "\"" + p + "\" cannot be animated"; return false;
  }
}

// Fills the track and returns true, or sets error and returns false; a missing path stays empty
// and means the animated object itself.
bool ReadTrack(const json& j, AnimationTrack& track, std::string& error) {
  if (!j.is_object()) { error = "expected {\"path\", \"property\", \"keys\"}"; return false; }
  if (j.contains("path")) {
    if (!j["path"].is_string()) { error = "path must be a string"; return false; }
    track.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) { error = "needs a \"property\""; return false; }
  track.property = j["property"].get<std::string>();
  Want want = Want::Number;
  // Has to come before the keys, since it sets want, the kind of value they are checked against.
  if (!BindProperty(track, want, error)) return false;
  // An empty list is refused, so ReadClip can take the last key without checking.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) { error = "needs \"keys\": [[time, value], ...]"; return false; }
  for (size_t k = 0; k < j["keys"].size(); ++k) {
    const json& key = j["keys"][k];
    AnimationKey parsed;
    std::string why;
    // A non-empty why marks the key as bad, whether it is set here or by ReadKeyValue; one bad key
    // fails the whole track.
    if (!key.is_array() || key.size() != 2 || !key[0].is_number()) why = "expected [time, value]";
    else if (ReadKeyValue(key[1], want, parsed.value, why)) parsed.time = key[0].get<float>();
    if (!why.empty()) { error = "\"" + track.property + "\" key " + std::to_string(k) + ": " + why; return false; }
    track.keys.push_back(std::move(parsed));
  }
  // Keys may be written in any order. A stable sort keeps two keys of the same time as written, so
  // such a pair makes a jump from the first value to the second.
  std::stable_sort(track.keys.begin(), track.keys.end(), [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  return true;
}

Value PlainArgument(const json& j) {
  if (j.is_boolean()) return Value::Bool(j.get<bool>());
  // Whole numbers are tested first because is_number accepts them too: 3 becomes an Int and 3.0 a
  // Float. Null, lists and objects give an empty Value.
  if (j.is_number_integer()) return Value::Int(j.get<int64_t>());
  if (j.is_number()) return Value::Float(j.get<double>());
  if (j.is_string()) return Value::String(j.get<std::string>());
  return Value();
}

bool ReadClip(const json& j, AnimationClip& clip, std::string& error) {
  if (j.contains("wrap")) {
    // A wrap that is not a string becomes empty text, which matches no mode and so reports the
    // same error as a misspelt one.
    const std::string wrap = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
    if (wrap == "once") clip.wrap = WrapMode::Once;
    else if (wrap == "loop") clip.wrap = WrapMode::Loop;
    else if (wrap == "pingPong") clip.wrap = WrapMode::PingPong;
    else { error = "wrap must be \"once\", \"loop\" or \"pingPong\""; return false; }
  }
  float end = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) { error = "tracks must be a list"; return false; }
    for (size_t t = 0; t < j["tracks"].size(); ++t) {
      AnimationTrack track;
      if (!ReadTrack(j["tracks"][t], track, error)) { error = "track " + std::to_string(t) + ": " + error; return false; }
      // The keys are sorted by now, so the last one is the latest.
      end = std::max(end, track.keys.back().time);
      clip.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) { error = "events must be a list"; return false; }
    for (size_t e = 0; e < j["events"].size(); ++e) {
      const json& ev = j["events"][e];
      if (!ev.is_object() || !ev.contains("time") || !ev["time"].is_number() || !ev.contains("method") || !ev["method"].is_string()) {
        error = "event " + std::to_string(e) + ": expected {\"time\": seconds, \"method\": \"Name\", \"arg\": optional}";
        return false;
      }
      AnimationEvent event{ev["time"].get<float>(), ev["method"].get<std::string>(), ev.contains("arg") ? PlainArgument(ev["arg"]) : Value()};
      end = std::max(end, event.time);
      clip.events.push_back(std::move(event));
    }
    // Events sharing a time keep their written order.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // By default the clip ends at its latest key or event: a last key at 0.5 and an event at 1.0
  // give a length of 1.0. A "length" in the text replaces this, even with a shorter time; 0 is
  // accepted and a negative one is an error.
  clip.length = end;
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() < 0) { error = "length must be a number of seconds"; return false; }
    clip.length = j["length"].get<float>();
  }
  return true;
}
}  // namespace

std::vector<AnimationClip> ParseAnimationClips(const std::string& text, std::vector<std::string>& errors) {
  std::vector<AnimationClip> clips;
  json root;
  try {
    // The last two flags let a syntax error throw, to be caught below, and allow comments in the
    // JSON.
    root = json::parse(text, nullptr, true, true);
  } catch (const json::parse_error& e) {
    errors.push_back(std::string("the clips are not valid JSON: ") + e.what());
    return clips;
  }
  if (root.is_object()) root = json::array({root});  // a single clip
  if (!root.is_array()) {
    errors.push_back("the clips must be a list of {\"name\", \"tracks\", \"events\"}");
    return clips;
  }
  for (size_t n = 0; n < root.size(); ++n) {
    const json& j = root[n];
    AnimationClip clip;
    // The tests run left to right, so the name is read only from an object that has one as a
    // string.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      errors.push_back("clip " + std::to_string(n) + ": needs a \"name\"");
      continue;
    }
    clip.name = j["name"].get<std::string>();
    std::string error;
    // A failed clip may be half filled, but it is local to this pass and is dropped; the loop goes
    // on with the next.
    if (!ReadClip(j, clip, error)) {
      errors.push_back("clip \"" + clip.name + "\": " + error);
      continue;
    }
    clips.push_back(std::move(clip));
  }
  return clips;
}

Value AnimationTrack::Sample(float t) const {
  if (keys.empty()) return {};
  // These two tests also settle a track with a single key. Past them t lies strictly between the
  // first and last times, so there are at least two keys.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Stops at the last key whose time is not after t, so a held value changes exactly at its key's
  // time.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
  const AnimationKey& a = keys[i];
  const AnimationKey& b = keys[i + 1];
  if (stepped) return a.value;
  // The next key is later than t, so the divisor is above zero. With keys [0, -200] and [1, 0], t
  // = 0.25 gives u = 0.25 and a value of -150.
  const float u = (t - a.time) / (b.time - a.time);
  // Looking at one key's kind is enough, as all keys of a parsed track were read as the same kind.
  switch (a.value.kind) {
    case Value::Kind::Float: return Value::Float(a.value.f + (b.value.f - a.value.f) * u);
    case Value::Kind::Vec3: return Value::Vector3(Mathf::LerpUnclamped(a.value.v, b.value.v, u));
    case Value::Kind::Color: return Value::Colour(Mathf::LerpUnclamped(a.value.c, b.value.c, u));
    default: return a.value;
  }
}
