#include "platform/engine/log.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {
// The log file of a run stops growing here: it is moved to "<name>.1" (the
// previous run's log, which it replaces) and a new file begins.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
// Play scripts look for recent lines; older ones are not kept in memory.
constexpr std::size_t kMaxKeptLines = 10000;

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool echo = true;
  std::string path;
  std::ofstream file;
  std::uintmax_t fileBytes = 0;
  std::deque<std::string> lines;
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

// Moves the current file to "<path>.1" and starts an empty one.
void Rotate(LogState& s) {
  if (s.file.is_open()) s.file.close();
  std::error_code error;
  std::filesystem::rename(s.path, s.path + ".1", error);
  s.file.clear();
  s.file.open(s.path, std::ios::trunc);
  s.fileBytes = 0;
}

void WriteToFile(LogState& s, const std::string& line) {
  if (s.path.empty()) return;
  if (s.fileBytes + line.size() + 1 > kMaxFileBytes) Rotate(s);
  // A failed write (a full disk) leaves the stream failed; clear it so that the
  // lines after the disk has room again still reach the file.
  if (!s.file.is_open() || !s.file) {
    s.file.close();
    s.file.clear();
    s.file.open(s.path, std::ios::app);
  }
  s.file << line << '\n' << std::flush;
  if (s.file) {
    s.fileBytes += line.size() + 1;
  } else {
    s.file.clear();
    if (s.echo) std::fprintf(stderr, "warning: cannot write to the log file %s\n", s.path.c_str());
  }
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (level < s.level) return;
  std::string line = std::string(Prefix(level)) + ": " + std::string(message);
  if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
  WriteToFile(s, line);
  s.lines.push_back(std::string(message));
  if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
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
  s.file.clear();
  s.path = path;
  s.fileBytes = 0;
  // Each run starts a new file; the previous run's is kept beside it.
  if (!path.empty()) Rotate(s);
}

void SetEcho(bool echo) {
  std::lock_guard lock(State().mutex);
  State().echo = echo;
}

std::vector<std::string> Lines() {
  std::lock_guard lock(State().mutex);
  return {State().lines.begin(), State().lines.end()};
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
