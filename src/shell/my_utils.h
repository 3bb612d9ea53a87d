#pragma once
// The game's door to the key/value store. Flags are integers: 1 is true and
// anything else, absent included, is false.
#include <string>

struct MyUtils {
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key);                  // 0 when absent
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key);       // "" when absent
  static void SetBool(const std::string& key, bool value);
  static bool GetBool(const std::string& key);
};
