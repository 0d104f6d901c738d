#pragma once
// The key-value store on SQLite: one table, every value also held in memory.
//
// Writes go to disk at once, each its own transaction, in WAL mode with synchronous=FULL,
// so a value is on disk (and survives a crash or power loss) when Set returns. Reads are a
// hash lookup in memory and never touch the disk.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lr {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store in file (creating its folder). A file that is not a readable
  // store is kept as file + ".bad" (its WAL as file + ".bad-wal"), one line is logged and a
  // fresh store starts. Null, with *error set, when not even a fresh store opens.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The defaults repeat the interface's: a default argument follows the static type.
  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  std::optional<StoreValue> Get(std::string_view key) const override;

  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetAll(const std::vector<StoreWrite>& writes) override;
  bool Flush() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };
  using ValueMap = std::unordered_map<std::string, StoreValue, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  struct Attempt;
  static Attempt TryOpen(const std::filesystem::path& file);

  struct Answer {
    int code = 0;      // SQLITE_OK, or why not
    std::string text;  // the first column of the first row
    std::string error;
  };
  Answer Ask(const char* sql) const;  // runs one statement
  void KeepFilesOnClose(bool keep);

  explicit SqliteStore(std::filesystem::path file);
  int Prepare(std::string* error);  // an SQLite result code
  int Load(std::string* error);
  bool WriteKey(std::string_view key, std::string* why);  // memory's value of key, or its absence
  bool Commit(std::string_view key);  // WriteKey, or remember the key for Flush and log
  bool Run(sqlite3_stmt* statement, std::string* why);    // one step that returns no rows
  bool IsUnsaved(std::string_view key) const;
  std::string LastError() const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  ValueMap values_;
  KeySet unsaved_;  // keys whose last write the disk refused
};

}  // namespace lr
