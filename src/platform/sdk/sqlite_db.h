#pragma once
// A small SQLite connection for the sandbox services' own files (analytics,
// remote values, scheduled notifications). Every failure is logged with the
// file and the statement; nothing throws.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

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
  // (statements that make the tables if they are missing) runs once open.
  bool Open(const std::string& path, const std::string& schema = "");
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

  // Runs one statement with `params` bound to its ?s; `row` sees each result row.
  bool Run(const std::string& sql, const std::vector<SqlValue>& params = {},
           const std::function<void(const SqlRow&)>& row = {});
  bool Exec(const std::string& script);  // several statements, no parameters
  std::int64_t LastInsertId() const;

  static std::int64_t AsInt(const SqlValue& v);
  static double AsDouble(const SqlValue& v);
  static std::string AsText(const SqlValue& v);

 private:
  void Fail(const std::string& what) const;
  bool Recover();
  // Connections of this run open on a file, after adding `change`.
  static int OpenConnections(const std::string& path, int change);

  sqlite3* db_ = nullptr;
  std::string path_;
  bool counted_ = false;  // in OpenConnections
};
