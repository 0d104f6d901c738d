#pragma once
// The key-value store on SQLite: one table, every value also held in memory.
//
// Writes go to the WAL at once, each its own transaction, so a value is in the operating
// system's hands (and survives a killed game) when Set returns. The game's connection never
// waits for the disk itself: a second connection, on the DiskSync (a worker thread), copies
// the WAL into the file with full syncs within kSyncWindow of each write, so a power cut can
// take at most the writes of that last window. Only that connection writes the file itself,
// which is why the game's connection may skip its syncs. Reads are a hash lookup in memory and
// never touch the disk.
//
// A value the disk refused stays in memory and waits: every later write, Flush (the app's
// pause and quit) and the store's close try it again, together with the new one, in one
// transaction. One open store holds an exclusive lock on file + ".lock", so a second copy
// of the game on the same profile is refused instead of overwriting the first one's values.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/disk_sync.h"
#include "platform/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lr {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens or creates the store in file (creating its folder). A damaged file (not a
  // database, a bad page, a failed check, a database of something else) is kept as file +
  // ".bad" (its WAL as file + ".bad-wal"), one line is logged and a fresh store starts. A WAL
  // beside a good file that SQLite does not replay in full is copied to file + ".bad-wal".
  // A profile that reads but cannot be written opens read-only: ReadOnly() says so and why.
  // Null, with *error set and the files left as they were, for any other failure (no
  // permission to read, a path too long, the lock held by another copy of the game).
  // sync runs the syncs and must outlive the store; without one they run inline, so a value is
  // on the disk itself when Set returns.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* error,
                                           DiskSync* sync = nullptr);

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
  bool ReadOnly() const override { return !readOnlyReason_.empty(); }

  const std::filesystem::path& File() const { return file_; }
  const std::string& ReadOnlyReason() const { return readOnlyReason_; }  // empty when writable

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
  struct Checkpointer;
  // walBefore: the WAL's bytes before the open, to check what SQLite replayed of them.
  // reading: open read-only, for a profile this user cannot write.
  static Attempt TryOpen(const std::filesystem::path& file, const std::string* walBefore, bool reading, DiskSync* sync);

  struct Answer {
    int code = 0;      // SQLITE_OK, or why not
    std::string text;  // the first column of the first row
    std::string error;
  };
  Answer Ask(const char* sql) const;  // runs one statement
  void KeepFilesOnClose(bool keep);

  SqliteStore(std::filesystem::path file, DiskSync* sync);
  // Opens the connection that syncs, once the file has proved a writable store; without it
  // the game's connection syncs each commit itself, as a store with no worker would.
  void StartSyncing();
  void SyncSoon();  // after every commit
  int Prepare(std::string* error);  // an SQLite result code
  int Load(std::string* error);
  void CheckWal(const std::string& walBefore);  // keeps a copy of a WAL SQLite did not replay
  void ProbeWrite();  // finds a profile this user cannot write, before the first value is lost
  bool WriteKey(std::string_view key, std::string* why);  // memory's value of key, or its absence
  // Writes every unsaved key, in one transaction when there are several: they all reach the
  // disk or all stay unsaved. The one way values go to disk.
  bool SaveUnsaved(std::string* why);
  bool Commit(std::string_view key);  // marks key unsaved, SaveUnsaved, and logs a refusal
  bool Run(sqlite3_stmt* statement, std::string* why);    // one step that returns no rows
  bool IsUnsaved(std::string_view key) const;
  std::string LastError() const;

  std::filesystem::path file_;
  std::unique_ptr<DiskSync> ownSync_;  // inline, when Open was given none
  DiskSync* sync_;
  std::unique_ptr<Checkpointer> checkpointer_;  // null: the store syncs on its own connection
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  int lockFd_ = -1;  // flock()ed file + ".lock", held while the store is open
  std::string readOnlyReason_;
  ValueMap values_;
  KeySet unsaved_;  // keys whose value in memory the disk does not hold yet
};

}  // namespace lr
