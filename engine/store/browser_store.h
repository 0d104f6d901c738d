#pragma once
// The profile in the web page: the SQLite store on the page's file system, which lives in
// memory; the browser's persisted storage (IndexedDB) holds it between visits. The page
// loads that copy before the game starts; after every write this store asks the page to
// copy the files back, and a write is saved only once that copy has completed: Flush() and
// saved() say so. Writes made while a copy runs go in the next one. Reads and everything
// else are the SQLite store's.

#include <memory>

#include "engine/store/sqlite_store.h"

namespace lr {

class BrowserStore final : public KeyValueStore {
 public:
  explicit BrowserStore(SqliteStore& store);
  ~BrowserStore() override;
  BrowserStore(const BrowserStore&) = delete;
  BrowserStore& operator=(const BrowserStore&) = delete;

  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  int GetInt(std::string_view key, int fallback = 0) const override { return store_.GetInt(key, fallback); }
  std::string GetString(std::string_view key, std::string_view fallback = "") const override {
    return store_.GetString(key, fallback);
  }
  std::optional<StoreValue> Get(std::string_view key) const override { return store_.Get(key); }

  bool SetInt(std::string_view key, int value) override { return Wrote(store_.SetInt(key, value)); }
  bool SetString(std::string_view key, std::string_view value) override { return Wrote(store_.SetString(key, value)); }
  bool DeleteKey(std::string_view key) override { return Wrote(store_.DeleteKey(key)); }
  bool SetAll(const std::vector<StoreWrite>& writes) override { return Wrote(store_.SetAll(writes)); }
  bool Flush() override;  // true once memory, the file and the browser's copy agree
  bool ReadOnly() const override { return store_.ReadOnly(); }

  bool saved() const { return !dirty_ && !copying_ && !failed_; }  // every write is in the browser's storage
  void CopyEnded(bool ok);  // the page's answer

 private:
  bool Wrote(bool stored);
  void StartCopy();

  SqliteStore& store_;
  const int self_;
  bool dirty_ = false;    // written since the last copy began
  bool copying_ = false;
  bool failed_ = false;   // the last copy failed (the next write or Flush tries again)
};

}  // namespace lr
