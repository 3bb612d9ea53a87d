#pragma once
// Moving a damaged store file out of the way, so the game can start a new store
// at the same path while the old bytes are kept for whoever wants to look at them.
#include <optional>
#include <string>

// The local time as "20261222-203000", for the name of a moved file.
std::string DamagedStamp();

// Renames `path` to "<path>.damaged-<stamp>" (then "-2", "-3", ... while a name is
// taken) together with its -wal, -shm and -journal files, never replacing an
// existing file. Returns the new path of the main file, or nullopt with `reason`.
// On failure a companion may still lie beside `path`, so no new store may be
// started there.
std::optional<std::string> MoveDamagedStore(const std::string& path, const std::string& stamp, std::string& reason);

// Renames only the companion `path + suffix` (and the -shm index that goes with a
// -wal) to "<path><suffix>.foreign-<stamp>", never replacing a file; the store
// itself stays. Returns the new path of the companion, or nullopt with `reason`.
std::optional<std::string> MoveForeignCompanion(const std::string& path, const std::string& suffix,
                                                const std::string& stamp, std::string& reason);
