#include "app/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/engine/log.h"

extern char** environ;

namespace {
bool SafeAddress(const std::string& url) {
  if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
  for (unsigned char c : url)
    if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}
}  // namespace

bool OpenWebAddress(const std::string& url, bool headless) {
  if (!SafeAddress(url)) {
    const std::string shown = Log::Escape(url.substr(0, 200)) + (url.size() > 200 ? "..." : "");
    Log::Warning("OpenURL: only https addresses are opened; refused \"" + shown + "\"");
    return false;
  }
  // A headless run is a test or a tool: it says where it would go and stays put.
  if (headless) {
    Log::Info("OpenURL: " + url + " (headless: no browser started)");
    return true;
  }
  char program[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Error("OpenURL: xdg-open could not be started for " + url);
    return false;
  }
  // xdg-open hands the address on and ends; reap it without blocking the game.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  Log::Info("OpenURL: " + url);
  return true;
}
