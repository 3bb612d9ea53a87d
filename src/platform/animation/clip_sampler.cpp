/*
 * Writes the values of a clip's tracks at one time into live objects. Apply finds each track's
 * object by path, samples the track and lets Put write the value to the transform, active state,
 * colour or component field. A track that fails is logged and skipped, and the rest still run.
 * Tracks are applied in clip order, so of two that set the same thing the later one wins.
 */
#include "platform/animation/clip_sampler.h"

#include "platform/engine/color_target.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace {
float& Axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& Channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

// A negative channel replaces the whole vector; otherwise one axis changes and the others keep
// their current value. That lets separate x and y tracks on one object add up, each reading what
// the one before it wrote.
Vec3 Blend(Vec3 current, const AnimationTrack& track, const Value& value) {
  if (track.channel < 0) return value.v;
  Axis(current, track.channel) = static_cast<float>(value.f);
  return current;
}
}  // namespace

void ClipSampler::Begin(const AnimationClip& clip) { reported_.assign(clip.tracks.size(), 0); }

void ClipSampler::Apply(const AnimationClip& clip, float time, GameObject& animated, const std::string& owner) {
  // Covers a clip with another number of tracks than the one given to Begin, so that reported_[i]
  // stays in range.
  if (reported_.size() != clip.tracks.size()) reported_.assign(clip.tracks.size(), 0);
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    // Looked up each time: a clip may show, hide, add or remove what it drives.
    Transform* t = track.path.empty() ? animated.transform() : animated.transform()->Find(track.path);
    std::string problem;
    if (!t) problem = "no object \"" + track.path + "\" below it";
    else if (Put(track, track.Sample(time), *t->gameObject(), problem)) continue;
    // The flag stays set even if the track works again later, so a failure on each frame logs one
    // line until Begin clears it.
    if (!reported_[i]) {
      reported_[i] = 1;
      Log::Error(owner + ": clip \"" + clip.name + "\": track \"" + track.property + "\": " + problem);
    }
  }
}

bool ClipSampler::Put(const AnimationTrack& track, const Value& value, GameObject& target, std::string& problem) {
  Transform& t = *target.transform();
  switch (track.target) {
    case TrackProperty::LocalPosition: t.SetLocalPosition(Blend(t.localPosition(), track, value)); return true;
    case TrackProperty::LocalScale: t.SetLocalScale(Blend(t.localScale(), track, value)); return true;
    case TrackProperty::LocalEulerAngles: t.SetLocalEulerAngles(Blend(t.localEulerAngles(), track, value)); return true;
    case TrackProperty::Active:
      // SetActive is called on a change only, not on each frame the track holds the same state.
      if (target.activeSelf() != value.b) target.SetActive(value.b);
      return true;
    case TrackProperty::Color: {
      auto* colored = target.GetComponent<ColorTarget>();
      if (!colored) { problem = "\"" + target.name() + "\" has no picture, sprite or text to colour"; return false; }
      Color c = colored->GetColor();
      if (track.channel < 0) c = value.c;
      else Channel(c, track.channel) = static_cast<float>(value.f);
      colored->SetColor(c);
      return true;
    }
    case TrackProperty::Field: {
      Component* component = target.GetComponent(track.typeName);
      if (!component) { problem = "\"" + target.name() + "\" has no " + track.typeName; return false; }
      Value v = value;
      // A field of two components takes x and y of a three-component sample; other kinds go to the
      // setter as they are.
      if (track.field->valueKind == Value::Kind::Vec2 && v.kind == Value::Kind::Vec3) v = Value::Vector2(v.v.xy());
      if (!track.field->set(*component, v, problem)) return false;
      return true;
    }
  }
  return false;
}
