/*
 * Writes a duration from its largest unit down, leaving out the smaller units once it reaches a
 * day.
 */
#include "shell/numbers.h"

std::string Numbers::SecToString(int sec) {
  const int days = sec / 86400;
  // The remainder is taken first: 90000 leaves 3600 after one day, so the text is "1d 1h".
  const int hours = sec % 86400 / 3600;
  const int minutes = sec % 3600 / 60;
  const int seconds = sec % 60;
  using std::to_string;
  if (sec >= 86400) return to_string(days) + "d " + (hours != 0 ? to_string(hours) + "h" : "");
  if (sec >= 3600) return to_string(hours) + "h " + (minutes != 0 ? to_string(minutes) + "m " + to_string(seconds) + "s" : "");
  if (sec < 60) return to_string(seconds) + "s";
  return to_string(minutes) + "m " + (seconds != 0 ? to_string(seconds) + "s" : "");
}
