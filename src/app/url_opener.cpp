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

bool OpenWebAddress(const std::string& url) {
  if (!SafeAddress(url)) {
    Log::Warning("OpenURL: only https addresses are opened; refused \"" + url + "\"");
    return false;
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
