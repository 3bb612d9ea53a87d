#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dsp.h"

// A sound is a mix of layers; each layer is one instrument playing voices.
// Tones and note sequences in the recipe file both become voices here, so the
// renderer knows only one kind of event.

enum class LfoShape { Sine, Triangle, Square, Saw };

struct Lfo {
  double rate = 0;   // cycles per second
  double depth = 0;  // semitones for vibrato, 0..1 for tremolo
  LfoShape shape = LfoShape::Sine;
  bool Active() const { return rate > 0 && depth != 0; }
};

// Cutoff moves from `from` to `to` (exponentially) over each voice's sound.
struct Filter {
  bool enabled = false;
  double from = 0;
  double to = 0;
  int poles = 1;
  double q = 1;  // band-pass only
};

struct Partial {
  double ratio = 1;
  double gain = 1;
};

struct Instrument {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  std::vector<Partial> partials{{1, 1}};
  Envelope env;
  Lfo vibrato;
  Lfo tremolo;
  Filter highpass;
  Filter lowpass;
  Filter bandpass;
  double density = 300;  // crackle clicks per second
};

enum class Sweep { Exponential, Linear };

struct Voice {
  double start = 0;  // seconds
  double gate = 0;   // seconds held before the release
  double f0 = 440;   // pitch at the start ...
  double f1 = 440;   // ... gliding to this over sweepTime
  double sweepTime = 0;
  Sweep curve = Sweep::Exponential;
  double gain = 1;
  // Lasts the whole loop and repeats seamlessly (drones, the siren's wail).
  bool loopLong = false;
  uint64_t seed = 0;
};

struct Layer {
  Instrument instrument;
  double gain = 1;
  std::vector<Voice> voices;
};

struct Recipe {
  std::string name;
  int sampleRate = 44100;
  double loopSeconds = 0;  // 0: a one-shot sound
  double duration = 0;     // one-shots only: fixed length, 0 for "until the last voice ends"
  double peak = 0.89;      // normalised peak, below full scale so nothing clips
  std::vector<Layer> layers;
};

struct RecipeBook {
  int sampleRate = 44100;
  std::vector<Recipe> sounds;
};

// Parses the whole recipe document. A faulty sound is left out and reported in
// `errors` as "path: problem" (e.g. `sounds["sc/laser"].layers[0].env: unknown key "relase"`);
// the others still parse.
RecipeBook ParseRecipes(const nlohmann::json& doc, std::vector<std::string>& errors);

// Cue names become file paths, so only plain segments of letters, digits and
// underscores joined by '/' are accepted.
bool IsSafeSoundName(const std::string& name);
