#pragma once
#include <string>

// Opens a web address in the system browser: only https: addresses, handed to
// xdg-open as one argument, never through a shell.
bool OpenWebAddress(const std::string& url);
