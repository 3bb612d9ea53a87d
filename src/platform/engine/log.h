#pragma once
// The engine log: one line per message, to stderr and to a log file in the data
// directory. Safe to call from any thread (ad networks call back on workers).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Outside text made safe for one log line: control characters, quotes,
// backslashes and bytes beyond ASCII written as \xNN, \" and \\.
std::string Escape(std::string_view text);

// Lines below this level are dropped (default Info).
void SetLevel(LogLevel level);
// Also write every line to this file; an empty path stops writing to a file.
// Each call starts the file anew and keeps the one before as "<path>.1"; a file
// that reaches its size bound in a run is moved there the same way.
void OpenFile(const std::string& path);
// Mirror lines to stderr (default on). Tests switch it off to keep output clean.
void SetEcho(bool echo);

// The lines written in this run, the latest 10,000 at most, for play scripts
// ("log" conditions) and tests.
std::vector<std::string> Lines();
bool Contains(std::string_view substring);
void ClearLines();
}  // namespace Log
