#include "platform/store/store_companions.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/store/store_database.h"

namespace fs = std::filesystem;

namespace {
// The identity in the store at `path`, "" when it has none, nullopt when the
// file is not a readable store.
std::optional<std::string> ReadIdentity(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<std::string> identity;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* find = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &find, nullptr) == SQLITE_OK) {
      const std::string& key = StoreDatabase::IdentityKey();
      sqlite3_bind_text64(find, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      int rc = sqlite3_step(find);
      if (rc == SQLITE_ROW)
        identity = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
      else if (rc == SQLITE_DONE)
        identity = "";
    } else if (sqlite3_errcode(db) == SQLITE_ERROR) {
      identity = "";  // a database without the table: another file's log made it so
    }
    sqlite3_finalize(find);
  }
  sqlite3_close(db);
  return identity;
}

bool CopyFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code error;
  std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}
}  // namespace

std::optional<std::string> ForeignCompanion(const std::string& path) {
  if (path == ":memory:" || SizeOf(path) == 0) return std::nullopt;
  std::optional<std::string> foreign;
  for (const char* suffix : {"-wal", "-journal"}) {
    if (SizeOf(path + suffix) == 0) continue;
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "ventricle-store-check-XXXXXX").string();
    if (error || !mkdtemp(pattern.data())) return std::nullopt;
    const fs::path scratch = pattern;
    const fs::path alone = scratch / "alone.db";
    const fs::path joined = scratch / "joined.db";
    std::optional<std::string> before, after;
    if (CopyFile(path, alone) && CopyFile(path, joined) && CopyFile(path + suffix, joined.string() + suffix)) {
      before = ReadIdentity(alone.string());
      after = ReadIdentity(joined.string());
    }
    fs::remove_all(scratch, error);
    // A main file without an identity (an old store, or one not yet set up) cannot
    // tell. A healthy main file that stops reading once the companion is replayed
    // keeps its progress too: only the companion goes.
    if (before && !before->empty() && after != before) {
      foreign = suffix;
      break;
    }
  }
  return foreign;
}
