#pragma once
// The SQLite file behind a key/value store: checks that a file really is a store,
// reads every entry at open and writes batches of changes in one transaction.
// It knows nothing of caching or of when to commit; KeyValueStore decides that.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

using StoreValue = std::variant<int32_t, std::string>;
using StoreEntries = std::unordered_map<std::string, StoreValue>;

// Changes since the last commit. With clearAll the table is emptied first, so a
// DeleteAll followed by new writes in the same frame keeps only the new writes.
struct StoreBatch {
  bool clearAll = false;
  std::unordered_map<std::string, std::optional<StoreValue>> changes;  // nullopt deletes

  bool Empty() const { return !clearAll && changes.empty(); }
};

class StoreDatabase {
 public:
  enum class Status {
    Ready,        // open, entries loaded
    Damaged,      // the file is not a readable store: move it aside and start again
    Unavailable,  // the file may be fine but cannot be used now (locked, no memory, no folder)
  };
  struct Opened {
    Status status;
    std::string reason;  // why, when not Ready
  };

  StoreDatabase() = default;
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;
  ~StoreDatabase();

  // Opens or creates `path` (":memory:" keeps the store in this process only) and
  // reads every entry into `entries`. A file that is not Ready has been left
  // exactly as it was found.
  Opened Open(const std::string& path, StoreEntries& entries);
  // For a file that cannot be opened for writing: reads whatever entries it can
  // (read-only, then as an unchangeable file) and closes it again, touching nothing.
  // Returns the number of entries read.
  int ReadWhatCan(const std::string& path, StoreEntries& entries);
  // The cause of the last failure in a few words ("owned by another user").
  std::string Cause(int code) const;

  // Every store file holds a random identity under this key, never shown as an
  // entry, so that a -wal or -journal left beside it by another file is noticed.
  static const std::string& IdentityKey();

  // All of the batch in one transaction, or nothing. `syncToDevice` also waits
  // for the storage device, so the batch survives a power cut too.
  bool Commit(const StoreBatch& batch, bool syncToDevice, std::string& reason);
  void Close();

 private:
  Opened Check(StoreEntries& entries);
  Opened Prepare();
  bool EnsureIdentity(bool written, std::string& reason);
  bool WriteIdentity(std::string& reason);
  std::string JournalMode(const char* mode);  // the mode in force after asking for `mode`
  bool Exec(const char* sql, std::string& reason);
  bool Step(sqlite3_stmt* statement, std::string& reason);
  bool WriteBatch(const StoreBatch& batch, std::string& reason);
  Opened Failure(int code, const std::string& what);
  std::string Error(const std::string& what) const;

  sqlite3* db_ = nullptr;
  std::string path_;
  bool readOnly_ = false;
  bool empty_ = false;  // the file opened had nothing in it yet
  int applicationId_ = 0;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};
