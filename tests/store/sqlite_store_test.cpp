// The key-value store on a real SQLite file in a temp folder, its syncs on a worker thread
// (as in the game) and inline (as with no threads).

#include "engine/store/sqlite_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/store/store_files.h"
#include "tests/store/temp_dir.h"

namespace lr {
namespace {

// Checks the store's everyday behaviour on a real SQLite file, each test running once with syncs
// on a worker and once inline. The fixture gives every test its own folder and DiskSync, and
// OpenStore passes that sync to the stores it opens. Tests hold their stores as locals, which are
// gone before the fixture's members are destroyed. Where lasting storage matters, a test closes
// its store by a brace or reset() and opens the file again, so the values it checks come from
// disk.
class SqliteStoreTest : public ::testing::TestWithParam<SyncPlace> {
 protected:
  std::unique_ptr<SqliteStore> OpenStore() {
    std::string error;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file_, &error, sync_.get());
    EXPECT_TRUE(store) << error;
    return store;
  }

  std::unique_ptr<DiskSync> sync_ = MakeDiskSync(GetParam());  // outlives the stores
  test::TempDir dir_;
  // Built from dir_, so it has to be declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_ / "profile.db";
};

TEST_P(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  // Pasted into a statement as it stands, this key would end the quoted text and drop the table.
  // Reading it back unchanged shows that keys are treated as data.
  const std::string trickyKey = "x'); DROP TABLE kv; --";
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetInt("coin", 1250));
    EXPECT_TRUE(store->SetInt("min", INT_MIN));
    EXPECT_TRUE(store->SetInt("max", INT_MAX));
    EXPECT_TRUE(store->SetString("nowcharacter", "nvgirl"));
    EXPECT_TRUE(store->SetString("empty", ""));
    EXPECT_TRUE(store->SetString("arabic", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"));
    EXPECT_TRUE(store->SetString(trickyKey, "it's \"quoted\""));
    // The same key goes from a number to text, so the later write has to replace the type along
    // with the value.
    EXPECT_TRUE(store->SetInt("replaced", 5));
    EXPECT_TRUE(store->SetString("replaced", "now text"));
    EXPECT_TRUE(store->SetInt("coin", 1300));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("coin"), 1300);
  EXPECT_EQ(store->GetInt("min"), INT_MIN);
  EXPECT_EQ(store->GetInt("max"), INT_MAX);
  EXPECT_EQ(store->GetString("nowcharacter"), "nvgirl");
  EXPECT_TRUE(store->HasKey("empty"));
  // An empty string is a stored value, so the fallback must not take its place.
  EXPECT_EQ(store->GetString("empty", "fallback"), "");
  EXPECT_EQ(store->GetString("arabic"), "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a");
  EXPECT_EQ(store->GetString(trickyKey), "it's \"quoted\"");
  EXPECT_EQ(store->Get("replaced"), std::optional<StoreValue>(std::string("now text")));
  EXPECT_EQ(store->Get("coin"), std::optional<StoreValue>(1300));
}

TEST_P(SqliteStoreTest, MissingKeysReadAsZeroEmptyOrTheFallback) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("hd"));
  EXPECT_EQ(store->GetInt("hd"), 0);
  EXPECT_EQ(store->GetInt("hd", 7), 7);
  EXPECT_EQ(store->GetString("selectedvan"), "");
  EXPECT_EQ(store->GetString("selectedvan", "vanchinh"), "vanchinh");
  EXPECT_EQ(store->Get("hd"), std::nullopt);
}

// Nothing is converted: 40 does not read as "40". The typed getters give their fallback just as
// for a missing key, while HasKey looks at the key alone.
TEST_P(SqliteStoreTest, AValueOfTheOtherTypeReadsAsMissing) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("coin", 40));
  ASSERT_TRUE(store->SetString("nowcharacter", "nvgau"));
  EXPECT_EQ(store->GetString("coin"), "");
  EXPECT_EQ(store->GetString("coin", "none"), "none");
  EXPECT_EQ(store->GetInt("nowcharacter"), 0);
  EXPECT_EQ(store->GetInt("nowcharacter", -1), -1);
  EXPECT_TRUE(store->HasKey("coin"));  // the key is there, only its type differs
}

TEST_P(SqliteStoreTest, DeletedKeysStayDeletedAfterReopen) {
  {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetInt("hd", 1));
    ASSERT_TRUE(store->SetString("nowcharacter", "nvgirl"));
    EXPECT_TRUE(store->DeleteKey("hd"));
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(store->DeleteKey("never-set"));
    EXPECT_FALSE(store->HasKey("hd"));
  }
  auto store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("hd"));
  EXPECT_EQ(store->GetString("nowcharacter"), "nvgirl");
}

// The child writes, tells the parent, and is killed at once: no close, no checkpoint.
TEST_P(SqliteStoreTest, AWriterKilledRightAfterSetKeepsTheValue) {
  // Every round uses the same file with new values, 1007 in the first and 2007 in the second, so
  // what an earlier round left cannot pass for this one's write.
  for (int round = 1; round <= 5; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The parent's worker thread is not in the child: it makes its own.
      const std::unique_ptr<DiskSync> sync = MakeDiskSync(GetParam());
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(file_, nullptr, sync.get());
      const bool written = store && store->SetInt("coin", round * 1000 + 7) &&
                           store->SetString("nowcharacter", "round " + std::to_string(round));
      const char report = written ? 'w' : 'f';
      // Sent only after both sets have returned, so the kill tests what their success promised.
      [[maybe_unused]] const ssize_t sent = ::write(ready[1], &report, 1);
      // Waiting here keeps the store's destructor from running before the kill.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char report = 0;
    // The parent has closed its own write end, so if the child dies early this returns 0 instead
    // of waiting forever. The asserts come after the kill and waitpid, so a failed round leaves no
    // child behind.
    const ssize_t got = ::read(ready[0], &report, 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_EQ(got, 1);
    ASSERT_EQ(report, 'w') << "the child could not write in round " << round;
    ASSERT_TRUE(WIFSIGNALED(status));

    // Opening also shows that a killed writer does not keep the profile locked. This store closes
    // at the end of the round, before the next child needs the file.
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coin"), round * 1000 + 7) << "round " << round;
    EXPECT_EQ(store->GetString("nowcharacter"), "round " + std::to_string(round));
  }
}

TEST_P(SqliteStoreTest, AWriteTheDiskRefusesStaysInMemoryUntilFlushSucceeds) {
  auto store = OpenStore();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("coin", 10));
  const std::string big(1 << 20, 'v');
  {
    // The limit belongs to the whole process, so it refuses the write whichever thread makes it.
    // The value is 1 MiB against 256 KiB.
    test::FileSizeLimit limit(256 * 1024);
    EXPECT_FALSE(store->SetString("big", big));
    EXPECT_TRUE(store->GetString("big") == big);  // the game goes on with the new value
    EXPECT_FALSE(store->Flush());
    // The destructor lifts the limit again at the brace, which only sets the same saved values
    // once more.
    limit.Lift();
    EXPECT_TRUE(store->Flush());
  }
  EXPECT_TRUE(store->Flush());  // nothing left to write
  // Assigning directly would open the new store before the old one was destroyed, and a profile in
  // use is refused.
  store.reset();
  store = OpenStore();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->GetString("big") == big);
  EXPECT_EQ(store->GetInt("coin"), 10);
}

// A store file that does not read: kept beside as .bad, byte for byte, and a fresh store starts.
TEST_P(SqliteStoreTest, AnUnreadableFileIsKeptAsBadAndAFreshStoreOpens) {
  const auto makeGarbage = [](const std::filesystem::path& file) {
    std::string bytes;
    // A fixed pattern starting 7, 138, 18, so the file never begins with SQLite's header text and
    // is the same on every run.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 251));
    test::WriteBytes(file, bytes);
  };
  const auto makeDamagedStore = [this](const std::filesystem::path& file) {
    {
      std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, nullptr, sync_.get());
      ASSERT_TRUE(store);
      // 400 values of 100 bytes come to at least 40000 bytes, enough to spread over several pages.
      for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a'));
    }
    std::string bytes = test::ReadBytes(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites bytes 8192 to 12287, the third page at SQLite's default size of 4096. The first
    // page keeps its header, so the file still looks like a database and the damage lies further
    // in.
    for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = 'Z';
    test::WriteBytes(file, bytes);
  };
  const auto makeForeignDatabase = [](const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A healthy database whose kv table has the right name but other columns, so it can be refused
    // only for its shape.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (name, amount); INSERT INTO kv VALUES ('a', 1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  };
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    std::string wal;  // left beside the file, as after a crash
  };
  const Case cases[] = {
      {"garbage bytes", makeGarbage, ""},
      {"garbage bytes and a WAL", makeGarbage, std::string(100, 'w')},
      {"a store with a damaged page", makeDamagedStore, ""},
      {"a database of another shape", makeForeignDatabase, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::filesystem::path file = dir / "profile.db";
    c.make(file);
    if (!c.wal.empty()) test::WriteBytes(dir / "profile.db-wal", c.wal);
    const std::string before = test::ReadBytes(file);

    std::string error;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error, sync_.get());
    ASSERT_TRUE(store) << error;
    // The damaged store did hold "key1", so its absence shows a fresh start rather than a partial
    // rescue.
    EXPECT_FALSE(store->HasKey("key1"));
    const std::string kept = test::ReadBytes(dir / "profile.db.bad");
    // Compared inside EXPECT_TRUE so that a mismatch prints two sizes instead of both files'
    // bytes.
    EXPECT_TRUE(kept == before) << "kept " << kept.size() << " bytes of " << before.size() << ", not the same";
    if (!c.wal.empty()) {
      EXPECT_EQ(test::ReadBytes(dir / "profile.db.bad-wal"), c.wal);
    }
    EXPECT_TRUE(store->SetInt("coin", 3));
    // The fresh store is closed and reopened to show that it saves to the original path and is not
    // taken for a bad file in its turn.
    store.reset();
    store = SqliteStore::Open(file, &error, sync_.get());
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("coin"), 3);
  }
}

TEST_P(SqliteStoreTest, OpenFailsWithAnErrorWhenNoStoreCanBeMade) {
  // A plain file stands where the parent folder should be, so no folder, and thus no store, can be
  // made there.
  test::WriteBytes(dir_ / "not-a-folder", "x");
  std::string error;
  EXPECT_FALSE(SqliteStore::Open(dir_ / "not-a-folder" / "profile.db", &error, sync_.get()));
  EXPECT_FALSE(error.empty());
}

// The lambda gives the two runs readable endings, Worker and Inline, in place of index numbers.
INSTANTIATE_TEST_SUITE_P(SyncPlaces, SqliteStoreTest, ::testing::Values(SyncPlace::Worker, SyncPlace::Inline),
                         [](const auto& info) { return info.param == SyncPlace::Worker ? "Worker" : "Inline"; });

}  // namespace
}  // namespace lr
