#pragma once
// A small SQLite connection for the sandbox services' own files (analytics,
// remote values, scheduled notifications). Every failure is logged with the
// file and the statement; nothing throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct SqliteConnection;

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqliteDb {
 public:
  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // An empty path opens a private in-memory database. A file that is damaged is
  // moved aside (logged once) and a new, empty one takes its place. `schema`
  // (statements that make the tables if they are missing) runs once open, as
  // one transaction. Services that keep their tables in one file share one
  // connection to it: it closes when the last of them does.
  bool Open(const std::string& path, const std::string& schema = "");
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Runs one statement with `params` bound to its ?s; `row` sees each result row.
  bool Run(const std::string& sql, const std::vector<SqlValue>& params = {},
           const std::function<void(const SqlRow&)>& row = {});
  bool Exec(const std::string& script);  // several statements, no parameters
  // Runs `body` in one transaction: committed when it answers true, rolled back
  // when it answers false. Other threads using the same connection wait until
  // it ends. True when it committed.
  bool Transaction(const std::function<bool()>& body);
  std::int64_t LastInsertId() const;  // inside a Transaction, the body's own

  static std::int64_t AsInt(const SqlValue& v);
  static double AsDouble(const SqlValue& v);
  static std::string AsText(const SqlValue& v);

 private:
  void Fail(const std::string& what) const;
  void Close();
  bool Connect(const std::string& target);
  bool SetUp(bool fresh, const std::string& schema);
  bool Recover();
  std::string JournalMode(const char* mode);

  std::shared_ptr<SqliteConnection> connection_;
  sqlite3* db_ = nullptr;  // the connection's
  std::string path_;
};
