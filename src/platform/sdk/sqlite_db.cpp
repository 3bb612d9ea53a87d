#include "platform/sdk/sqlite_db.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/store/damaged_store.h"

namespace {
// "ok", or why the open file cannot be read as a database.
std::string Health(sqlite3* db, int& code) {
  sqlite3_stmt* stmt = nullptr;
  std::string result;
  code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      result = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    }
  }
  if (code != SQLITE_OK) result = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  for (char& c : result)
    if (c == '\n') c = ' ';
  return result;
}
}  // namespace

// One connection to a file, shared by every SqliteDb of this run open on it.
struct SqliteConnection {
  sqlite3* db = nullptr;
  ~SqliteConnection() { sqlite3_close(db); }
};

namespace {
struct OpenFiles {
  std::mutex mutex;
  std::map<std::string, std::weak_ptr<SqliteConnection>> connections;
};

OpenFiles& Files() {
  static OpenFiles* files = new OpenFiles;  // never destroyed: services may close after exit starts
  return *files;
}
}  // namespace

SqliteDb::~SqliteDb() { Close(); }

void SqliteDb::Close() {
  if (!connection_) return;
  connection_.reset();  // the last user of a file closes it
  db_ = nullptr;
  if (path_.empty()) return;
  std::lock_guard lock(Files().mutex);
  auto it = Files().connections.find(path_);
  if (it != Files().connections.end() && it->second.expired()) Files().connections.erase(it);
}

void SqliteDb::Fail(const std::string& what) const {
  Log::Error("SQLite " + (path_.empty() ? std::string("(memory)") : path_) + ": " + what + ": " +
             (db_ ? sqlite3_errmsg(db_) : "not open"));
}

bool SqliteDb::Connect(const std::string& target) {
  connection_ = std::make_shared<SqliteConnection>();
  const int rc = sqlite3_open_v2(target.c_str(), &connection_->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  db_ = connection_->db;
  if (rc != SQLITE_OK) {
    Fail("cannot open");
    connection_.reset();
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool SqliteDb::Open(const std::string& path, const std::string& schema) {
  Close();
  path_ = path;
  if (path.empty()) return Connect(":memory:") && (schema.empty() || Transaction([&] { return Exec(schema); }));
  // A file another service of this run has open was checked and set up when
  // that one opened it: this one shares its connection and adds its tables.
  std::unique_lock lock(Files().mutex);
  std::weak_ptr<SqliteConnection>& shared = Files().connections[path];
  if ((connection_ = shared.lock())) {
    db_ = connection_->db;
    lock.unlock();
    return schema.empty() || Transaction([&] { return Exec(schema); });
  }
  std::error_code error;
  const bool fresh = !std::filesystem::exists(path, error) || std::filesystem::file_size(path, error) == 0;
  // A new file holds nothing that could be damaged.
  if (!Connect(path) || (!fresh && !Recover())) {
    Files().connections.erase(path);
    return false;
  }
  shared = connection_;
  return SetUp(fresh, schema);
}

// WAL keeps a killed process from corrupting the file and lets a reader in
// (another process, a check after a run) while the game writes. A new file
// holds nothing yet: it changes to the log (with no rollback journal on disk
// for that change, since there is nothing a journal could bring back) and
// gets its tables without waiting for the device, and the first checkpoint
// (at the latest when it closes) puts it on the device whole. Every write
// after that is made as NORMAL says.
bool SqliteDb::SetUp(bool fresh, const std::string& schema) {
  bool ok = true;
  if (fresh) {
    ok = Exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY;");
    // Without the log the file keeps a rollback journal on disk after all.
    if (ok && JournalMode("WAL") != "wal") JournalMode("DELETE");
    ok = ok && (schema.empty() || Transaction([&] { return Exec(schema); }));
  }
  if (!Exec(fresh ? "PRAGMA synchronous=NORMAL;" : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) return false;
  return ok && (fresh || schema.empty() || Transaction([&] { return Exec(schema); }));
}

std::string SqliteDb::JournalMode(const char* mode) {
  std::string now;
  Run(std::string("PRAGMA journal_mode=") + mode, {}, [&](const SqlRow& r) { now = AsText(r[0]); });
  return now;
}

// A file that opens but is not a sound database is moved aside once, with its
// companions, and the service starts again with an empty one. Files that merely
// cannot be opened are left alone.
bool SqliteDb::Recover() {
  int code = SQLITE_OK;
  std::string health = Health(db_, code);
  const int kind = code & 0xff;
  const bool damaged = kind == SQLITE_NOTADB || kind == SQLITE_CORRUPT || (code == SQLITE_OK && health != "ok");
  if (!damaged) return true;
  connection_.reset();
  db_ = nullptr;
  std::string reason;
  std::optional<std::string> moved = MoveDamagedStore(path_, DamagedStamp(), reason);
  if (!moved) {
    Log::Error("SQLite " + path_ + " is damaged (" + health + ") and cannot be moved aside (" + reason + ")");
    return false;
  }
  Log::Error("SQLite " + path_ + " is damaged (" + health + "); moved it to " + *moved + " and starting it empty");
  return Connect(path_);
}

bool SqliteDb::Transaction(const std::function<bool()>& body) {
  if (!db_) {
    Fail("cannot begin a transaction");
    return false;
  }
  sqlite3_mutex* connection = sqlite3_db_mutex(db_);
  sqlite3_mutex_enter(connection);
  bool ok = Exec("BEGIN;");
  if (ok) ok = body() && Exec("COMMIT;");
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK;");
  sqlite3_mutex_leave(connection);
  return ok;
}

bool SqliteDb::Exec(const std::string& script) {
  if (!db_) {
    Fail("cannot run \"" + script + "\"");
    return false;
  }
  char* message = nullptr;
  if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    Log::Error("SQLite " + path_ + ": \"" + script + "\": " + (message ? message : "failed"));
    sqlite3_free(message);
    return false;
  }
  return true;
}

bool SqliteDb::Run(const std::string& sql, const std::vector<SqlValue>& params,
                   const std::function<void(const SqlRow&)>& row) {
  if (!db_) {
    Fail("cannot run \"" + sql + "\"");
    return false;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    Fail("\"" + sql + "\"");
    return false;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int at = int(i) + 1;
    const SqlValue& v = params[i];
    if (std::holds_alternative<std::int64_t>(v)) sqlite3_bind_int64(stmt, at, std::get<std::int64_t>(v));
    else if (std::holds_alternative<double>(v)) sqlite3_bind_double(stmt, at, std::get<double>(v));
    else if (std::holds_alternative<std::string>(v))
      sqlite3_bind_text(stmt, at, std::get<std::string>(v).c_str(), -1, SQLITE_TRANSIENT);
    else sqlite3_bind_null(stmt, at);
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!row) continue;
    SqlRow values;
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: values.emplace_back(std::int64_t(sqlite3_column_int64(stmt, c))); break;
        case SQLITE_FLOAT: values.emplace_back(sqlite3_column_double(stmt, c)); break;
        case SQLITE_NULL: values.emplace_back(nullptr); break;
        default: values.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
      }
    }
    row(values);
  }
  const bool ok = rc == SQLITE_DONE;
  if (!ok) Fail("\"" + sql + "\"");
  sqlite3_finalize(stmt);
  return ok;
}

std::int64_t SqliteDb::LastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::int64_t SqliteDb::AsInt(const SqlValue& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return std::int64_t(*d);
  return 0;
}

double SqliteDb::AsDouble(const SqlValue& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&v)) return double(*i);
  return 0;
}

std::string SqliteDb::AsText(const SqlValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  return {};
}
