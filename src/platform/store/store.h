#pragma once
// The device's persisted preferences: 32-bit integers and strings by key.
//
// Reads and writes go to a cache in memory, so a read always sees the latest
// write. The writes of a frame reach the file together, in one transaction, when
// the engine calls CommitFrame at the end of the frame (or the game calls Save).
// A killed process therefore loses at most the writes of its last frame and never
// leaves a half-written file behind.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/store_database.h"

class KeyValueStore {
 public:
  // Opens or creates the store file at `path` (":memory:" for one that lives only
  // in this process). A file that opens and proves damaged is moved aside and the
  // store starts empty. A file that cannot be opened (permissions, a read-only
  // folder, no descriptors, a full disk) is left untouched: the store plays on in
  // memory from what it could read. A -wal or -journal of another file goes aside
  // alone. Each is logged in one line.
  explicit KeyValueStore(std::string path);
  ~KeyValueStore();  // commits pending writes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Integers and strings are kept apart: reading a key as the other type gives
  // the fallback, as does a key that is absent.
  void SetInt(const std::string& key, int32_t value);
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Every key with its latest value (a recording pins them all).
  const StoreEntries& Entries() const { return entries_; }

  // Commits pending writes now and waits until the device has them, so they
  // survive even a power cut (the game's explicit flush).
  void Save();
  // Called by the engine at the end of every frame. If the file cannot be
  // written the writes stay pending and the next frame tries again.
  void CommitFrame();
  const std::string& Path() const { return path_; }

 private:
  void Open();
  void OpenInMemory(StoreEntries readable);
  void Put(const std::string& key, StoreValue value);
  void Commit(bool syncToDevice);

  std::string path_;
  std::unique_ptr<StoreDatabase> db_;
  StoreEntries entries_;  // what the file holds once pending_ is committed
  StoreBatch pending_;
  bool commitFailing_ = false;  // a failure is logged once, not every frame
};

// The process-wide store that the game talks to.
struct Store {
  // Replaces the open store, committing it first.
  static void Open(const std::string& path);
  static void Close();
  // Game code never finds the store missing: with none open, it gets one that
  // lives in memory only.
  static KeyValueStore& Get();

  static void SetInt(const std::string& key, int32_t value) { Get().SetInt(key, value); }
  static int32_t GetInt(const std::string& key, int32_t fallback = 0) { return Get().GetInt(key, fallback); }
  static void SetString(const std::string& key, const std::string& value) { Get().SetString(key, value); }
  static std::string GetString(const std::string& key, const std::string& fallback = "") {
    return Get().GetString(key, fallback);
  }
  static bool HasKey(const std::string& key) { return Get().HasKey(key); }
  static void DeleteKey(const std::string& key) { Get().DeleteKey(key); }
  static void DeleteAll() { Get().DeleteAll(); }
  static void Save() { Get().Save(); }
  static void CommitFrame() { Get().CommitFrame(); }
};
