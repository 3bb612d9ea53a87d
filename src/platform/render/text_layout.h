#pragma once
// Breaking text into lines: at every "\n", and, when a width is given,
// between words so that no line is wider than it (a word longer than a whole
// line is broken between letters).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// measure(text) gives the width of a piece of text in the same unit as maxWidth.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth,
                                    const std::function<float(std::string_view)>& measure);
