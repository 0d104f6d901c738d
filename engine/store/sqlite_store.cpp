#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/store/log.h"

namespace lr {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// Result codes that say the file itself is not a store we can read, as opposed to the
// machine being busy or out of memory or disk: only those move the file aside.
bool MeansUnreadable(int code) {
  switch (code & 0xff) {
    case SQLITE_IOERR:  // reading the file failed; not locks, shared memory or memory
      return code == SQLITE_IOERR || code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ ||
             code == SQLITE_IOERR_CORRUPTFS;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // a database of some other shape: no kv table of ours
    case SQLITE_CANTOPEN:  // only counted when the file is there
    case SQLITE_PERM:
      return true;
    default:
      return false;
  }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Keeps the database and its WAL under the .bad name (SQLite finds file.bad-wal beside
// file.bad); the shared-memory index is rebuilt from them, so it can go.
bool MoveStoreAside(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  const std::filesystem::path bad = WithSuffix(file, ".bad");
  std::filesystem::remove(WithSuffix(bad, "-wal"), ec);
  std::filesystem::remove(WithSuffix(bad, "-shm"), ec);
  std::filesystem::rename(file, bad, ec);
  if (ec) {
    *error = "cannot move " + file.string() + " aside: " + ec.message();
    return false;
  }
  if (std::filesystem::exists(WithSuffix(file, "-wal"), ec)) {
    std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(bad, "-wal"), ec);
    if (ec) {
      *error = "cannot move " + WithSuffix(file, "-wal").string() + " aside: " + ec.message();
      return false;
    }
  }
  std::filesystem::remove(WithSuffix(file, "-shm"), ec);
  return true;
}

}  // namespace

struct SqliteStore::Attempt {
  std::unique_ptr<SqliteStore> store;
  std::string error;
  bool unreadable = false;
};

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* statement : {upsert_, erase_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  Attempt first = TryOpen(file);
  if (first.store) return std::move(first.store);
  if (!first.unreadable) {
    *error = first.error;
    return nullptr;
  }
  if (!MoveStoreAside(file, error)) {
    LogLine("the store " + file.string() + " is unreadable (" + first.error + ") and " + *error);
    return nullptr;
  }
  LogLine("the store " + file.string() + " is unreadable (" + first.error + "); kept it as " +
          WithSuffix(file, ".bad").string() + " and started a fresh store");
  Attempt fresh = TryOpen(file);
  if (!fresh.store) *error = fresh.error;
  return std::move(fresh.store);
}

SqliteStore::Attempt SqliteStore::TryOpen(const std::filesystem::path& file) {
  Attempt attempt;
  std::unique_ptr<SqliteStore> store(new SqliteStore(file));
  const int opened = sqlite3_open_v2(file.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    attempt.error = store->db_ ? store->LastError() : sqlite3_errstr(opened);
    std::error_code ec;
    attempt.unreadable = MeansUnreadable(opened) && std::filesystem::exists(file, ec);
    return attempt;
  }
  sqlite3_extended_result_codes(store->db_, 1);
  sqlite3_busy_timeout(store->db_, 2000);
  // Until the file proves to be a store, closing must neither checkpoint a WAL into it nor
  // delete that WAL: both are kept, as they are, when the file is moved aside.
  store->KeepFilesOnClose(true);

  const auto failed = [&](const Answer& answer, const char* sql) {
    if (answer.code == SQLITE_OK) return false;
    attempt.error = std::string(sql) + ": " + answer.error;
    attempt.unreadable = MeansUnreadable(answer.code);
    return true;
  };
  const auto refuse = [&](std::string why) {
    attempt.error = std::move(why);
    attempt.unreadable = true;
  };

  // Only reads until the file has shown it is a store of ours: a file that is not is kept
  // as it was.
  const char* const kCheck = "PRAGMA quick_check";
  const Answer check = store->Ask(kCheck);
  if (failed(check, kCheck)) return attempt;
  if (check.text != "ok") {
    refuse("damaged: " + check.text);
    return attempt;
  }
  const char* const kFindTable = "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'";
  const char* const kCountAll = "SELECT count(*) FROM sqlite_master";
  const Answer hasTable = store->Ask(kFindTable);
  const Answer entries = store->Ask(kCountAll);
  if (failed(hasTable, kFindTable) || failed(entries, kCountAll)) return attempt;
  const bool existing = hasTable.text == "1";
  if (!existing && entries.text != "0") {
    refuse("a database of something else: it has no kv table");
    return attempt;
  }
  if (existing) {
    int code = store->Prepare(&attempt.error);
    if (code == SQLITE_OK) code = store->Load(&attempt.error);
    if (code != SQLITE_OK) {
      attempt.unreadable = MeansUnreadable(code);
      return attempt;
    }
  }

  const char* const kWal = "PRAGMA journal_mode=WAL";
  const Answer wal = store->Ask(kWal);
  if (failed(wal, kWal)) return attempt;
  if (wal.text != "wal") {
    attempt.error = std::string(kWal) + " answered \"" + wal.text + "\"";
    return attempt;
  }
  for (const char* sql : {"PRAGMA synchronous=FULL", existing ? nullptr : kSchema}) {
    if (sql && failed(store->Ask(sql), sql)) return attempt;
  }
  if (!existing) {
    const int code = store->Prepare(&attempt.error);
    if (code != SQLITE_OK) {
      attempt.unreadable = MeansUnreadable(code);
      return attempt;
    }
  }
  store->KeepFilesOnClose(false);
  attempt.store = std::move(store);
  return attempt;
}

void SqliteStore::KeepFilesOnClose(bool keep) {
  int persistWal = keep ? 1 : 0;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
}

SqliteStore::Answer SqliteStore::Ask(const char* sql) const {
  Answer answer;
  sqlite3_stmt* statement = nullptr;
  answer.code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (answer.code == SQLITE_OK) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      answer.text = text ? reinterpret_cast<const char*>(text) : "";
    } else if (step != SQLITE_DONE) {
      answer.code = step;
    }
  }
  if (answer.code != SQLITE_OK) answer.error = LastError();
  sqlite3_finalize(statement);
  return answer;
}

int SqliteStore::Prepare(std::string* error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&erase_, "DELETE FROM kv WHERE key = ?1"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements) {
    const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (code != SQLITE_OK) {
      *error = std::string(sql) + ": " + LastError();
      return code;
    }
  }
  return SQLITE_OK;
}

int SqliteStore::Load(std::string* error) {
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
  if (code != SQLITE_OK) {
    *error = "reading the values: " + LastError();
    return code;
  }
  int skipped = 0;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(select, 1);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      values_.insert_or_assign(std::move(keyText), static_cast<int>(value));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      values_.insert_or_assign(std::move(keyText),
                               std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
    }
  }
  if (code != SQLITE_DONE) *error = "reading the values: " + LastError();
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) return code;
  if (skipped > 0) {
    LogLine("the store " + file_.string() + " has " + std::to_string(skipped) +
            " integer value(s) wider than 32 bits; they read as missing");
  }
  return SQLITE_OK;
}

bool SqliteStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int SqliteStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

std::optional<StoreValue> SqliteStore::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SqliteStore::SetInt(std::string_view key, int value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    const int* old = std::get_if<int>(&it->second);
    if (old && *old == value && !IsUnsaved(key)) return true;  // already on disk
    it->second = value;
  }
  return Commit(key);
}

bool SqliteStore::SetString(std::string_view key, std::string_view value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::string(value));
  } else {
    const std::string* old = std::get_if<std::string>(&it->second);
    if (old && *old == value && !IsUnsaved(key)) return true;  // already on disk
    it->second = std::string(value);
  }
  return Commit(key);
}

bool SqliteStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end() && !IsUnsaved(key)) return true;  // nothing on disk either
  if (it != values_.end()) values_.erase(it);
  return Commit(key);
}

bool SqliteStore::SetAll(const std::vector<StoreWrite>& writes) {
  if (writes.empty()) return true;
  // The old values come back into memory if the transaction fails.
  std::vector<std::pair<std::string, std::optional<StoreValue>>> before;
  before.reserve(writes.size());
  for (const StoreWrite& w : writes) {
    before.emplace_back(w.key, Get(w.key));
    values_.insert_or_assign(w.key, w.value);
  }
  std::string why;
  bool written = Run(begin_, &why);
  for (auto it = writes.begin(); written && it != writes.end(); ++it) written = WriteKey(it->key, &why);
  if (written) written = Run(commit_, &why);
  if (!written) {
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, nullptr);
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
      if (it->second)
        values_.insert_or_assign(it->first, *it->second);
      else
        values_.erase(it->first);
    }
    LogLine("cannot save " + std::to_string(writes.size()) + " value(s) together to " + file_.string() + ": " + why);
    return false;
  }
  for (const StoreWrite& w : writes)
    if (const auto it = unsaved_.find(w.key); it != unsaved_.end()) unsaved_.erase(it);
  return true;
}

bool SqliteStore::Flush() {
  if (unsaved_.empty()) return true;
  std::string why;
  bool written = Run(begin_, &why);
  for (auto it = unsaved_.begin(); written && it != unsaved_.end(); ++it) written = WriteKey(*it, &why);
  if (written) written = Run(commit_, &why);
  if (!written) {
    // Some failures end the transaction by themselves; only an open one needs the rollback.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, nullptr);
    LogLine("cannot save " + std::to_string(unsaved_.size()) + " value(s) to " + file_.string() + ": " + why);
    return false;
  }
  unsaved_.clear();
  return true;
}

bool SqliteStore::WriteKey(std::string_view key, std::string* why) {
  const auto it = values_.find(key);
  sqlite3_stmt* statement = it == values_.end() ? erase_ : upsert_;
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (it != values_.end()) {
    if (const int* number = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(statement, 2, *number);
    } else {
      const std::string& text = std::get<std::string>(it->second);
      sqlite3_bind_text64(statement, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
  }
  const bool done = Run(statement, why);
  sqlite3_clear_bindings(statement);
  return done;
}

bool SqliteStore::Run(sqlite3_stmt* statement, std::string* why) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done && why) *why = LastError();
  sqlite3_reset(statement);
  return done;
}

bool SqliteStore::Commit(std::string_view key) {
  std::string why;
  if (WriteKey(key, &why)) {
    if (const auto it = unsaved_.find(key); it != unsaved_.end()) unsaved_.erase(it);
    return true;
  }
  if (!IsUnsaved(key)) unsaved_.emplace(key);
  LogLine("cannot save \"" + std::string(key) + "\" to " + file_.string() + ": " + why);
  return false;
}

bool SqliteStore::IsUnsaved(std::string_view key) const { return unsaved_.find(key) != unsaved_.end(); }

std::string SqliteStore::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

}  // namespace lr
