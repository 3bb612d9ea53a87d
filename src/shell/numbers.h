#pragma once
// Short duration texts for the result screens ("2m 5s", "1h ", "1d 1h").
#include <string>

struct Numbers {
  // sec is a whole, non-negative number of seconds.
  static std::string SecToString(int sec);
};
