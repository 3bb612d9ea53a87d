/*
 * Checks how a number of seconds is turned into short time text.
 */
#include <gtest/gtest.h>

#include "shell/numbers.h"

// From a day up minutes vanish, so 90061 gives "1d 1h"; 3605 loses its seconds, yet 3660 keeps
// "0s".
TEST(SecToString, picks_the_form_by_size_and_drops_zero_parts) {
  const struct {
    int sec;
    const char* text;
  } cases[] = {
      {0, "0s"},          {45, "45s"},          {59, "59s"},        {60, "1m "},        {120, "2m "},
      {125, "2m 5s"},     {3599, "59m 59s"},    {3600, "1h "},      {3605, "1h "},      {3660, "1h 1m 0s"},
      {3725, "1h 2m 5s"}, {86399, "23h 59m 59s"}, {86400, "1d "},   {90000, "1d 1h"},   {90061, "1d 1h"},
      {172800, "2d "},
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers::SecToString(c.sec), c.text) << c.sec << " s";
}
