/*
 * Checks a JSON recipe document and turns it into layers of voices ready for rendering.
 * ParseRecipes validates the top level, then ParseSound handles one sound at a time, reading its
 * loop before its layers because the layer parsers depend on the loop length and tempo. Each layer
 * yields an instrument and then, through ParseTone or ParseSequence, its list of voices. JSON
 * objects are read through Node, and a fault is thrown as a RecipeError that ends only the sound
 * it belongs to.
 */
#include "recipe.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include "sequencer.h"

using nlohmann::json;

namespace {

// Thrown at any depth and caught in ParseRecipes, so the parsers below need no error returns.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Num(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

// A JSON object being read, with its path for messages. Every key must be
// known, so a misspelt "relase" is an error instead of a silent default.
class Node {
 public:
  // Only a reference to the JSON is kept, so the document must outlive the Node.
  Node(const json& j, std::string path, std::initializer_list<const char*> keys) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) Fail("must be an object");
    for (const auto& [key, value] : j_.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) Fail("unknown key \"" + key + "\"");
    }
  }

  [[noreturn]] void Fail(const std::string& what) const { throw RecipeError(path_ + ": " + what); }
  std::string Path(const std::string& key) const { return path_ + "." + key; }
  bool Has(const char* key) const { return j_.contains(key); }
  const json& Get(const char* key) const { return j_.at(key); }

  // The range applies only to a value that is present; the fallback is returned unchecked. Callers
  // rely on this to pass an out-of-range fallback, such as -1 or 0, that marks a missing key.
  double Number(const char* key, double fallback, double lo, double hi) const {
    if (!Has(key)) return fallback;
    const json& v = j_.at(key);
    if (!v.is_number()) throw RecipeError(Path(key) + ": must be a number");
    const double d = v.get<double>();
    // Written as a negated test so that a NaN, which fails both comparisons, is rejected too.
    if (!(d >= lo && d <= hi))
      throw RecipeError(Path(key) + ": " + Num(d) + " is outside " + Num(lo) + " .. " + Num(hi));
    return d;
  }

  std::string String(const char* key, const std::string& fallback) const {
    if (!Has(key)) return fallback;
    if (!j_.at(key).is_string()) throw RecipeError(Path(key) + ": must be a string");
    return j_.at(key).get<std::string>();
  }

 private:
  const json& j_;
  std::string path_;
};

constexpr double kLongest = 60;  // seconds; nothing in a phone game needs more

// FNV-1a: the same noise on every compiler, so a sound never changes by itself.
uint64_t NameHash(const std::string& s) {
  uint64_t h = 0xcbf29ce484222325ULL;
  // Going through unsigned char gives bytes above 127 the same value whether or not plain char is
  // signed.
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

Wave ParseWave(const std::string& s, const Node& n) {
  if (s == "sine") return Wave::Sine;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "triangle") return Wave::Triangle;
  if (s == "noise") return Wave::Noise;
  if (s == "crackle") return Wave::Crackle;
  n.Fail("unknown osc \"" + s + "\" (sine, square, saw, triangle, noise, crackle)");
}

// The caller sets the depth range because the unit differs: -24 to 24 semitones for vibrato, 0 to
// 1 for tremolo. A missing rate or depth stays 0, which leaves the LFO inactive.
Lfo ParseLfo(const json& j, const std::string& path, double minDepth, double maxDepth) {
  Node n(j, path, {"rate", "depth", "shape"});
  Lfo lfo;
  lfo.rate = n.Number("rate", 0, 0, 200);
  lfo.depth = n.Number("depth", 0, minDepth, maxDepth);
  const std::string shape = n.String("shape", "sine");
  if (shape == "sine") lfo.shape = LfoShape::Sine;
  else if (shape == "triangle") lfo.shape = LfoShape::Triangle;
  else if (shape == "square") lfo.shape = LfoShape::Square;
  else if (shape == "saw") lfo.shape = LfoShape::Saw;
  else n.Fail("unknown shape \"" + shape + "\" (sine, triangle, square, saw)");
  return lfo;
}

Filter ParseFilter(const json& j, const std::string& path, int sampleRate, bool bandpass) {
  Filter f;
  f.enabled = true;
  const double nyquist = sampleRate / 2.0;
  // A bare number is short for a fixed cutoff with one pole; from and to are equal, so nothing
  // sweeps.
  if (j.is_number()) {
    f.from = f.to = j.get<double>();
  } else {
    Node n(j, path, {"freq", "from", "to", "poles", "q"});
    // The two are equal when both keys are present or both are missing, and either case is an
    // error.
    if (n.Has("freq") == n.Has("from")) n.Fail("needs either \"freq\" or \"from\"");
    f.from = n.Has("freq") ? n.Number("freq", 0, 1, nyquist) : n.Number("from", 0, 1, nyquist);
    f.to = n.Number("to", f.from, 1, nyquist);
    // A fraction is cut off, so 2.7 gives 2 poles. The lower limit of 1 matters because each pole
    // is one filter stage.
    f.poles = static_cast<int>(n.Number("poles", 1, 1, 4));
    if (bandpass) f.q = n.Number("q", 1, 0.1, 30);
    else if (n.Has("q")) n.Fail("\"q\" belongs to bandpass only");
  }
  // The bare-number form has not been through Number, so its range is checked here.
  if (!(f.from >= 1 && f.from <= nyquist)) throw RecipeError(path + ": cutoff must be 1 .. " + Num(nyquist));
  return f;
}

Instrument ParseInstrument(const Node& n, int sampleRate) {
  Instrument in;
  in.wave = ParseWave(n.String("osc", ""), n);
  in.duty = n.Number("duty", 0.5, 0.01, 0.99);
  in.density = n.Number("density", 300, 1, 20000);
  if (n.Has("partials")) {
    const json& p = n.Get("partials");
    if (!p.is_array() || p.empty()) n.Fail("\"partials\" must be a list of [ratio, gain]");
    // Drops the default [1, 1] partial so that only the listed ones sound.
    in.partials.clear();
    for (const json& one : p) {
      // Ratios must be above zero because a loop-long voice divides by the cycles each partial
      // makes. Gains may be negative, which flips the partial's phase.
      if (!one.is_array() || one.size() != 2 || !one[0].is_number() || !one[1].is_number() ||
          one[0].get<double>() <= 0)
        throw RecipeError(n.Path("partials") + ": each must be [ratio > 0, gain]");
      in.partials.push_back({one[0].get<double>(), one[1].get<double>()});
    }
  }
  if (n.Has("env")) {
    Node e(n.Get("env"), n.Path("env"), {"attack", "decay", "sustain", "release"});
    in.env.attack = e.Number("attack", in.env.attack, 0, kLongest);
    in.env.decay = e.Number("decay", in.env.decay, 0, kLongest);
    // A decay with no sustain level is a percussive hit that dies away.
    in.env.sustain = e.Number("sustain", e.Has("decay") ? 0.0 : 1.0, 0, 1);
    in.env.release = e.Number("release", in.env.release, 0, kLongest);
  }
  if (n.Has("vibrato")) in.vibrato = ParseLfo(n.Get("vibrato"), n.Path("vibrato"), -24, 24);
  if (n.Has("tremolo")) in.tremolo = ParseLfo(n.Get("tremolo"), n.Path("tremolo"), 0, 1);
  if (n.Has("highpass")) in.highpass = ParseFilter(n.Get("highpass"), n.Path("highpass"), sampleRate, false);
  if (n.Has("lowpass")) in.lowpass = ParseFilter(n.Get("lowpass"), n.Path("lowpass"), sampleRate, false);
  if (n.Has("bandpass")) in.bandpass = ParseFilter(n.Get("bandpass"), n.Path("bandpass"), sampleRate, true);
  return in;
}

// Keys allowed in both kinds of layer. All but "gain", which ParseSound reads, are consumed by
// ParseInstrument; a new instrument key must be added here too or Node will reject it.
#define INSTRUMENT_KEYS \
  "osc", "duty", "density", "partials", "env", "vibrato", "tremolo", "highpass", "lowpass", "bandpass", "gain"

// Reads a pitch given either in hertz or as a note name, never both. With neither key the fallback
// is returned, which is how a missing target pitch becomes equal to the starting one.
double Pitch(const Node& n, const char* hzKey, const char* noteKey, double fallback, double nyquist) {
  if (n.Has(hzKey) && n.Has(noteKey)) n.Fail(std::string("give \"") + hzKey + "\" or \"" + noteKey + "\", not both");
  if (n.Has(noteKey)) {
    const std::string name = n.String(noteKey, "");
    const auto f = NoteFrequency(name);
    if (!f) throw RecipeError(n.Path(noteKey) + ": unknown note \"" + name + "\"");
    return *f;
  }
  return n.Number(hzKey, fallback, 1, nyquist);
}

// Builds one voice from the layer's keys, then copies it for each repeat. The instrument must
// already be parsed, because the envelope can supply the length and the filters decide whether a
// loop-long voice is allowed.
void ParseTone(const Node& n, const Recipe& r, Layer& layer) {
  const double nyquist = r.sampleRate / 2.0;
  Voice v;
  v.f0 = Pitch(n, "freq", "note", 440, nyquist);
  v.f1 = Pitch(n, "to", "to_note", v.f0, nyquist);
  // The -1 marks a missing key, since a given value cannot be negative; it is replaced by the gate
  // once that is known.
  v.sweepTime = n.Number("sweep_time", -1, 0, kLongest);
  const std::string curve = n.String("sweep", "exp");
  if (curve == "linear") v.curve = Sweep::Linear;
  else if (curve != "exp") n.Fail("unknown sweep \"" + curve + "\" (exp, linear)");
  v.start = n.Number("start", 0, 0, kLongest);

  const Envelope& env = layer.instrument.env;
  if (n.Has("length") && n.Get("length").is_string()) {
    if (n.String("length", "") != "loop") n.Fail("\"length\" is seconds or \"loop\"");
    if (r.loopSeconds <= 0) n.Fail("\"length\": \"loop\" needs a looping sound");
    // A sweep would end the loop at a different pitch from the one it starts on, so the seam would
    // be heard.
    if (v.f1 != v.f0) n.Fail("a loop-long layer cannot sweep; use vibrato");
    const Instrument& in = layer.instrument;
    if (in.lowpass.to != in.lowpass.from || in.highpass.to != in.highpass.from || in.bandpass.to != in.bandpass.from)
      n.Fail("a loop-long layer cannot sweep a filter");
    if (n.Has("start") || n.Has("repeat")) n.Fail("a loop-long layer starts at 0 and plays once");
    v.loopLong = true;
    v.gate = r.loopSeconds;
  } else {
    // A percussive hit needs no length: it lasts as long as its attack and decay.
    if (!n.Has("length") && env.decay <= 0) n.Fail("needs a \"length\" (or an envelope with a decay)");
    // An attack of 0.01 and a decay of 0.3 give a gate of 0.31 s, after which the release begins.
    v.gate = n.Number("length", env.attack + env.decay, 0.0005, kLongest);
  }
  if (v.sweepTime < 0) v.sweepTime = v.gate;

  int count = 1;
  double every = 0, pitchStep = 0, gainStep = 1;
  if (n.Has("repeat")) {
    Node rep(n.Get("repeat"), n.Path("repeat"), {"count", "every", "pitch_step", "gain_step"});
    count = static_cast<int>(rep.Number("count", 1, 1, 1000));
    every = rep.Number("every", 0, 0.001, kLongest);
    // With a single hit the spacing is never used, so only a larger count requires it.
    if (count > 1 && !rep.Has("every")) rep.Fail("needs \"every\" (seconds between hits)");
    pitchStep = rep.Number("pitch_step", 0, -48, 48);
    gainStep = rep.Number("gain_step", 1, 0, 4);
  }
  // From 440 Hz, a count of 3, every 0.1 and a pitch_step of 12 give 440, 880 and 1760 Hz at 0,
  // 0.1 and 0.2 s after the start.
  for (int i = 0; i < count; ++i) {
    Voice one = v;
    one.start = v.start + i * every;
    const double k = std::pow(2.0, i * pitchStep / 12);
    // Scaling both ends by the same factor keeps the interval of the sweep the same in every
    // repeat.
    one.f0 *= k;
    one.f1 *= k;
    // The first hit has full gain for any step, even 0, because pow(0, 0) is 1.
    one.gain = std::pow(gainStep, i);
    layer.voices.push_back(one);
  }
}

// Expands a note string into one voice per pitch, repeated as often as asked. Unlike in ParseTone,
// "start" is counted in beats here and not in seconds.
void ParseSequence(const Node& n, const Recipe& r, double loopBpm, Layer& layer) {
  const double bpm = n.Number("bpm", loopBpm, 1, 2000);
  // loopBpm is 0 unless the loop was given in beats, and as a fallback it skips the range check,
  // so a missing tempo shows up here.
  if (bpm <= 0) n.Fail("needs \"bpm\" (or a loop given in bpm and beats)");
  const double beat = 60 / bpm;
  const double base = Pitch(n, "freq", "base", 261.6256, r.sampleRate / 2.0);
  std::string error;
  const auto seq = ParseNotes(n.String("notes", ""), base, error);
  if (!seq) throw RecipeError(n.Path("notes") + ": " + error);
  const double start = n.Number("start", 0, 0, 1000);
  const int times = static_cast<int>(n.Number("times", 1, 1, 1000));
  const double legato = n.Number("legato", 0.9, 0.01, 1);
  const double transpose = std::pow(2.0, n.Number("transpose", 0, -48, 48) / 12);
  double bendSemis = 0, bendTime = 0;
  if (n.Has("bend")) {
    Node b(n.Get("bend"), n.Path("bend"), {"semitones", "time"});
    bendSemis = b.Number("semitones", 0, -48, 48);
    bendTime = b.Number("time", 0.05, 0, 10);
  }
  // Counts whole beats without the release: 4 beats played twice at 120 bpm end at 4 s. A release
  // may ring past the loop's end, since the renderer wraps it round to the beginning.
  const double end = (start + seq->beats * times) * beat;
  if (r.loopSeconds > 0 && end > r.loopSeconds + 1e-6)
    n.Fail("runs " + Num(end) + " s, past the end of the " + Num(r.loopSeconds) + " s loop");

  for (int t = 0; t < times; ++t) {
    for (const NoteEvent& ev : seq->events) {
      // An event with several frequencies is a chord; each becomes its own voice with the same
      // timing.
      for (double f : ev.freqs) {
        Voice v;
        v.start = (start + t * seq->beats + ev.beat) * beat;
        // At 120 bpm and legato 0.9, a one-beat note is held for 0.45 of its 0.5 s, so its release
        // starts before the next note.
        v.gate = ev.beats * beat * legato;
        v.f1 = f * transpose;
        // The bend is an offset at the onset: -12 starts an octave low and glides up to the
        // written pitch within bendTime.
        v.f0 = v.f1 * std::pow(2.0, bendSemis / 12);
        v.sweepTime = bendTime;
        v.gain = ev.velocity;
        layer.voices.push_back(v);
      }
    }
  }
}

Recipe ParseSound(const std::string& name, const json& j, int sampleRate) {
  const std::string path = "sounds[\"" + name + "\"]";
  if (!IsSafeSoundName(name))
    throw RecipeError(path + ": name must be letters, digits and '_' in segments joined by '/'");
  Node n(j, path, {"loop", "duration", "peak", "layers"});
  Recipe r;
  r.name = name;
  r.sampleRate = sampleRate;
  r.peak = n.Number("peak", r.peak, 0.01, 0.99);
  double loopBpm = 0;
  if (n.Has("loop")) {
    Node l(n.Get("loop"), n.Path("loop"), {"seconds", "bpm", "beats"});
    // Equal means that both forms were given or neither, and both cases are refused.
    if (l.Has("seconds") == (l.Has("bpm") || l.Has("beats"))) l.Fail("give either \"seconds\" or \"bpm\" and \"beats\"");
    if (l.Has("seconds")) {
      r.loopSeconds = l.Number("seconds", 0, 0.05, kLongest);
    } else {
      if (!l.Has("bpm") || !l.Has("beats")) l.Fail("needs both \"bpm\" and \"beats\"");
      loopBpm = l.Number("bpm", 0, 1, 400);
      // 16 beats at 120 bpm make 8 s. Since beats and bpm are limited separately, the product
      // still has to be checked against kLongest.
      r.loopSeconds = l.Number("beats", 0, 1, 1000) * 60 / loopBpm;
      if (r.loopSeconds > kLongest) l.Fail("lasts " + Num(r.loopSeconds) + " s; a loop is at most " + Num(kLongest) + " s");
    }
    if (n.Has("duration")) n.Fail("a loop's length is its \"loop\"; \"duration\" is for one-shots");
  }
  // Stays 0 when missing, which tells the renderer to run until the last voice ends.
  r.duration = n.Number("duration", 0, 0.001, kLongest);
  if (!n.Has("layers") || !n.Get("layers").is_array() || n.Get("layers").empty()) n.Fail("needs a list of \"layers\"");

  const json& layers = n.Get("layers");
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string lp = n.Path("layers") + "[" + std::to_string(i) + "]";
    // A "notes" key makes the layer a sequence, which decides both the accepted keys and the
    // parser. A layer that is not an object counts as a tone here and is then refused by Node.
    const bool sequence = layers[i].is_object() && layers[i].contains("notes");
    Node ln = sequence ? Node(layers[i], lp, {INSTRUMENT_KEYS, "notes", "bpm", "freq", "base", "start", "times",
                                              "legato", "transpose", "bend"})
                       : Node(layers[i], lp, {INSTRUMENT_KEYS, "freq", "note", "to", "to_note", "sweep",
                                              "sweep_time", "start", "length", "repeat"});
    Layer layer;
    layer.instrument = ParseInstrument(ln, sampleRate);
    layer.gain = ln.Number("gain", 1, 0, 10);
    if (sequence) ParseSequence(ln, r, loopBpm, layer);
    else ParseTone(ln, r, layer);
    for (size_t v = 0; v < layer.voices.size(); ++v) {
      Voice& voice = layer.voices[v];
      // The renderer wraps positions round the loop, so such a voice would sound at the beginning
      // instead. The small margin absorbs rounding in the start time.
      if (r.loopSeconds > 0 && voice.start >= r.loopSeconds - 1e-9)
        ln.Fail("a voice starts at " + Num(voice.start) + " s, after the loop ends");
      // The seed depends on the sound's name, the layer index and the voice index, so voices get
      // different noise that is the same on each run. Renaming a sound or moving a layer changes
      // its noise.
      voice.seed = NameHash(name) ^ ((i + 1) * 0x100000001b3ULL + v * 0x9e3779b9ULL);
    }
    r.layers.push_back(std::move(layer));
  }
  return r;
}

}  // namespace

bool IsSafeSoundName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // Starting from '/' treats the beginning like the start of a segment; after that, prev catches
  // empty segments such as "a//b". Dots are not accepted at all, so ".." cannot appear.
  char prev = '/';
  for (char c : name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word && !(c == '/' && prev != '/')) return false;
    prev = c;
  }
  return true;
}

// A fault at the top level returns an empty book, since no sound can be read without it. After
// that each sound has its own try block, so a fault costs only that sound.
RecipeBook ParseRecipes(const json& doc, std::vector<std::string>& errors) {
  RecipeBook book;
  try {
    Node top(doc, "recipes", {"sample_rate", "sounds"});
    const double rate = top.Number("sample_rate", 44100, 8000, 96000);
    if (rate != 44100 && rate != 22050) top.Fail("sample_rate must be 44100 or 22050");
    book.sampleRate = static_cast<int>(rate);
    if (!top.Has("sounds") || !top.Get("sounds").is_object()) top.Fail("needs an object \"sounds\"");
  } catch (const RecipeError& e) {
    errors.push_back(e.what());
    return book;
  }
  for (const auto& [name, j] : doc.at("sounds").items()) {
    try {
      book.sounds.push_back(ParseSound(name, j, book.sampleRate));
    } catch (const RecipeError& e) {
      errors.push_back(e.what());
    }
  }
  return book;
}
