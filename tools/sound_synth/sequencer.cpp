/*
 * Turns note names into frequencies and a line of tokens into timed events. ParseNotes takes the
 * velocity and then the length off each token, resolves the pitches through NoteFrequency, and
 * keeps a running beat total that gives the next event its start. The first bad token ends the
 * parse with a message quoting it.
 */
#include "sequencer.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// The whole string must be a number: from_chars has to stop exactly at the end, so "1x" and ""
// both yield nothing.
std::optional<double> ParseNumber(std::string_view s) {
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  int octave = 0;
  const auto [end, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
  if (at == name.size() || ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  if (octave < 0 || octave > 9) return std::nullopt;
  // A4 is 12 * 5 + 9 = 69 and so 440 Hz. The semitone may be -1: Cb4 gives 60 - 1 = 59, the same
  // pitch as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<NoteSequence> ParseNotes(std::string_view text, double base, std::string& error) {
  NoteSequence seq;
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    const size_t slash = token.find('/');
    if (slash == std::string::npos) {
      error = "note \"" + token + "\" has no length (write it as PITCH/BEATS)";
      return std::nullopt;
    }
    const std::string pitch = token.substr(0, slash);
    std::string length = token.substr(slash + 1);
    NoteEvent ev;
    if (const size_t amp = length.find('@'); amp != std::string::npos) {
      const auto v = ParseNumber(std::string_view(length).substr(amp + 1));
      if (!v || *v <= 0 || *v > 4) {
        error = "note \"" + token + "\" has a bad velocity";
        return std::nullopt;
      }
      ev.velocity = *v;
      length.resize(amp);
    }
    const auto beats = ParseNumber(length);
    if (!beats || *beats <= 0) {
      error = "note \"" + token + "\" has a bad length";
      return std::nullopt;
    }
    ev.beat = seq.beats;
    ev.beats = *beats;
    // A rest keeps an empty chord but still advances the beat count.
    if (pitch != "R") {
      std::string_view rest = pitch;
      while (true) {
        const size_t plus = rest.find('+');
        const std::string_view one = rest.substr(0, plus);
        const auto f = one == "x" ? std::optional<double>(base) : NoteFrequency(one);
        if (!f) {
          error = "note \"" + token + "\" has an unknown pitch \"" + std::string(one) + "\"";
          return std::nullopt;
        }
        ev.freqs.push_back(*f);
        // "C4+" does not stop here at its plus sign; it leaves an empty last name, which
        // NoteFrequency rejects.
        if (plus == std::string_view::npos) break;
        rest.remove_prefix(plus + 1);
      }
    }
    seq.beats += ev.beats;
    seq.events.push_back(std::move(ev));
  }
  if (seq.events.empty()) {
    error = "no notes";
    return std::nullopt;
  }
  return seq;
}
