#include "platform/engine/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace {
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool echo = true;
  std::ofstream file;
  std::vector<std::string> lines;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (level < s.level) return;
  std::string line = std::string(Prefix(level)) + ": " + std::string(message);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file.is_open()) s.file << line << '\n' << std::flush;
  s.lines.push_back(std::string(message));
}

void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }

void SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

void OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

std::vector<std::string> Lines() {
  std::lock_guard lock(State().mutex);
  return State().lines;
}

bool Contains(std::string_view substring) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const std::string& line : s.lines)
    if (line.find(substring) != std::string::npos) return true;
  return false;
}

void ClearLines() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}
}  // namespace Log
