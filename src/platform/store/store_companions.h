#pragma once
// A -wal or -journal file beside a store is replayed into it when the store
// opens. One left there by another file (copied in, restored from a backup of
// another device) would silently replace the player's progress, so it is
// checked first: on copies, never on the files themselves.
#include <optional>
#include <string>

// The suffix ("-wal" or "-journal") of a companion of `path` that does not
// belong to it: the main file alone holds one store identity and the main file
// with that companion replayed holds another, or none. nullopt when every
// companion belongs or nothing can be told.
std::optional<std::string> ForeignCompanion(const std::string& path);
