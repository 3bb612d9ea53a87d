/*
 * Moves a store file, or one of its companions, to a free name beside it. Both public functions
 * try numbered names built from the stamp and hand each free one to MoveNoReplace, whose EEXIST
 * sends them on to the next number. Companions take the moved file's new name plus their own
 * suffix, so SQLite still finds them beside it.
 */
#include "platform/store/damaged_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAttempts = 1000;

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// 0, or the errno of the failure (EEXIST when `to` is taken).
int MoveNoReplace(const std::string& from, const std::string& to) {
  // A hard link fails rather than replace, so no check-then-rename race.
  if (link(from.c_str(), to.c_str()) == 0) {
    if (unlink(from.c_str()) == 0) return 0;
    // Kept now, because the next unlink may overwrite errno. Dropping the new name leaves the file
    // under its old one.
    int error = errno;
    unlink(to.c_str());
    return error;
  }
  int error = errno;
  if (error == EEXIST || error == ENOENT) return error;
  // Some file systems (and directories) have no hard links: check, then rename.
  if (Exists(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// A name is free only if the companions' names are free too, since they will follow the main file
// there.
bool AnyTaken(const std::string& target) {
  if (Exists(target)) return true;
  for (const char* suffix : kCompanions)
    if (Exists(target + suffix)) return true;
  return false;
}
}  // namespace

std::string DamagedStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::optional<std::string> MoveDamagedStore(const std::string& path, const std::string& stamp, std::string& reason) {
  std::string base = path + ".damaged-" + stamp;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (AnyTaken(target)) continue;
    int error = MoveNoReplace(path, target);
    // Another process took the name after the AnyTaken check; the next number may still be free.
    if (error == EEXIST) continue;
    if (error != 0) {
      reason = "cannot rename it to \"" + target + "\": " + std::strerror(error);
      return std::nullopt;
    }
    // The main file has already moved, so a failure from here on leaves it at `target`, and the
    // reason says so.
    for (const char* suffix : kCompanions) {
      if (!Exists(path + suffix)) continue;
      error = MoveNoReplace(path + suffix, target + suffix);
      if (error != 0) {
        reason = "moved it to \"" + target + "\" but cannot move \"" + path + suffix + "\": " + std::strerror(error);
        return std::nullopt;
      }
    }
    return target;
  }
  reason = "every name from \"" + base + "\" to \"" + base + "-" + std::to_string(kMaxAttempts) + "\" is taken";
  return std::nullopt;
}

std::optional<std::string> MoveForeignCompanion(const std::string& path, const std::string& suffix,
                                                const std::string& stamp, std::string& reason) {
  const std::string from = path + suffix;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    std::string target = from + ".foreign-" + stamp + (attempt == 1 ? "" : "-" + std::to_string(attempt));
    // For "a.db" and "-wal" the log becomes "a.db-wal.foreign-S" and its index
    // "a.db-wal.foreign-S-shm", so both names must be free.
    if (Exists(target) || Exists(target + "-shm")) continue;
    int error = MoveNoReplace(from, target);
    if (error == EEXIST) continue;
    if (error != 0) {
      reason = "cannot rename it to \"" + target + "\": " + std::strerror(error);
      return std::nullopt;
    }
    // The index of the old log describes that log only.
    if (suffix == "-wal" && Exists(path + "-shm")) MoveNoReplace(path + "-shm", target + "-shm");
    return target;
  }
  reason = "every name from \"" + from + ".foreign-" + stamp + "\" on is taken";
  return std::nullopt;
}
