#pragma once
// A sound by resource name ("sc/playTap"), found as NAME.wav in the sound
// folder. Clips are shared and live for the whole run; a clip whose file is
// missing still exists and plays silence, so a scene keeps working.
#include <string>

#include "platform/engine/field_traits.h"

class AudioClip {
 public:
  // The clip of that name, made on first use; null for an empty name or one
  // that would reach outside the sound folder ("../x", "/x").
  static AudioClip* Find(const std::string& name);
  static bool ValidName(const std::string& name);

  // Where the sound files are (the build's generated sounds by default).
  // Changing it makes every clip look for its file again.
  static void SetFolder(std::string folder);
  static const std::string& folder();
  static std::string PathOf(const std::string& name);

  // Does the named sound exist and read as a WAV file? Never logs.
  static bool Check(const std::string& name, std::string& error);

  const std::string& name() const { return name_; }
  std::string path() const { return PathOf(name_); }
  // Reads the file's header on first use; a missing or broken file is logged
  // once, naming the clip and the path.
  bool available() const;
  float length() const;  // seconds; 0 when unavailable

  explicit AudioClip(std::string name) : name_(std::move(name)) {}

 private:
  void Load() const;

  std::string name_;
  mutable int loadedFor_ = -1;  // the folder generation the header was read for
  mutable bool available_ = false;
  mutable float length_ = 0;
};

// Scene files name a clip by its resource name.
template <>
struct FieldTraits<AudioClip*> {
  static constexpr FieldKind kind = FieldKind::Asset;
  static constexpr Value::Kind valueKind = Value::Kind::String;
  static constexpr bool isArray = false;
  static const TypeInfo* RefType() { return nullptr; }
  static Value ToValue(AudioClip* clip) { return clip ? Value::String(clip->name()) : Value(); }
  static bool FromValue(const Value& v, AudioClip*& out, std::string& error) {
    if (v.kind == Value::Kind::None || (v.kind == Value::Kind::String && v.s.empty())) {
      out = nullptr;
      return true;
    }
    if (v.kind != Value::Kind::String) {
      error = "expected a sound name, got " + std::string(KindName(v.kind));
      return false;
    }
    AudioClip* clip = AudioClip::Find(v.s);
    if (!clip) {
      error = "\"" + v.s + "\" is not a sound name inside the sound folder";
      return false;
    }
    out = clip;
    return true;
  }
  static bool CheckAsset(const std::string& name, std::string& error) { return AudioClip::Check(name, error); }
};
