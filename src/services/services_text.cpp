/*
 * Formats numbers for log lines and trims whitespace. Number looks for the fewest digits that read
 * back as the same double, then rewrites exponent notation as plain decimals for ordinary
 * magnitudes.
 */
#include "services/services_text.h"

#include <cstdio>

namespace ServicesText {
std::string Number(double value) {
  char text[64];
  // 29.5 fails with one and two digits and succeeds with three; 17 are enough for any finite
  // double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    double back = 0;
    if (std::sscanf(text, "%lf", &back) == 1 && back == value) break;
  }
  // Keep plain decimals for everyday magnitudes.
  if (std::string(text).find('e') != std::string::npos && value > -1e15 && value < 1e15) {
    // 30 was found as "3e+01"; here it becomes "30.000000" and is stripped to "30".
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  return text;
}

std::string Trim(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(space);
  // Empty or all-blank text has no first character to keep.
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(space);
  return text.substr(first, last - first + 1);
}
}  // namespace ServicesText
