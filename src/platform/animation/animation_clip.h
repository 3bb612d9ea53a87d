#pragma once
// Animation clips as a scene gives them: keyed properties of the animated
// object or of objects below it, and events that call its methods by name.
//
//   [ { "name": "ResetBar", "wrap": "once",            // once | loop | pingPong
//       "length": 1.0,                                  // optional: the last key or event
//       "tracks": [
//         { "path": "Arrow", "property": "localPosition.y", "keys": [[0, -200], [1, 0]] },
//         { "path": "", "property": "Image.fillAmount", "keys": [[0, 1], [1, 0]] },
//         { "path": "Glow", "property": "active", "keys": [[0, true], [0.5, false]] },
//         { "path": "", "property": "Image.sprite", "keys": [[0, "Bar/empty"], [0.5, "Bar/full"]] } ],
//       "events": [ { "time": 1.0, "method": "DisableAnimatior" } ] } ]
//
// Properties: localPosition, localScale, localEulerAngles (whole, or one axis
// ".x" ".y" ".z"), active, color (whole or ".r" ".g" ".b" ".a", on the
// object's picture, sprite or text), or "Type.field" for any reflected field.
// Numbers, vectors and colours are interpolated linearly between keys; bools,
// whole numbers, strings and resource paths hold until the next key.
#include <string>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/value.h"

struct AnimationKey {
  float time = 0;
  Value value;
};

enum class TrackProperty { LocalPosition, LocalScale, LocalEulerAngles, Active, Color, Field };

struct AnimationTrack {
  std::string path;       // from the animated object: "" itself, "Child/Grandchild"
  std::string property;   // as written, for messages
  TrackProperty target = TrackProperty::LocalPosition;
  int channel = -1;       // one axis or colour channel (0..3); -1 for the whole value
  std::string typeName;   // for a Field: the component type
  const FieldInfo* field = nullptr;
  bool stepped = false;
  std::vector<AnimationKey> keys;  // by time

  // The value at time t: the first key before it, the last after it.
  Value Sample(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string method;
  Value arg;
};

enum class WrapMode { Once, Loop, PingPong };

struct AnimationClip {
  std::string name;
  WrapMode wrap = WrapMode::Once;
  float length = 0;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time
};

// Reads clip definitions. A clip with a fault is left out and its fault
// added to errors as "clip \"NAME\": track 2: problem"; the others are kept.
std::vector<AnimationClip> ParseAnimationClips(const std::string& json, std::vector<std::string>& errors);
