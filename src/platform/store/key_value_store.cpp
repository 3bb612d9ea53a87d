/*
 * Answers reads from a map in memory and collects changes in a batch for the database. Setters and
 * deletes update both at once, and Commit empties the batch only when StoreDatabase has taken it
 * or there is no database at all. Opening works down a ladder: the file itself, a new file after a
 * damaged one was moved away, a database in memory, and finally the map alone.
 */
#include "platform/engine/log.h"
#include "platform/store/damaged_store.h"
#include "platform/store/store_companions.h"
#include "platform/store/store.h"

namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) { Open(); }

KeyValueStore::~KeyValueStore() {
  // The last try for pending writes. A failed commit leaves the batch filled, which is what the
  // check below reports.
  Commit(false);
  if (!pending_.Empty())
    Log::Error("Store: closing " + Quoted(path_) + " with " + std::to_string(pending_.changes.size()) +
               " unsaved changes; they are lost");
}

void KeyValueStore::Open() {
  db_ = std::make_unique<StoreDatabase>();
  // Has to run before db_->Open, because SQLite replays a log it finds beside the file as part of
  // opening it.
  if (std::optional<std::string> suffix = ForeignCompanion(path_)) {
    std::string moveError;
    std::optional<std::string> movedTo = MoveForeignCompanion(path_, *suffix, DamagedStamp(), moveError);
    if (!movedTo) {
      Log::Error("Store: " + Quoted(path_ + *suffix) + " does not belong to " + Quoted(path_) +
                 " and cannot be moved aside (" + moveError + "); keeping values in memory only this run");
      OpenInMemory({});
      return;
    }
    Log::Error("Store: " + Quoted(path_ + *suffix) + " does not belong to " + Quoted(path_) + "; moved it to " +
               Quoted(*movedTo) + " and kept the store");
  }
  StoreDatabase::Opened opened = db_->Open(path_, entries_);
  if (opened.status == StoreDatabase::Status::Damaged) {
    std::string moveError;
    std::optional<std::string> movedTo = MoveDamagedStore(path_, DamagedStamp(), moveError);
    if (!movedTo) {
      Log::Error("Store: " + Quoted(path_) + " is damaged (" + opened.reason + ") and cannot be moved aside (" +
                 moveError + "); keeping values in memory only this run");
      OpenInMemory({});
      return;
    }
    Log::Error("Store: " + Quoted(path_) + " is damaged (" + opened.reason + "); moved it to " + Quoted(*movedTo) +
               " and starting with an empty store");
    // The path is free now, so this creates a new file. If that fails as well, the check below
    // falls back to memory.
    opened = db_->Open(path_, entries_);
  }
  if (opened.status != StoreDatabase::Status::Ready) {
    // The file is left exactly as it is, so the next launch that can open it
    // finds the progress; this run plays on with what could be read.
    StoreEntries readable;
    // This closes db_ when it is done, and OpenInMemory then opens the same object again on
    // ":memory:".
    int read = db_->ReadWhatCan(path_, readable);
    Log::Error("Store: cannot use " + Quoted(path_) + ": " + opened.reason + "; read " + std::to_string(read) +
               " values from it and keeping changes in memory only this run");
    OpenInMemory(std::move(readable));
  }
}

// StoreDatabase::Open clears the map it is given, so the readable values are put in after it, not
// before. They are not queued for the database, as reads use only the map. A null db_ tells Commit
// that there is nothing to write to. path_ keeps naming the file.
void KeyValueStore::OpenInMemory(StoreEntries readable) {
  if (db_->Open(":memory:", entries_).status != StoreDatabase::Status::Ready) db_.reset();
  entries_ = std::move(readable);
}

void KeyValueStore::Put(const std::string& key, StoreValue value) {
  auto found = entries_.find(key);
  // The same value again changes nothing, on disk either: game code often
  // rewrites a flag every time a scene starts.
  if (found != entries_.end() && found->second == value) return;
  // Copies the value here and moves it on the next line, so the order matters. Repeated writes to
  // a key merge: 5 and then 6 in one frame leave a single pending change, 6.
  entries_.insert_or_assign(key, value);
  pending_.changes.insert_or_assign(key, std::move(value));
}

void KeyValueStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

int32_t KeyValueStore::GetInt(const std::string& key, int32_t fallback) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  const int32_t* number = std::get_if<int32_t>(&found->second);
  return number ? *number : fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  const std::string* text = std::get_if<std::string>(&found->second);
  return text ? *text : fallback;
}

bool KeyValueStore::HasKey(const std::string& key) const { return entries_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  // An empty value in the batch means "delete this row". It replaces a pending write of the same
  // key, and a key missing from the cache queues nothing.
  if (entries_.erase(key) > 0) pending_.changes.insert_or_assign(key, std::nullopt);
}

// Earlier pending changes are dropped because the clear would wipe them anyway. Later ones
// survive, since WriteBatch clears first and then applies the changes: DeleteAll followed by
// SetInt("level", 1) leaves just "level".
void KeyValueStore::DeleteAll() {
  entries_.clear();
  pending_.changes.clear();
  // Also clears rows the cache never held (values of an unknown type).
  pending_.clearAll = true;
}

void KeyValueStore::Save() { Commit(true); }

void KeyValueStore::CommitFrame() { Commit(false); }

void KeyValueStore::Commit(bool syncToDevice) {
  if (pending_.Empty()) return;
  if (!db_) {  // not even an in-memory database could be had: the cache is all there is
    // Without this the batch would keep collecting changes that can never be written.
    pending_.changes.clear();
    pending_.clearAll = false;
    return;
  }
  std::string reason;
  // On failure the batch stays whole, and new writes merge into it until a later commit succeeds.
  if (db_->Commit(pending_, syncToDevice, reason)) {
    pending_.changes.clear();
    pending_.clearAll = false;
    if (commitFailing_) Log::Info("Store: saving to " + Quoted(path_) + " works again");
    commitFailing_ = false;
    return;
  }
  // Logs the first failure in a row; a success resets the flag, so a later failure is reported
  // again.
  if (!commitFailing_)
    Log::Error("Store: cannot save to " + Quoted(path_) + " (" + reason +
               "); the writes stay pending and are tried again next frame");
  commitFailing_ = true;
}
