/*
 * Turns a hex colour string into floats from 0 to 1, checking length and digits first.
 */
#include "platform/engine/math.h"

#include <cstring>
#include <cctype>
#include <cstdlib>

bool Color::Parse(const char* text, Color& out) {
  out = Color::white();
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  for (size_t i = 1; i <= n; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  // For "#FF8000", byte(1) reads "80", so green is 128 / 255, about 0.502.
  auto byte = [&](int i) {
    char part[3] = {text[1 + i * 2], text[2 + i * 2], 0};
    return std::strtol(part, nullptr, 16) / 255.0f;
  };
  out = {byte(0), byte(1), byte(2), n == 8 ? byte(3) : 1.0f};
  return true;
}
