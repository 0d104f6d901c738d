// The key-value store on real files that misbehave: another user's profile, a disk that
// refuses writes, files that are not damaged but cannot be opened, a damaged WAL, values
// wider than the game's integers, and a second copy of the game.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/store/sqlite_store.h"
#include "tests/store/store_files.h"
#include "tests/store/temp_dir.h"

namespace lr {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Puts real profile files into bad states and checks what SqliteStore::Open, and the store it
// returns, make of them. Most tests write a profile through MakeStore, close it, spoil the file,
// its neighbours or the process's file size limit, then open again and compare values, error text
// or captured stderr. RunSql and Sql reach the file through SQLite itself, so a test can plant or
// read rows without the store. AsAnotherUser runs a check in a forked child and brings back its
// text. A profile takes one open store at a time, so stores are closed by inner braces or reset()
// before the next opens.
constexpr uid_t kNobody = 65534;

// Runs body in a child process as another user when the tests run as root (as this user
// otherwise, where file modes alone make a profile read-only). body's text is the failure,
// empty when all went well.
std::string AsAnotherUser(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(pipeFds[0]);
    std::string failure;
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) failure = "cannot become nobody";
    if (failure.empty()) failure = body();
    // A gtest failure recorded in the child would be lost with it, so the text goes through the
    // pipe. _exit then ends the child without running the exit handlers or flushing the stdio
    // buffers it copied from the parent.
    [[maybe_unused]] const ssize_t sent = ::write(pipeFds[1], failure.data(), failure.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string failure;
  char chunk[256];
  // The loop ends when no write end is open, which is why the parent closed its own copy first.
  // Reading comes before waitpid, so a child with a long text cannot block on a full pipe while
  // the parent waits for it.
  for (ssize_t n; (n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;) failure.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that crashed in body may have sent nothing, and an empty text would pass for success.
  if (!WIFEXITED(status)) return "the child did not finish: " + failure;
  return failure;
}

// A failed open is recorded here without ending the test, and null is returned, so callers assert
// the pointer before using it.
std::unique_ptr<SqliteStore> MakeStore(const std::filesystem::path& file) {
  std::string error;
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error);
  EXPECT_TRUE(store) << error;
  return store;
}

// Runs SQL on the file with SQLite itself; with keepWal the WAL stays as a crash leaves it.
void RunSql(const std::filesystem::path& file, const char* sql, bool keepWal = false) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  if (keepWal) {
    int persist = 1;
    // Closing the last connection normally copies the WAL into the database and deletes it. These
    // settings turn that checkpoint off and ask for the WAL file to stay, so the newest commits
    // remain in the WAL alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  }
  sqlite3_close(db);
}

// Gives the first column of the first row as text, or an empty string when the file does not open,
// the SQL does not compile or no row comes back.
std::string Sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
  }
  // SQLite usually hands out a handle even when the open fails, so the close runs on both paths.
  // The statement is finalized before it, because sqlite3_close refuses a connection that still
  // has one.
  sqlite3_close(db);
  return text;
}

// Only root can give files away. For any other user this does nothing, and the file modes set by
// the cases have to keep the writer out.
void Own(const std::filesystem::path& path, uid_t user) {
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), user, user), 0) << path;
  }
}

TEST(SqliteStoreFaults, AProfileThisUserCannotWriteIsReadAndNothingIsLostOrMovedAside) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& folder, const std::filesystem::path& file)> make;
    const char* blamed;  // the file the reason names
  };
  const Case cases[] = {
      {"the file and folder are another user's (or read-only)",
       [&](const std::filesystem::path& folder, const std::filesystem::path& file) {
         // Run as root, the files already belong to root and the child is kNobody, so ownership is
         // enough. Otherwise the child is the same user and only the modes can refuse it.
         if (!root) {
           ::chmod(file.c_str(), 0444);
           ::chmod(folder.c_str(), 0555);
         }
       },
       "profile.sqlite is not writable"},
      {"the file is read-only",
       [](const std::filesystem::path& folder, const std::filesystem::path& file) {
         // The folder, the file and its lock go to the child's user, so the 0444 mode is the one
         // obstacle left.
         Own(folder, kNobody);
         Own(file, kNobody);
         Own(test::WithSuffix(file, ".lock"), kNobody);
         ::chmod(file.c_str(), 0444);
       },
       "profile.sqlite is not writable"},
      {"its WAL and shared memory are another user's (or read-only)",
       [&](const std::filesystem::path& folder, const std::filesystem::path& file) {
         Own(folder, kNobody);
         Own(file, kNobody);
         Own(test::WithSuffix(file, ".lock"), kNobody);
         for (const char* suffix : {"-wal", "-shm"}) {
           // Created by the parent after the ownership changes, so as root these two stay root's
           // while the profile itself is the child's. That makes the WAL the file to blame.
           WriteBytes(test::WithSuffix(file, suffix), "");
           ::chmod(test::WithSuffix(file, suffix).c_str(), root ? 0644 : 0444);
         }
       },
       "profile.sqlite-wal is not writable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // mkdtemp makes the folder with mode 0700, which would stop the other user from even reaching
    // the profile.
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::filesystem::path folder = dir / "data";
    const std::filesystem::path file = folder / "profile.sqlite";
    {
      // The "data" folder does not exist yet: opening the store creates it. The closing brace
      // shuts the store before the file is spoiled.
      auto store = MakeStore(file);
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->SetInt("coin", 77));
      ASSERT_TRUE(store->SetString("nowcharacter", "nvgau"));
    }
    c.make(folder, file);
    const std::string before = ReadBytes(file);

    // The capture starts before the fork, so the child inherits the redirected stderr and its
    // messages land in this log.
    testing::internal::CaptureStderr();
    const std::string failure = AsAnotherUser([&]() -> std::string {
      std::string error;
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error);
      if (!store) return "did not open: " + error;
      if (!store->ReadOnly()) return "not read-only";
      if (store->ReadOnlyReason().find(c.blamed) == std::string::npos) return "reason: " + store->ReadOnlyReason();
      if (store->GetInt("coin") != 77 || store->GetString("nowcharacter") != "nvgau") return "values not read";
      if (store->SetInt("coin", 90)) return "a write reported saved";
      // Memory and disk part here: the child goes on with 90, while the file keeps the 77 that the
      // last open below reads.
      if (store->GetInt("coin") != 90) return "the game's own value was dropped";
      if (store->Flush()) return "a flush reported saved";
      return "";
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failure, "");
    EXPECT_NE(log.find("progress cannot be saved: "), std::string::npos) << log;
    // The second search starts one character past the first hit, so finding nothing means the
    // message appeared once, although both SetInt and Flush failed.
    EXPECT_EQ(log.find("progress cannot be saved", log.find("progress cannot be saved") + 1), std::string::npos)
        << "said once: " << log;
    // Written as the child's store closes when the body returns. The count is 1 because "coin" is
    // the one key it tried to change.
    EXPECT_NE(log.find("closing with 1 value(s) not saved"), std::string::npos) << log;

    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(ReadBytes(file) == before);
    EXPECT_FALSE(std::filesystem::exists(test::WithSuffix(file, ".bad")));
    ::chmod(file.c_str(), 0644);
    // With the modes restored, the leftovers are removed so that the last open depends on the
    // profile file alone. In the third case they are the empty files planted above.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(test::WithSuffix(file, suffix));
    auto store = MakeStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), 77);
  }
}

// A refused value is not left to the next failure: the next write, a flush or the close
// takes it to disk with whatever else waits.
TEST(SqliteStoreFaults, RefusedValuesGoToDiskWithTheNextWriteOrAtClose) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.sqlite";
  // 1 MiB, four times the 256 KiB limit used below, so this value cannot fit in a file while the
  // limit holds.
  const std::string big(1 << 20, 'v');
  {
    auto store = MakeStore(file);
    ASSERT_TRUE(store);
    {
      test::FileSizeLimit limit(256 * 1024);
      EXPECT_FALSE(store->SetString("big", big));
      EXPECT_FALSE(store->SetInt("coin", 12));  // waits behind the big one
    }
    EXPECT_TRUE(store->SetInt("key", 1));  // the disk takes writes again: all three go
  }
  {
    auto store = MakeStore(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->GetString("big") == big);
    EXPECT_EQ(store->GetInt("coin"), 12);
    EXPECT_EQ(store->GetInt("key"), 1);
    {
      // The limit ends with the inner block and the store with the outer one, so the close can
      // write what was refused.
      test::FileSizeLimit limit(256 * 1024);
      EXPECT_FALSE(store->SetString("big2", big));
    }
    // Lifted before the close, which saves it.
  }
  {
    auto store = MakeStore(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->GetString("big2") == big);
    test::FileSizeLimit limit(256 * 1024);
    EXPECT_FALSE(store->SetString("big3", big));
    testing::internal::CaptureStderr();
    // Closed while the limit still holds, so the last attempt fails too and the log has to name
    // the lost key.
    store.reset();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("closing with 1 value(s) not saved"), std::string::npos) << log;
    EXPECT_NE(log.find("\"big3\""), std::string::npos) << log;
  }
}

// Not damage: the file stays as it is, and the error says why.
TEST(SqliteStoreFaults, FailuresThatAreNotDamageLeaveTheFileAndSayWhy) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;  // the profile to open
    const char* says;
    bool asAnotherUser;
  };
  const auto storeAt = [](const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    auto store = MakeStore(file);
    if (store) store->SetInt("coin", 5);
  };
  const Case cases[] = {
      {"no permission to read",
       [&](const std::filesystem::path& folder) {
         const std::filesystem::path file = folder / "profile.sqlite";
         storeAt(file);
         ::chmod(folder.c_str(), 0777);
         ::chmod(file.c_str(), 0600);
         if (::geteuid() != 0) ::chmod(file.c_str(), 0200);
         return file;
       },
       "cannot read", true},
      {"a path too long for SQLite",
       [&](const std::filesystem::path& folder) {
         std::filesystem::path deep = folder;
         // Four names of 150 characters add 604 with their separators, more than the 512 SQLite
         // allows by default on Unix, while each name stays under the usual 255 limit of file
         // systems.
         for (int i = 0; i < 4; ++i) deep /= std::string(150, static_cast<char>('a' + i));
         const std::filesystem::path file = deep / "profile.sqlite";
         // The store is made under a short path and copied, since SQLite could not create it at
         // the deep one.
         storeAt(folder / "short.sqlite");
         std::filesystem::create_directories(deep);
         std::filesystem::copy_file(folder / "short.sqlite", file);
         return file;
       },
       "too long", false},
      {"a WAL that is a folder",
       [&](const std::filesystem::path& folder) {
         const std::filesystem::path file = folder / "profile.sqlite";
         storeAt(file);
         std::filesystem::create_directory(test::WithSuffix(file, "-wal"));
         return file;
       },
       "profile.sqlite-wal is not a plain file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::filesystem::path file = c.make(dir / "data");
    const std::string before = ReadBytes(file);
    ASSERT_FALSE(before.empty());
    // Returns its verdict as text rather than using EXPECT, so the same check works here and in
    // the forked child.
    const auto open = [&]() -> std::string {
      std::string error;
      if (SqliteStore::Open(file, &error)) return "opened";
      if (error.find(c.says) == std::string::npos) return "error: " + error;
      return "";
    };
    EXPECT_EQ(c.asAnotherUser ? AsAnotherUser(open) : open(), "");
    EXPECT_TRUE(ReadBytes(file) == before);
    EXPECT_FALSE(std::filesystem::exists(test::WithSuffix(file, ".bad")));
  }
}

// A WAL is the newest saves: one SQLite does not replay in full is kept, and said.
TEST(SqliteStoreFaults, AWalSqliteDoesNotReplayIsKeptAsBadWal) {
  struct Case {
    const char* what;
    std::function<void(std::string& wal)> damage;  // null: the WAL as written
    int coin;                                      // what the store reads after
  };
  // The file holds 1 and the WAL holds two commits, 2 and then 3. WAL checksums decide how far
  // replay goes. A byte changed 100 from the end lies in the last frame's page, so replay stops
  // after the commit of 2. A byte changed at 20 lies in the 32-byte header, so no frame counts and
  // 1 remains, as it does for bytes without a WAL header.
  const Case cases[] = {
      {"a WAL replayed in full", nullptr, 3},
      {"the last save's page damaged", [](std::string& wal) { wal[wal.size() - 100] ^= 0x5a; }, 2},
      {"a WAL header damaged", [](std::string& wal) { wal[20] ^= 0x5a; }, 1},
      {"bytes that are no WAL", [](std::string& wal) { wal.assign(5000, 'w'); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::filesystem::path file = dir / "profile.sqlite";
    {
      auto store = MakeStore(file);
      ASSERT_TRUE(store);
      ASSERT_TRUE(store->SetInt("coin", 1));
    }  // in the file itself
    // Outside a transaction each UPDATE commits by itself, which gives the WAL two separate saves.
    RunSql(file, "UPDATE kv SET value = 2 WHERE key = 'coin'; UPDATE kv SET value = 3 WHERE key = 'coin'", true);
    const std::filesystem::path walFile = test::WithSuffix(file, "-wal");
    std::string wal = ReadBytes(walFile);
    // A WAL header is 32 bytes, so a longer file shows that frames were really left behind.
    ASSERT_GT(wal.size(), 32u);
    if (c.damage) c.damage(wal);
    WriteBytes(walFile, wal);

    testing::internal::CaptureStderr();
    auto store = MakeStore(file);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), c.coin);
    const std::filesystem::path kept = test::WithSuffix(file, ".bad-wal");
    // The control case: a healthy WAL must cause neither a copy nor a message.
    if (!c.damage) {
      EXPECT_FALSE(std::filesystem::exists(kept));
      EXPECT_EQ(log.find("WAL"), std::string::npos) << log;
    } else {
      EXPECT_TRUE(ReadBytes(kept) == wal);
      EXPECT_NE(log.find("kept a copy as " + kept.string()), std::string::npos) << log;
    }
    EXPECT_TRUE(store->SetInt("coin", 4));
  }
}

TEST(SqliteStoreFaults, AnEmptyProfileStartsFreshAndSaysSo) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.sqlite";
  // SQLite accepts a zero-byte file as a new database, so the open succeeds and only the log can
  // tell that a profile was emptied.
  WriteBytes(file, "");
  testing::internal::CaptureStderr();
  auto store = MakeStore(file);
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(store);
  EXPECT_NE(log.find("is empty (0 bytes)"), std::string::npos) << log;
  EXPECT_TRUE(store->SetInt("coin", 1));
}

// Read as the nearest int, and left on disk unless the game writes another value.
TEST(SqliteStoreFaults, WideIntegersReadSaturatedAndAreNotOverwritten) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.sqlite";
  // The returned store is destroyed at the end of this statement, leaving a closed file with the
  // kv table ready for the INSERT.
  MakeStore(file);
  // An int ends at 2147483647, so all three values lie outside its range, one of them on the
  // negative side.
  RunSql(file, "INSERT INTO kv VALUES ('coin', 5000000000), ('debt', -5000000000), ('key', 9000000000)");
  {
    auto store = MakeStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), INT_MAX);
    EXPECT_EQ(store->GetInt("debt"), INT_MIN);
    EXPECT_TRUE(store->HasKey("coin"));  // so first-launch values leave it alone
    EXPECT_TRUE(store->SetInt("coin", INT_MAX));  // a saturated sum: nothing new to write
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->SetInt("key", 3));  // a value the game chose replaces it
  }
  // Read by SQLite after the store has closed, since GetInt would show the saturated number and
  // hide what is on disk.
  EXPECT_EQ(Sql(file, "SELECT value FROM kv WHERE key = 'coin'"), "5000000000");
  EXPECT_EQ(Sql(file, "SELECT value FROM kv WHERE key = 'debt'"), "-5000000000");
  EXPECT_EQ(Sql(file, "SELECT value FROM kv WHERE key = 'key'"), "3");
}

TEST(SqliteStoreFaults, ASecondStoreOnTheSameProfileIsRefusedWhileTheFirstIsOpen) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.sqlite";
  auto first = MakeStore(file);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->SetInt("coin", 10));
  std::string error;
  EXPECT_FALSE(SqliteStore::Open(file, &error));
  // The message names the folder, not the profile file.
  EXPECT_NE(error.find("already running with the data folder " + dir.Path().string()), std::string::npos) << error;
  // The refused open must not disturb the first store, whose 11 is what the second one finds after
  // the reset.
  EXPECT_TRUE(first->SetInt("coin", 11));
  first.reset();
  auto second = MakeStore(file);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetInt("coin"), 11);
}

}  // namespace
}  // namespace lr
