#pragma once

#include <string>
#include <vector>

#include "recipe.h"

// Mixes every layer of a recipe and normalises the result to its peak.
// A looping sound is rendered as if it had been playing for a while: what
// rings past the loop point is folded back onto the start, so the end runs
// straight into the beginning. Returns no samples (and a reason) for a
// sound that comes out silent.
std::vector<float> Render(const Recipe& recipe, std::string& error);

// The mix before it is levelled, to compare the layers of a sound.
std::vector<double> Mix(const Recipe& recipe);

// Number of samples in one pass of a loop, or 0 for a one-shot.
size_t LoopSamples(const Recipe& recipe);
