// The disk syncs off the game's thread: the worker itself, and the profile store and the data
// folder handing their syncs to it. The files are real; "the file alone" is the database
// copied without its WAL, which is what a power cut before the next sync would leave.

#include "platform/disk_sync.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/store/sqlite_store.h"
#include "platform/files.h"
#include "tests/store/store_files.h"
#include "tests/store/temp_dir.h"

namespace lr {
namespace {

using namespace std::chrono_literals;

// Holds every job until the test runs them: what the store leaves to its sync, seen between
// the write and the sync.
class HeldSync final : public DiskSync {
 public:
  void Ask(const std::string& key, Job job) override {
    for (auto& [k, waiting] : jobs_)
      if (k == key) {
        waiting = std::move(job);
        return;
      }
    jobs_.emplace_back(key, std::move(job));
  }
  void Drain() override { RunAll(); }
  void RunAll() {
    std::vector<std::pair<std::string, Job>> jobs = std::move(jobs_);
    jobs_.clear();
    for (auto& [key, job] : jobs) job();
  }
  std::size_t waiting() const { return jobs_.size(); }

 private:
  std::vector<std::pair<std::string, Job>> jobs_;
};

// A value as the database file alone holds it, without the WAL beside it; empty when the file
// does not have it (or no table yet).
std::optional<std::string> InFileAlone(const std::filesystem::path& file, const char* key) {
  test::TempDir copy;
  const std::filesystem::path alone = copy / "alone.db";
  test::WriteBytes(alone, test::ReadBytes(file));
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(alone.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

std::uintmax_t WalBytes(const std::filesystem::path& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(test::WithSuffix(file, "-wal"), ec);
  return ec ? 0 : size;
}

TEST(DiskSync, TheWorkerRunsJobsOffTheCallersThreadOnceAKeyAndAllOfThemBeforeItStops) {
  const std::thread::id caller = std::this_thread::get_id();
  std::promise<std::thread::id> ranOn;
  std::future<std::thread::id> ran = ranOn.get_future();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::string> order;  // written by the worker only, read after it is drained
  {
    const std::unique_ptr<DiskSync> sync = MakeDiskSync(SyncPlace::Worker);
    // The first job holds the worker, so the next ones all wait together.
    sync->Ask("hold", [&] {
      ranOn.set_value(std::this_thread::get_id());
      released.wait();
    });
    ASSERT_EQ(ran.wait_for(30s), std::future_status::ready) << "the worker never ran the job";
    EXPECT_NE(ran.get(), caller);
    sync->Ask("file", [&] { order.push_back("file, first ask"); });
    sync->Ask("profile", [&] { order.push_back("profile"); });
    sync->Ask("file", [&] { order.push_back("file, second ask"); });
    release.set_value();
    sync->Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"file, second ask", "profile"}));

    sync->Ask("at the end", [&] { order.push_back("at the end"); });
  }  // destroyed with a job still waiting
  EXPECT_EQ(order.back(), "at the end");
}

TEST(DiskSync, InlineRunsEachJobBeforeAskReturns) {
  const std::unique_ptr<DiskSync> sync = MakeDiskSync(SyncPlace::Inline);
  std::thread::id ranOn;
  sync->Ask("file", [&] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// The game's writes reach the WAL at once and the file only through the sync: no write waits
// for the disk, and what the sync has done a power cut no longer takes.
TEST(StoreSync, WritesReachTheFileOnlyThroughTheSync) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.db";
  HeldSync sync;
  std::string error;
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error, &sync);
  ASSERT_TRUE(store) << error;
  sync.RunAll();  // what the open made

  ASSERT_TRUE(store->SetInt("coin", 120));
  ASSERT_TRUE(store->SetAll({{"coin", 20}, {"magnet", 2}}));  // a purchase
  EXPECT_EQ(InFileAlone(file, "coin"), std::nullopt);
  EXPECT_GT(WalBytes(file), 0u);
  EXPECT_EQ(sync.waiting(), 1u) << "one checkpoint for the writes that wait";
  sync.RunAll();
  EXPECT_EQ(InFileAlone(file, "coin"), "20");
  EXPECT_EQ(InFileAlone(file, "magnet"), "2");

  // Closing hands the last checkpoint to the sync too, and leaves no WAL behind.
  ASSERT_TRUE(store->SetString("nowcharacter", "nvgau"));
  store.reset();
  EXPECT_EQ(sync.waiting(), 0u);
  EXPECT_EQ(InFileAlone(file, "nowcharacter"), "nvgau");
  EXPECT_EQ(WalBytes(file), 0u);
}

TEST(StoreSync, TheWorkerCopiesAWriteIntoTheFileWithoutAClose) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.db";
  const std::unique_ptr<DiskSync> sync = MakeDiskSync(SyncPlace::Worker);
  std::string error;
  std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error, sync.get());
  ASSERT_TRUE(store) << error;
  ASSERT_TRUE(store->SetInt("coin", 4321));
  // Within kSyncWindow on a quiet machine; a loaded one may take longer, so the wait is long.
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  while (InFileAlone(file, "coin") != "4321" && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(20ms);
  EXPECT_EQ(InFileAlone(file, "coin"), "4321");
  EXPECT_EQ(store->GetInt("coin"), 4321);
}

TEST(StoreSync, AStoreClosedRightAfterItsWritesLeavesThemAllInTheFileAndNoWal) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "profile.db";
  const std::unique_ptr<DiskSync> sync = MakeDiskSync(SyncPlace::Worker);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    std::string error;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(file, &error, sync.get());
    ASSERT_TRUE(store) << error;
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->SetInt("key" + std::to_string(i), round * 100 + i));
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(test::WithSuffix(file, "-wal")));
    EXPECT_EQ(InFileAlone(file, "key49"), std::to_string(round * 100 + 49));
  }
}

// A record file is whole in its place when the write returns; its sync follows on the worker.
TEST(StoreSync, ARecordFileIsReplacedAtOnceAndSyncedAfter) {
  test::TempDir dir;
  HeldSync sync;
  DataFolder folder(dir.Path(), &sync);
  std::string error;
  ASSERT_TRUE(folder.WriteFileAtomic("reward.dat", "first", &error)) << error;
  ASSERT_TRUE(folder.WriteFileAtomic("reward.dat", "second", &error)) << error;
  EXPECT_EQ(folder.ReadFile("reward.dat", &error), "second");
  EXPECT_FALSE(std::filesystem::exists(dir / "reward.dat.tmp"));
  EXPECT_EQ(sync.waiting(), 1u) << "one sync for the file's two writes";
  ASSERT_TRUE(folder.MoveAside("reward.dat"));  // the file is gone when its sync runs
  sync.RunAll();
  EXPECT_EQ(folder.ReadFile("reward.dat.bad", &error), "second");
}

}  // namespace
}  // namespace lr
