#pragma once
#include <string>

// Opens a web address in the system browser: only https: addresses, handed to
// xdg-open as one argument, never through a shell. A headless run only logs
// the address; a refused one is logged escaped, on one line.
bool OpenWebAddress(const std::string& url, bool headless);
