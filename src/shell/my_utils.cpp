/*
 * Passes reads and writes on to Store, supplying the default for a missing key. Flags share the
 * integer calls, so one written by SetBool reads as 0 or 1 through GetInt.
 */
#include "shell/my_utils.h"

#include "platform/store/store.h"

void MyUtils::SetInt(const std::string& key, int value) { Store::SetInt(key, value); }
int MyUtils::GetInt(const std::string& key) { return Store::GetInt(key, 0); }
void MyUtils::SetString(const std::string& key, const std::string& value) { Store::SetString(key, value); }
std::string MyUtils::GetString(const std::string& key) { return Store::GetString(key, ""); }
void MyUtils::SetBool(const std::string& key, bool value) { Store::SetInt(key, value ? 1 : 0); }
bool MyUtils::GetBool(const std::string& key) { return Store::GetInt(key, 0) == 1; }
