/*
 * Renders a recipe into float samples. Render calls Mix, which sizes the buffer and lets MixVoice
 * add each voice to it, and then scales the sum to the recipe's peak. MixVoice runs the
 * oscillators, then the filters, then the envelope and tremolo. Loops take a different path from
 * one-shots: their tails wrap round to the start, and loop-long voices have their rates adjusted
 * to fit a whole number of cycles.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double LfoAt(LfoShape shape, double phase) {
  const double p = phase - std::floor(phase);
  switch (shape) {
    case LfoShape::Sine:
      return std::sin(2 * std::numbers::pi * p);
    case LfoShape::Triangle:
      return 1 - 4 * std::abs(p - 0.5);
    case LfoShape::Square:
      return p < 0.5 ? 1 : -1;
    case LfoShape::Saw:
      return 2 * p - 1;
  }
  return 0;
}

// A loop-long voice must repeat exactly, so its modulation runs a whole number
// of cycles per loop.
double WholeCycles(double rate, double loopSeconds) {
  if (rate <= 0) return rate;
  // A rate of 5.3 Hz over a 2 s loop makes 10.6 cycles, rounded to 11, so it becomes 5.5 Hz. The
  // minimum of 1 keeps a slow LFO from rounding to a standstill.
  return std::max(1.0, std::round(rate * loopSeconds)) / loopSeconds;
}

struct VoicePitch {
  const Voice& v;
  // A copy, so MixVoice can adjust the rate for a loop without changing the shared instrument.
  Lfo vibrato;

  double At(double t) const {
    double f = v.f0;
    if (v.f1 != v.f0) {
      const double x = v.sweepTime > 0 ? std::min(t / v.sweepTime, 1.0) : 1.0;
      // The exponential curve moves by equal intervals: halfway from 440 to 880 Hz it is at about
      // 622 Hz, where the linear one is at 660.
      f = v.curve == Sweep::Linear ? v.f0 + (v.f1 - v.f0) * x : v.f0 * std::pow(v.f1 / v.f0, x);
    }
    if (vibrato.Active()) f *= std::exp2(vibrato.depth * LfoAt(vibrato.shape, vibrato.rate * t) / 12);
    return f;
  }
};

// Runs one filter (with its poles in series) over a voice, its cutoff gliding
// exponentially from `from` to `to` across the voice's whole sound.
void ApplyFilter(const Filter& f, bool highpass, bool bandpass, std::vector<double>& buf, int sr) {
  if (!f.enabled) return;
  const bool sweeping = f.to != f.from;
  const double span = static_cast<double>(buf.size());
  std::vector<OnePole> poles(f.poles);
  std::vector<BandPass> bands(f.poles);
  for (size_t j = 0; j < buf.size(); ++j) {
    // Coefficients are costly to compute, so a sweep updates them every 16 samples; a fixed cutoff
    // is set once, at the first sample. Changing them leaves the filter state alone, so the signal
    // runs on.
    if (j == 0 || (sweeping && j % 16 == 0)) {
      const double hz = sweeping ? f.from * std::pow(f.to / f.from, j / span) : f.from;
      for (auto& p : poles) p.SetCutoff(hz, sr);
      for (auto& b : bands) b.Set(hz, f.q, sr);
    }
    double x = buf[j];
    for (int k = 0; k < f.poles; ++k) {
      if (bandpass) x = bands[k].Process(x);
      else x = highpass ? poles[k].HighPass(x) : poles[k].LowPass(x);
    }
    buf[j] = x;
  }
}

// Renders one voice and adds it into `mix`. A loop-long voice is rendered over
// two passes of the loop and only the second is kept, so its filters have
// settled and its last sample leads into its first.
void MixVoice(const Recipe& r, const Layer& layer, const Voice& v, std::vector<double>& mix, size_t loopN) {
  const Instrument& in = layer.instrument;
  const int sr = r.sampleRate;
  const double loopSeconds = static_cast<double>(loopN) / sr;
  const size_t len = v.loopLong ? 2 * loopN : static_cast<size_t>(std::ceil((v.gate + in.env.release) * sr)) + 1;

  VoicePitch pitch{v, in.vibrato};
  Lfo tremolo = in.tremolo;
  std::vector<double> scale(in.partials.size(), 1.0);
  if (v.loopLong) {
    pitch.vibrato.rate = WholeCycles(pitch.vibrato.rate, loopSeconds);
    tremolo.rate = WholeCycles(tremolo.rate, loopSeconds);
    double cycles = 0;
    // Adds up the cycles of one loop with vibrato included, since its average may shift the pitch.
    for (size_t j = 0; j < loopN; ++j) cycles += pitch.At(static_cast<double>(j) / sr) / sr;
    for (size_t i = 0; i < in.partials.size(); ++i) {
      const double c = cycles * in.partials[i].ratio;
      // A partial making 440.3 cycles per loop is slowed by 440 / 440.3, so it ends on the phase
      // it started with.
      scale[i] = std::max(1.0, std::round(c)) / c;
    }
  }

  std::vector<double> buf(len);
  std::vector<double> phase(in.partials.size(), 0.0);
  for (size_t j = 0; j < len; ++j) {
    // Both passes read the same noise indices, so the second repeats the input of the first.
    const uint64_t index = v.loopLong ? j % loopN : j;
    if (in.wave == Wave::Noise) {
      buf[j] = NoiseAt(v.seed, index);
    } else if (in.wave == Wave::Crackle) {
      buf[j] = CrackleAt(v.seed, index, in.density, sr);
    } else {
      const double f = pitch.At(static_cast<double>(j) / sr);
      double s = 0;
      for (size_t i = 0; i < in.partials.size(); ++i) {
        const double step = f * in.partials[i].ratio * scale[i] / sr;
        s += in.partials[i].gain * Oscillate(in.wave, phase[i], step, in.duty);
        // Phase is accumulated step by step, not computed as frequency times time, so a changing
        // pitch causes no jumps in the wave.
        phase[i] += step;
        phase[i] -= std::floor(phase[i]);
      }
      buf[j] = s;
    }
  }
  ApplyFilter(in.highpass, true, false, buf, sr);
  ApplyFilter(in.lowpass, false, false, buf, sr);
  ApplyFilter(in.bandpass, false, true, buf, sr);

  const size_t start = static_cast<size_t>(std::lround(v.start * sr));
  const size_t first = v.loopLong ? loopN : 0;
  for (size_t j = first; j < len; ++j) {
    const double t = static_cast<double>(j) / sr;
    double amp = v.gain * layer.gain;
    // A loop-long voice skips the envelope, as an attack or release would be heard at every
    // repeat.
    if (!v.loopLong) amp *= in.env.At(t, v.gate);
    // The gain moves between 1 and 1 - depth: a depth of 0.5 swings between full and half level.
    if (tremolo.Active()) amp *= 1 - tremolo.depth * (0.5 - 0.5 * LfoAt(tremolo.shape, tremolo.rate * t));
    const double s = buf[j] * amp;
    if (loopN > 0) {
      // In a loop of 1000 samples, a voice starting at 900 puts its sample 150 at position 50, so
      // tails ring on into the next round.
      mix[(start + j - first) % loopN] += s;
    } else if (start + j < mix.size()) {
      mix[start + j] += s;
    }
  }
}

}  // namespace

size_t LoopSamples(const Recipe& recipe) {
  return recipe.loopSeconds > 0 ? static_cast<size_t>(std::lround(recipe.loopSeconds * recipe.sampleRate)) : 0;
}

std::vector<double> Mix(const Recipe& r) {
  const int sr = r.sampleRate;
  const size_t loopN = LoopSamples(r);
  size_t length = loopN;
  if (loopN == 0) {
    if (r.duration > 0) {
      length = static_cast<size_t>(std::lround(r.duration * sr));
    } else {
      for (const Layer& layer : r.layers)
        for (const Voice& v : layer.voices)
          length = std::max(length, static_cast<size_t>(std::ceil((v.start + v.gate + layer.instrument.env.release) * sr)) + 1);
    }
  }
  std::vector<double> mix(std::max<size_t>(length, 1), 0.0);
  for (const Layer& layer : r.layers)
    for (const Voice& v : layer.voices) MixVoice(r, layer, v, mix, loopN);

  // A one-shot cut short by its duration fades over its last 5 ms instead of clicking.
  if (loopN == 0 && r.duration > 0) {
    // At 44100 Hz this is 220 samples; the last is multiplied by 0 and the earliest by 219/220.
    const size_t fade = std::min(mix.size(), static_cast<size_t>(0.005 * sr));
    for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fade;
  }
  return mix;
}

std::vector<float> Render(const Recipe& r, std::string& error) {
  const std::vector<double> mix = Mix(r);

  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  // Besides reporting an empty result, this keeps the division below away from zero.
  if (peak < 1e-9) {
    error = r.name + ": renders silence";
    return {};
  }
  std::vector<float> out(mix.size());
  const double gain = r.peak / peak;
  for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<float>(mix[i] * gain);
  return out;
}
