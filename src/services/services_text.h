#pragma once
// How the services write values into their log lines: booleans as "True" and
// "False", numbers in their shortest decimal form ("7", "0.25", "29.5").
#include <string>

namespace ServicesText {
inline const char* Bool(bool value) { return value ? "True" : "False"; }
std::string Number(double value);
std::string Trim(const std::string& text);
}  // namespace ServicesText
