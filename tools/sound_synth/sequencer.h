#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Notes written by name, as a composer would: "C4" is middle C, "A4" is 440 Hz,
// '#' sharpens and 'b' flattens ("F#3", "Bb4").
std::optional<double> NoteFrequency(std::string_view name);

// One step of a note sequence: a chord of zero (a rest) or more pitches.
struct NoteEvent {
  double beat = 0;   // start, in beats from the start of the pattern
  double beats = 0;  // length in beats
  std::vector<double> freqs;
  double velocity = 1;
};

struct NoteSequence {
  std::vector<NoteEvent> events;
  double beats = 0;  // total length of the pattern
};

// Parses "C4/1 E4/0.5 R/0.5 | C4+E4+G4/2 x/1@0.5": each token is PITCH/BEATS with
// an optional @VELOCITY; PITCH is a note, notes joined by '+' (a chord), 'R' (a
// rest) or 'x' (the instrument's own pitch, `base`). '|' marks bars for the reader.
std::optional<NoteSequence> ParseNotes(std::string_view text, double base, std::string& error);
