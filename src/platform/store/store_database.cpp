#include "platform/store/store_database.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "platform/engine/log.h"

namespace {
// Written into the file header so that a file of another program is never taken
// for ours, even if it happens to have a table of the same name.
constexpr int kApplicationId = 0x56545243;
constexpr int kFormatVersion = 1;
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;
// At open another instance of the game may still be closing the file; during
// play a commit must never hold up the frame for long, it retries next frame.
constexpr int kOpenBusyMs = 1000;
constexpr int kCommitBusyMs = 20;
constexpr const char* kMemory = ":memory:";

std::string Text(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), size) : std::string();
}
}  // namespace

const std::string& StoreDatabase::IdentityKey() {
  static const std::string key("\0store-identity", 15);
  return key;
}

StoreDatabase::~StoreDatabase() { Close(); }

void StoreDatabase::Close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &put_, &remove_, &removeAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  readOnly_ = false;
  applicationId_ = 0;
}

StoreDatabase::Opened StoreDatabase::Open(const std::string& path, StoreEntries& entries) {
  Close();
  path_ = path;
  entries.clear();
  bool existed = false;
  if (path != kMemory) {
    std::error_code error;
    existed = std::filesystem::exists(std::filesystem::symlink_status(path, error));
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!existed && !folder.empty() && !std::filesystem::create_directories(folder, error) && error)
      return {Status::Unavailable, "cannot create the folder \"" + folder.string() + "\": " + error.message()};
  }

  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Opened failed = Failure(rc, "sqlite3_open_v2");
    // Nothing there to move aside: the folder is not writable or the like.
    if (!existed) failed.status = Status::Unavailable;
    Close();
    return failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenBusyMs);
  // A file we reject must stay exactly as found, so closing this connection may
  // not checkpoint a write-ahead log into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // A file this open made holds nothing to check or read.
  Opened opened{Status::Ready, ""};
  empty_ = !existed;
  if (existed) opened = Check(entries);
  if (opened.status == Status::Ready) opened = Prepare();
  if (opened.status != Status::Ready) {
    Close();
    entries.clear();
    return opened;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db_, kCommitBusyMs);
  return opened;
}

// Only a file that opened and reads as garbage is damaged. Everything else (no
// permission, a read-only folder, no descriptors left, a full disk, a lock) says
// nothing about the bytes, which stay where they are for the next launch.
StoreDatabase::Opened StoreDatabase::Failure(int code, const std::string& what) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return {Status::Damaged, Error(what)};
    default:
      return {Status::Unavailable, Cause(code) + " (" + Error(what) + ")"};
  }
}

std::string StoreDatabase::Cause(int code) const {
  int error = db_ ? sqlite3_system_errno(db_) : 0;
  if (error == EMFILE || error == ENFILE) return "no file descriptors left";
  if (error == ENOSPC || error == EFBIG || error == EDQUOT || (code & 0xff) == SQLITE_FULL) return "the disk is full";
  if (error == EROFS) return "read-only file system";
  if (error == EACCES || error == EPERM || (code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_PERM) {
    struct stat info;
    if (stat(path_.c_str(), &info) == 0 && info.st_uid != geteuid()) return "owned by another user";
    std::string folder = std::filesystem::path(path_).parent_path().string();
    if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) return "the folder is read-only";
    return "read-only";
  }
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return "in use by another program";
  if (error != 0) return std::strerror(error);
  return sqlite3_errstr(code);
}

std::string StoreDatabase::Error(const std::string& what) const {
  return what + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

// Reads only: a file that fails here is handed back untouched.
StoreDatabase::Opened StoreDatabase::Check(StoreEntries& entries) {
  auto query = [&](const char* sql, auto&& onRow) -> Opened {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK)
      while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    Opened result{Status::Ready, ""};
    if (rc != SQLITE_DONE) result = Failure(rc, sql);
    sqlite3_finalize(statement);
    return result;
  };

  int objects = 0;
  empty_ = false;
  std::set<std::string> columns;
  std::string integrity;
  // The first read of the header: a file that is not a database fails here.
  Opened step = query("PRAGMA application_id", [&](sqlite3_stmt* s) { applicationId_ = sqlite3_column_int(s, 0); });
  if (step.status != Status::Ready) return step;
  if (applicationId_ != 0 && applicationId_ != kApplicationId)
    return {Status::Damaged, "it belongs to another program, application id " + std::to_string(applicationId_)};
  step = query("SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); });
  if (step.status != Status::Ready) return step;
  if (objects == 0) {  // a new, empty file
    empty_ = true;
    return {Status::Ready, ""};
  }

  step = query("PRAGMA table_info(entries)", [&](sqlite3_stmt* s) { columns.insert(Text(s, 1)); });
  if (step.status != Status::Ready) return step;
  if (columns.empty()) return {Status::Damaged, "it has no table of entries"};
  if (columns != std::set<std::string>{"key", "type", "value"})
    return {Status::Damaged, "its table of entries has unexpected columns"};
  // The full check: the quick one misses broken indexes, and a file that fails
  // either must not be written to.
  step = query("PRAGMA integrity_check(1)", [&](sqlite3_stmt* s) { integrity = Text(s, 0); });
  if (step.status != Status::Ready) return step;
  if (integrity != "ok") {
    std::replace(integrity.begin(), integrity.end(), '\n', ' ');  // one log line
    return {Status::Damaged, "it fails the integrity check: " + integrity};
  }

  return query("SELECT key, type, value FROM entries", [&](sqlite3_stmt* s) {
    std::string key = Text(s, 0);
    if (key == IdentityKey()) return;
    int type = sqlite3_column_int(s, 1);
    int storage = sqlite3_column_type(s, 2);
    sqlite3_int64 number = sqlite3_column_int64(s, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
        number <= std::numeric_limits<int32_t>::max())
      entries.insert_or_assign(key, static_cast<int32_t>(number));
    else if (type == kTypeString && storage == SQLITE_TEXT)
      entries.insert_or_assign(key, Text(s, 2));
    else
      Log::Warning("Store: \"" + path_ + "\": entry \"" + key + "\" has a value of unknown type; ignoring it");
  });
}

// The file has passed the checks, so a failure here is not damage: the store
// works in memory this run and the file is tried again at the next launch.
StoreDatabase::Opened StoreDatabase::Prepare() {
  std::string reason;
  // A new, empty file holds nothing to lose yet: its set-up does not wait for
  // the device, and its change to the log needs no rollback journal on disk
  // (there is nothing a journal could bring back). The checkpoint that ends
  // the set-up (see EnsureIdentity) waits for the device, so the file is on
  // it, identity and all, before the first save.
  const bool fresh = empty_ && path_ != kMemory;
  if (fresh && !Exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", reason))
    return {Status::Unavailable, reason};
  if (path_ != kMemory) {
    std::string journal = JournalMode("WAL");
    // Still safe against a killed process with a rollback journal, only slower
    // (one on disk: a new file goes back to it from the one in memory).
    if (journal != "wal" && fresh) journal = JournalMode("DELETE");
    if (journal != "wal")
      Log::Warning("Store: \"" + path_ + "\" cannot use a write-ahead log; using journal mode \"" + journal + "\"");
  }
  // With a write-ahead log, NORMAL keeps every commit across a killed process and
  // only skips waiting for the device, which only power loss would need.
  if (!fresh && !Exec("PRAGMA synchronous=NORMAL", reason)) return {Status::Unavailable, reason};

  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  // A file the game may read but not write (another user's, a read-only folder)
  // is not used for writing at all: the store reads it and plays on in memory.
  if (readOnly_) return {Status::Unavailable, Cause(SQLITE_READONLY)};
  bool identityWritten = false;
  if (applicationId_ != kApplicationId) {
    std::string setup =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)"
        " WITHOUT ROWID;"
        "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version=" + std::to_string(kFormatVersion) + ";";
    bool ok = Exec(setup.c_str(), reason);
    if (!ok) reason = Error("creating the table of entries");
    // A new file gets its identity with its table, in the same transaction.
    identityWritten = ok && fresh;
    if (identityWritten) ok = WriteIdentity(reason);
    if (ok && !Exec("COMMIT", reason)) {
      ok = false;
      reason = Error("creating the table of entries");
    }
    if (!ok) {
      std::string ignored;
      if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
      return {Status::Unavailable, reason};
    }
  }

  if (!EnsureIdentity(identityWritten, reason)) return {Status::Unavailable, reason};

  struct Statement {
    sqlite3_stmt** target;
    const char* sql;
  };
  for (const Statement& s : {
           Statement{&begin_, "BEGIN IMMEDIATE"},
           Statement{&commit_, "COMMIT"},
           Statement{&rollback_, "ROLLBACK"},
           Statement{&put_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)"},
           Statement{&remove_, "DELETE FROM entries WHERE key = ?1"},
           Statement{&removeAll_, "DELETE FROM entries WHERE key <> ?1"},
       }) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr) != SQLITE_OK)
      return {Status::Unavailable, Error(s.sql)};
  }
  return {Status::Ready, ""};
}

// Gives a store without an identity one, and makes sure the main file holds it
// (not only the write-ahead log), since that is what a stray log is judged by.
// `written`: a new file got it with its table.
bool StoreDatabase::EnsureIdentity(bool written, std::string& reason) {
  if (path_ == kMemory) return true;
  if (!written) {
    sqlite3_stmt* find = nullptr;
    bool present = false;
    if (sqlite3_prepare_v2(db_, "SELECT 1 FROM entries WHERE key = ?1", -1, &find, nullptr) == SQLITE_OK) {
      sqlite3_bind_text64(find, 1, IdentityKey().data(), IdentityKey().size(), SQLITE_STATIC, SQLITE_UTF8);
      present = sqlite3_step(find) == SQLITE_ROW;
    }
    sqlite3_finalize(find);
    if (present) return true;
    if (!WriteIdentity(reason)) return false;
  }
  // From here on every checkpoint waits for the device, this one included.
  if (!Exec("PRAGMA synchronous=NORMAL", reason)) return false;
  std::string ignored;
  Exec("PRAGMA wal_checkpoint(TRUNCATE)", ignored);
  return true;
}

bool StoreDatabase::WriteIdentity(std::string& reason) {
  std::random_device device;
  char identity[33];
  std::snprintf(identity, sizeof identity, "%08x%08x%08x%08x", device(), device(), device(), device());
  sqlite3_stmt* put = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, 2, ?2)", -1, &put,
                               nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_bind_text64(put, 1, IdentityKey().data(), IdentityKey().size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text(put, 2, identity, -1, SQLITE_STATIC);
    ok = sqlite3_step(put) == SQLITE_DONE;
  }
  sqlite3_finalize(put);
  if (!ok) reason = Cause(sqlite3_extended_errcode(db_)) + " (" + Error("writing the store's identity") + ")";
  return ok;
}

std::string StoreDatabase::JournalMode(const char* mode) {
  sqlite3_stmt* statement = nullptr;
  std::string now;
  if (sqlite3_prepare_v2(db_, (std::string("PRAGMA journal_mode=") + mode).c_str(), -1, &statement, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    now = Text(statement, 0);
  sqlite3_finalize(statement);
  return now;
}

int StoreDatabase::ReadWhatCan(const std::string& path, StoreEntries& entries) {
  entries.clear();
  if (path == kMemory) return 0;
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  // With no write-ahead log beside it the main file holds everything and is read
  // as an unchangeable file, which makes no companion files; otherwise a plain
  // read-only open replays the log first.
  std::vector<std::pair<const char*, int>> attempts;
  std::error_code error;
  if (std::filesystem::exists(path + "-wal", error)) attempts.push_back({path.c_str(), SQLITE_OPEN_READONLY});
  attempts.push_back({uri.c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI});
  for (const auto& [name, flags] : attempts) {
    Close();
    path_ = path;
    if (sqlite3_open_v2(name, &db_, flags, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kCommitBusyMs);
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      if (Check(entries).status == Status::Ready) break;
    }
    entries.clear();
  }
  Close();
  return static_cast<int>(entries.size());
}

bool StoreDatabase::Exec(const char* sql, std::string& reason) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  reason = std::string(sql) + ": " + (message ? message : sqlite3_errmsg(db_));
  sqlite3_free(message);
  return false;
}

bool StoreDatabase::Step(sqlite3_stmt* statement, std::string& reason) {
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
  if (!ok) reason = Error(sqlite3_sql(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

bool StoreDatabase::Commit(const StoreBatch& batch, bool syncToDevice, std::string& reason) {
  if (!db_) {
    reason = "the store is not open";
    return false;
  }
  if (syncToDevice && !Exec("PRAGMA synchronous=FULL", reason)) return false;
  bool ok = WriteBatch(batch, reason);
  if (syncToDevice) {
    std::string ignored;
    Exec("PRAGMA synchronous=NORMAL", ignored);
  }
  return ok;
}

bool StoreDatabase::WriteBatch(const StoreBatch& batch, std::string& reason) {
  if (!Step(begin_, reason)) return false;
  if (batch.clearAll)
    sqlite3_bind_text64(removeAll_, 1, IdentityKey().data(), IdentityKey().size(), SQLITE_STATIC, SQLITE_UTF8);
  bool ok = !batch.clearAll || Step(removeAll_, reason);
  for (const auto& [key, value] : batch.changes) {
    if (!ok) break;
    if (!value) {
      sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      ok = Step(remove_, reason);
      continue;
    }
    sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int32_t* number = std::get_if<int32_t>(&*value)) {
      sqlite3_bind_int(put_, 2, kTypeInt);
      sqlite3_bind_int(put_, 3, *number);
    } else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_int(put_, 2, kTypeString);
      sqlite3_bind_text64(put_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    ok = Step(put_, reason);
  }
  if (ok) ok = Step(commit_, reason);
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Step(rollback_, ignored);
  }
  return ok;
}
