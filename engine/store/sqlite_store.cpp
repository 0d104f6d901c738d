#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <limits.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/store/log.h"

namespace lr {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// Result codes that say the file itself is damaged: not a database, or a bad page. Only
// those (and the checks TryOpen makes itself) move a file aside; permissions, locks, paths,
// I/O errors and a full disk leave it as it is.
bool MeansDamaged(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

// The codes a write gets when this user may not write the profile's files.
bool MeansNotWritable(int code) {
  switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return true;
    default:
      return code == SQLITE_IOERR_ACCESS;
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

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// What stands in the way of opening file, in words, beside SQLite's own message.
std::string WhyNotOpened(const std::filesystem::path& file, std::string sqliteMessage, int systemErrno) {
  const std::string& name = file.native();
  const std::size_t slash = name.rfind('/');
  const std::size_t longest = name.size() - (slash == std::string::npos ? 0 : slash + 1);
  // SQLite's own limit on a path is shorter than the system's.
  if (name.size() >= 512 || longest > NAME_MAX) return "the path " + name + " is too long (" + sqliteMessage + ")";
  struct stat info {};
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path beside = WithSuffix(file, suffix);
    if (::lstat(beside.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
      return beside.string() + " is not a plain file (" + sqliteMessage + ")";
  }
  if (::access(file.c_str(), R_OK) != 0 && errno != ENOENT)
    return "cannot read " + file.string() + ": " + ErrnoText(errno);
  if (systemErrno != 0) return sqliteMessage + ": " + ErrnoText(systemErrno);
  return sqliteMessage;
}

// The path as an SQLite URI's: the characters that would end or escape it, percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
  std::string out;
  for (const char c : file.native()) {
    if (c == '%' || c == '?' || c == '#') {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
      out += code;
    } else {
      out += c;
    }
  }
  return out;
}

// The first of the profile's files (and its folder) that this user may not write.
std::string WhyNotWritable(const std::filesystem::path& file, const std::string& sqliteMessage) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path path = WithSuffix(file, suffix);
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
      return path.string() + " is not writable (" + ErrnoText(errno) + ")";
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (::access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " is not writable (" + ErrnoText(errno) + ")";
  return sqliteMessage;
}

// A WAL file is a 32-byte header and frames of a 24-byte header and a page. Frames written
// since the WAL last restarted carry the header's two salts. This counts those from the
// start; -1 when the header is not a sound WAL header.
long long FramesOfThisWal(const std::string& wal) {
  const auto word = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(wal[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(wal[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(wal[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(wal[at + 3]));
  };
  if (wal.size() < 32 || (word(0) & ~1u) != 0x377f0682u) return -1;
  // The header's own checksum: pairs of 32-bit words, big-endian when the magic's low bit is
  // set, else little-endian.
  const bool bigEndian = (word(0) & 1u) != 0;
  const auto native = [&](std::size_t at) {
    const std::uint32_t w = word(at);
    return bigEndian ? w : (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24);
  };
  std::uint32_t sum0 = 0, sum1 = 0;
  for (std::size_t at = 0; at < 24; at += 8) {
    sum0 += native(at) + sum1;
    sum1 += native(at + 4) + sum0;
  }
  if (sum0 != word(24) || sum1 != word(28)) return -1;
  std::uint32_t pageSize = word(8);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return -1;
  const std::size_t frameSize = 24 + static_cast<std::size_t>(pageSize);
  long long frames = 0;
  for (std::size_t at = 32; at + frameSize <= wal.size(); at += frameSize, ++frames)
    if (word(at + 8) != word(16) || word(at + 12) != word(20)) break;
  return frames;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *error = ErrnoText(errno);
    return false;
  }
  std::string_view rest = bytes;
  bool written = true;
  while (written && !rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) rest.remove_prefix(static_cast<std::size_t>(n));
  }
  written = written && ::fsync(fd) == 0;
  if (!written) *error = ErrnoText(errno);
  ::close(fd);
  return written;
}

// The lock a running copy of the game holds on its profile. flock() on a file of its own, so
// it never meets the POSIX locks SQLite takes on the database.
int TakeLock(const std::filesystem::path& file, std::string* error) {
  const std::filesystem::path lockFile = WithSuffix(file, ".lock");
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // A folder this user cannot write: the profile can be read at most, so nothing to guard.
    if (errno == EACCES || errno == EROFS || errno == EPERM) return -1;
    *error = "cannot open " + lockFile.string() + ": " + ErrnoText(errno);
    return -2;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    *error = err == EWOULDBLOCK ? "the game is already running with the data folder " + folder.string() +
                                      " (quit it, or give this copy another folder with --data-dir)"
                                : "cannot lock " + lockFile.string() + ": " + ErrnoText(err);
    return -2;
  }
  return fd;
}

}  // namespace

// The second connection: it copies the WAL into the file, and with it syncs the WAL and then
// the file. It runs on the DiskSync's thread alone, one job at a time.
struct SqliteStore::Checkpointer {
  sqlite3* db = nullptr;
  std::string file;
  bool failing = false;  // said once until a checkpoint succeeds again

  ~Checkpointer() { sqlite3_close_v2(db); }

  void Run() {
    int frames = -1;
    int copied = -1;
    const int code = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (code != SQLITE_OK && !failing) {
      LogLine("cannot copy the WAL of " + file + " into the file now (" + sqlite3_errmsg(db) +
              "); the values are kept in the WAL and copied after the next write");
    } else if (code == SQLITE_OK && failing) {
      LogLine("the WAL of " + file + " is copied into the file again");
    }
    failing = code != SQLITE_OK;
  }

  // The last connection to close: SQLite copies what is left, syncs, and removes the WAL.
  void Close() {
    Run();
    sqlite3_close_v2(db);
    db = nullptr;
  }
};

struct SqliteStore::Attempt {
  std::unique_ptr<SqliteStore> store;
  std::string error;
  bool damaged = false;
  bool notWritable = false;  // failed for want of write access, which reading may not need
};

SqliteStore::SqliteStore(std::filesystem::path file, DiskSync* sync)
    : file_(std::move(file)),
      ownSync_(sync ? nullptr : MakeDiskSync(SyncPlace::Inline)),
      sync_(sync ? sync : ownSync_.get()) {}

SqliteStore::~SqliteStore() {
  // The last chance for values the disk refused: said once here, as they are lost.
  if (db_ && !unsaved_.empty()) {
    std::string why;
    if (ReadOnly()) {
      why = readOnlyReason_;
    } else if (SaveUnsaved(&why)) {
      why.clear();
    }
    if (!unsaved_.empty()) {
      std::vector<std::string> keys(unsaved_.begin(), unsaved_.end());
      std::sort(keys.begin(), keys.end());
      std::string list;
      for (const std::string& key : keys) list += (list.empty() ? "\"" : ", \"") + key + "\"";
      LogLine("closing with " + std::to_string(keys.size()) + " value(s) not saved to " + file_.string() + " (" + why +
              "): " + list);
    }
  }
  for (sqlite3_stmt* statement : {upsert_, erase_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  // With the checkpointer still open the game's connection is not the last: it leaves the WAL
  // to the checkpointer, whose close on the DiskSync copies and syncs the rest.
  sqlite3_close_v2(db_);
  if (checkpointer_) {
    sync_->Ask("sqlite:" + file_.string(), [checkpointer = checkpointer_.get()] { checkpointer->Close(); });
    sync_->Drain();
  }
  if (lockFd_ >= 0) ::close(lockFd_);  // and with it the lock
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string* error, DiskSync* sync) {
  std::string ignored;
  if (!error) error = &ignored;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  const int lock = TakeLock(file, error);
  if (lock == -2) return nullptr;
  const auto withLock = [lock](std::unique_ptr<SqliteStore> store) {
    if (store) {
      store->lockFd_ = lock;
    } else if (lock >= 0) {
      ::close(lock);
    }
    return store;
  };

  struct stat info {};
  if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
    LogLine("the store " + file.string() + " is empty (0 bytes); starting from fresh values");
  // A copy of the WAL as it was: the first write after SQLite declines to replay it starts a
  // new one over it.
  std::string walBefore;
  const std::filesystem::path walFile = WithSuffix(file, "-wal");
  if (::stat(walFile.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    std::ifstream in(walFile, std::ios::binary);
    walBefore.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  Attempt first = TryOpen(file, &walBefore, false, sync);
  if (first.store) return withLock(std::move(first.store));
  if (first.notWritable && ::access(file.c_str(), R_OK) == 0) {
    // A WAL profile whose folder or shared-memory file this user cannot write opens only
    // for reading.
    Attempt reading = TryOpen(file, nullptr, true, sync);
    if (reading.store) {
      reading.store->readOnlyReason_ = WhyNotWritable(file, first.error);
      LogLine("progress cannot be saved: " + reading.store->readOnlyReason_ + "; the game plays on with " +
              file.string() + " as it is");
      return withLock(std::move(reading.store));
    }
    if (reading.damaged) first = std::move(reading);
  }
  if (!first.damaged) {
    *error = first.error;
    return withLock(nullptr);
  }
  if (!MoveStoreAside(file, error)) {
    LogLine("the store " + file.string() + " is damaged (" + first.error + ") and " + *error);
    return withLock(nullptr);
  }
  LogLine("the store " + file.string() + " is damaged (" + first.error + "); kept it as " +
          WithSuffix(file, ".bad").string() + " and started a fresh store");
  Attempt fresh = TryOpen(file, nullptr, false, sync);
  if (!fresh.store) *error = fresh.error;
  return withLock(std::move(fresh.store));
}

SqliteStore::Attempt SqliteStore::TryOpen(const std::filesystem::path& file, const std::string* walBefore,
                                          bool reading, DiskSync* sync) {
  Attempt attempt;
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, sync));
  int opened = SQLITE_OK;
  struct stat walInfo {};
  if (reading && !(::stat(WithSuffix(file, "-wal").c_str(), &walInfo) == 0 && walInfo.st_size > 0)) {
    // With no WAL to replay the file is all there is, and SQLite reads it without making the
    // shared-memory file that a folder this user cannot write would refuse.
    opened = sqlite3_open_v2(("file:" + UriPath(file) + "?immutable=1").c_str(), &store->db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else {
    opened = sqlite3_open_v2(file.c_str(), &store->db_,
                             reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  if (opened != SQLITE_OK) {
    attempt.notWritable = MeansNotWritable(opened);
    attempt.error = WhyNotOpened(file, store->db_ ? store->LastError() : sqlite3_errstr(opened),
                                 store->db_ ? sqlite3_system_errno(store->db_) : 0);
    attempt.damaged = MeansDamaged(opened);
    return attempt;
  }
  sqlite3_extended_result_codes(store->db_, 1);
  sqlite3_busy_timeout(store->db_, 2000);
  // Until the file proves to be a store, closing must neither checkpoint a WAL into it nor
  // delete that WAL: both are kept, as they are, when the file is moved aside.
  store->KeepFilesOnClose(true);

  const auto failed = [&](const Answer& answer, const char* sql) {
    if (answer.code == SQLITE_OK) return false;
    attempt.damaged = MeansDamaged(answer.code);
    attempt.notWritable = MeansNotWritable(answer.code);
    attempt.error = attempt.damaged ? std::string(sql) + ": " + answer.error
                                    : WhyNotOpened(file, std::string(sql) + ": " + answer.error,
                                                   sqlite3_system_errno(store->db_));
    return true;
  };
  const auto refuse = [&](std::string why) {
    attempt.error = std::move(why);
    attempt.damaged = true;
  };

  // Only reads until the file has shown it is a store of ours: a file that is not is kept
  // as it was.
  const char* const kCheck = "PRAGMA quick_check";
  const Answer check = store->Ask(kCheck);
  if (failed(check, kCheck)) return attempt;
  if (check.text != "ok") {
    std::string text = check.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    refuse("damaged: " + text);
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
    // A kv table of another shape fails here with a plain error: a database of something else.
    int code = store->Prepare(&attempt.error);
    if (code == SQLITE_OK) code = store->Load(&attempt.error);
    if (code != SQLITE_OK) {
      attempt.damaged = MeansDamaged(code) || (code & 0xff) == SQLITE_ERROR;
      return attempt;
    }
  }
  if (reading) {
    store->KeepFilesOnClose(false);
    attempt.store = std::move(store);
    return attempt;
  }
  if (walBefore && !walBefore->empty()) store->CheckWal(*walBefore);

  const char* const kWal = "PRAGMA journal_mode=WAL";
  const Answer wal = store->Ask(kWal);
  if (failed(wal, kWal)) return attempt;
  if (wal.text != "wal" && !(existing && sqlite3_db_readonly(store->db_, "main") == 1)) {
    attempt.error = std::string(kWal) + " answered \"" + wal.text + "\"";
    return attempt;
  }
  if (failed(store->Ask("PRAGMA synchronous=FULL"), "PRAGMA synchronous=FULL")) return attempt;
  if (!existing) {
    if (failed(store->Ask(kSchema), kSchema)) return attempt;
    const int code = store->Prepare(&attempt.error);
    if (code != SQLITE_OK) return attempt;
  } else {
    store->ProbeWrite();
  }
  store->KeepFilesOnClose(false);
  if (!store->ReadOnly()) store->StartSyncing();
  attempt.store = std::move(store);
  return attempt;
}

void SqliteStore::StartSyncing() {
  auto checkpointer = std::make_unique<Checkpointer>();
  checkpointer->file = file_.string();
  int code = sqlite3_open_v2(file_.c_str(), &checkpointer->db, SQLITE_OPEN_READWRITE, nullptr);
  std::string why = code == SQLITE_OK ? "" : checkpointer->db ? sqlite3_errmsg(checkpointer->db) : sqlite3_errstr(code);
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(checkpointer->db, 1);
    // Its checkpoints sync the WAL before they copy from it and the file after.
    code = sqlite3_exec(checkpointer->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) why = sqlite3_errmsg(checkpointer->db);
  }
  if (code != SQLITE_OK) {
    LogLine("cannot open the connection that syncs " + file_.string() + " (" + why +
            "); every write waits for the disk instead");
    return;
  }
  // The game's commits only append to the WAL; they never copy it into the file, so they need
  // no sync of their own (a sync there, when the WAL starts over, is what frames waited on).
  const Answer off = Ask("PRAGMA synchronous=OFF");
  if (off.code != SQLITE_OK || sqlite3_wal_autocheckpoint(db_, 0) != SQLITE_OK) {
    Ask("PRAGMA synchronous=FULL");
    LogLine("cannot hand the syncs of " + file_.string() + " to their connection (" + off.error +
            "); every write waits for the disk instead");
    return;
  }
  checkpointer_ = std::move(checkpointer);
}

void SqliteStore::SyncSoon() {
  if (checkpointer_)
    sync_->Ask("sqlite:" + file_.string(), [checkpointer = checkpointer_.get()] { checkpointer->Run(); });
}

void SqliteStore::KeepFilesOnClose(bool keep) {
  int persistWal = keep ? 1 : 0;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
}

void SqliteStore::CheckWal(const std::string& walBefore) {
  int replayed = -1;
  int copied = -1;
  // A passive checkpoint reports how many frames SQLite took from the WAL; on a read-only
  // profile it cannot run, and nothing will write over the WAL either.
  if (sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &replayed, &copied) != SQLITE_OK ||
      replayed < 0)
    return;
  const long long written = FramesOfThisWal(walBefore);
  if (written >= 0 && replayed >= written) return;
  const std::filesystem::path kept = WithSuffix(file_, ".bad-wal");
  std::string why;
  const std::string what = written < 0 ? "is not a WAL SQLite can read"
                                       : "holds " + std::to_string(written) + " frame(s) of which SQLite replayed " +
                                             std::to_string(replayed) + " (damaged, or a write cut short)";
  if (WriteWholeFile(kept, walBefore, &why)) {
    LogLine("the WAL of " + file_.string() + " " + what + "; kept a copy as " + kept.string() +
            " and opened the store without the rest");
  } else {
    LogLine("the WAL of " + file_.string() + " " + what + "; cannot keep a copy as " + kept.string() + ": " + why);
  }
}

// The first write would fail anyway: finding out now lets the game say once, at the start,
// that nothing will be saved. The write changes nothing (it sets the version to what it is).
void SqliteStore::ProbeWrite() {
  const Answer version = Ask("PRAGMA user_version");
  const std::string sql = "PRAGMA user_version = " + (version.code == SQLITE_OK ? version.text : std::string("0"));
  int code = sqlite3_db_readonly(db_, "main") == 1 ? SQLITE_READONLY : SQLITE_OK;
  std::string why = "the file opened read-only";
  if (code == SQLITE_OK) {
    const Answer probe = Ask(sql.c_str());
    code = probe.code;
    why = probe.error;
  }
  if (code == SQLITE_OK) return;
  if (!MeansNotWritable(code)) {
    LogLine("cannot write to " + file_.string() + " now (" + why + "); values wait in memory until it can");
    return;
  }
  readOnlyReason_ = WhyNotWritable(file_, why);
  LogLine("progress cannot be saved: " + readOnlyReason_ + "; the game plays on with " + file_.string() +
          " as it is");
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
  int saturated = 0;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string keyText(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
      // A wider value reads as the nearest int. It stays on disk as it is: only the game
      // writing a different value replaces it.
      const sqlite3_int64 value = sqlite3_column_int64(select, 1);
      const sqlite3_int64 clamped = std::clamp<sqlite3_int64>(value, std::numeric_limits<int>::min(),
                                                               std::numeric_limits<int>::max());
      if (clamped != value) ++saturated;
      values_.insert_or_assign(std::move(keyText), static_cast<int>(clamped));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      values_.insert_or_assign(std::move(keyText),
                               std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
    }
  }
  if (code != SQLITE_DONE) *error = "reading the values: " + LastError();
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) return code;
  if (saturated > 0) {
    LogLine("the store " + file_.string() + " has " + std::to_string(saturated) +
            " integer value(s) wider than 32 bits; they read as the nearest 32-bit value");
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
  // A batch is all or nothing: on a profile that cannot be written (said once, when the store
  // opened) nothing of it is taken, so a purchase is refused rather than kept in memory alone.
  if (ReadOnly()) return false;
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
  SyncSoon();
  return true;
}

bool SqliteStore::Flush() {
  if (unsaved_.empty()) return true;
  if (ReadOnly()) return false;  // said once, when the store opened
  std::string why;
  if (SaveUnsaved(&why)) return true;
  LogLine("cannot save " + std::to_string(unsaved_.size()) + " value(s) to " + file_.string() + ": " + why);
  return false;
}

bool SqliteStore::SaveUnsaved(std::string* why) {
  if (unsaved_.empty()) return true;
  if (unsaved_.size() == 1) {
    if (!WriteKey(*unsaved_.begin(), why)) return false;
    unsaved_.clear();
    SyncSoon();
    return true;
  }
  bool written = Run(begin_, why);
  for (auto it = unsaved_.begin(); written && it != unsaved_.end(); ++it) written = WriteKey(*it, why);
  if (written) written = Run(commit_, why);
  if (!written) {
    // Some failures end the transaction by themselves; only an open one needs the rollback.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, nullptr);
    return false;
  }
  unsaved_.clear();
  SyncSoon();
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
  if (!IsUnsaved(key)) unsaved_.emplace(key);
  if (ReadOnly()) return false;  // said once, when the store opened
  std::string why;
  if (SaveUnsaved(&why)) return true;
  LogLine("cannot save \"" + std::string(key) + "\" to " + file_.string() + ": " + why +
          (unsaved_.size() > 1 ? " (" + std::to_string(unsaved_.size()) + " values wait)" : std::string()));
  return false;
}

bool SqliteStore::IsUnsaved(std::string_view key) const { return unsaved_.find(key) != unsaved_.end(); }

std::string SqliteStore::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

}  // namespace lr
