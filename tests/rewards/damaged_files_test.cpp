// Damaged record files and a data folder that refuses writes: the timers start as new and
// go on, the bad file is kept beside, and the log says why.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rewards/ActiveTimeReward.h"
#include "rewards/DailyReward.h"
#include "rewards/TimeReward.h"
#include "tests/rewards/timer_files.h"

namespace lr::test {
namespace {

// Plants damage in the timers' record files, or locks the folder that holds them, and checks that
// the timers still count and pay. Put and Bytes write and read raw files under the names the
// timers use, so damage is in place before a timer is built and what it left can be compared
// afterwards. Standard error is captured from before the timers under test are built until they
// have run, because the number of log lines is checked too. Bytes gives an empty string for a file
// it cannot read, so existence needs its own check.
class DamagedRewardFilesTest : public ::testing::Test, public TimerFiles {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Bytes(const std::string& name) {
    std::string error;
    return folder.ReadFile(name, &error).value_or("");
  }
};

TEST_F(DamagedRewardFilesTest, EachKindOfDamageStartsTheTimerAsNewKeepsTheFileAndSaysWhy) {
  // A good record of each type, for truncating and for putting under the wrong name.
  ActiveTimeReward(services, "active", 0, 15);
  DailyReward(services, "daily", 6);
  TimeReward(services, "time", 0, 0, 10);
  // Building each timer was enough to write its record; the copies are taken now because the loop
  // deletes these files.
  const std::string records[] = {Bytes("active.dat"), Bytes("daily.dat"), Bytes("time.dat")};
  const char* const names[] = {"active", "daily", "time"};

  struct Damage {
    const char* what;
    std::function<std::string(int kind)> bytes;  // empty function: a folder in the file's place
  };
  // The k + 1 step gives active the daily record, daily the time record and time the active one.
  // The random bytes carry an explicit length because the zero byte among them would otherwise end
  // the string early.
  const Damage damages[] = {
      {"an empty file", [](int) { return std::string(); }},
      {"a truncated file", [&](int k) { return records[k].substr(0, records[k].size() - 3); }},
      {"random bytes", [](int) { return std::string("\x9c\x07\xff\x00\x13garbage\xc1", 13); }},
      {"another record type", [&](int k) { return records[(k + 1) % 3]; }},
      {"a folder", nullptr},
  };
  for (const Damage& damage : damages) {
    for (int k = 0; k < 3; ++k) {
      const std::string file = std::string(names[k]) + ".dat";
      SCOPED_TRACE(std::string(damage.what) + " as " + file);
      // A .bad file left by the round before would pass the check below even if nothing was moved
      // aside.
      std::filesystem::remove_all(dir / file);
      std::filesystem::remove_all(dir / (file + ".bad"));
      if (damage.bytes) {
        Put(file, damage.bytes(k));
      } else {
        std::filesystem::create_directories(dir / file / "stuff");
      }
      const DateTime created = clock.Now();
      ::testing::internal::CaptureStderr();
      std::vector<int> paid;
      if (k == 0) {
        ActiveTimeReward timer(services, "active", 3);
        timer.AddCallBack([&](int i) { paid.push_back(i); });
        EXPECT_EQ(timer.timePass, 0);
        for (int i = 0; i < 3; ++i) timer.Tick();
      } else if (k == 1) {
        DailyReward timer(services, "daily", 6);
        timer.AddCallBack([&](int i) { paid.push_back(i); });
        EXPECT_EQ(timer.dia, 1);
        EXPECT_EQ(timer.lastTime, created);
        clock.Advance(86400);
        timer.Check();
      } else {
        TimeReward timer(services, "time", 0, 0, 10);
        timer.AddCallBack([&](int i) { paid.push_back(i); });
        EXPECT_EQ(timer.lastTime, created);
        // Ten hours are 36000 seconds and exactly that is not yet enough, so one second more makes
        // the reward due.
        clock.Advance(36001);
        timer.Check();
      }
      const std::string log = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(paid.size(), 1u) << "the timer runs as a new one";
      EXPECT_TRUE(std::filesystem::exists(dir / (file + ".bad")));
      if (damage.bytes) {
        EXPECT_EQ(Bytes(file + ".bad"), damage.bytes(k)) << "the bad bytes are kept as they were";
      }
      EXPECT_TRUE(std::filesystem::is_regular_file(dir / file)) << "a fresh record took its place";
      EXPECT_NE(log.find(file), std::string::npos) << log;
      EXPECT_NE(log.find(".bad"), std::string::npos) << log;
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "one line: " << log;
    }
  }
}

// Root writes into a folder without write permission; an immutable folder refuses even root.
class ReadOnlyFolder {
 public:
  // Removes the write permission, then tries a write; where that still succeeds and the process is
  // root, it turns to the immutable flag. That can fail too, so the test asks Refuses again.
  explicit ReadOnlyFolder(const std::filesystem::path& path) : path_(path) {
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!Refuses() && ::geteuid() == 0) SetImmutable(true);
  }
  // The flag has to go first: an immutable folder also refuses a change of permissions.
  ~ReadOnlyFolder() {
    if (immutable_) SetImmutable(false);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  // Creates a real file, since the mode bits tell nothing about root or the immutable flag. Any
  // failure to open counts as a refusal.
  bool Refuses() const {
    const std::filesystem::path probe = path_ / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

 private:
  void SetImmutable(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    // The present flags are read first so that the others survive, and immutable_ changes only
    // when the call succeeded, so the destructor clears only what was set here.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
    }
    ::close(fd);
  }
  std::filesystem::path path_;
  bool immutable_ = false;
};

TEST_F(DamagedRewardFilesTest, AFolderThatRefusesWritesLeavesTheTimersRunningInMemoryWithOneLogLineEach) {
  DailyReward(services, "daily", 6);  // an older streak, readable
  // Locked only after the streak's record is written, so the later daily timer has a good file to
  // read but cannot save over it.
  const ReadOnlyFolder readOnly(dir.Path());
  if (!readOnly.Refuses()) GTEST_SKIP() << "this file system lets the test write into any folder";

  ::testing::internal::CaptureStderr();
  std::vector<int> paid;
  ActiveTimeReward active(services, "active", 5);
  active.AddCallBack([&](int i) { paid.push_back(i); });
  // Twelve ticks at a period of five pay at 5 and 10 and leave timePass at 2. The day added below
  // pays day 1, noted as 101, and moves dia to 2.
  for (int i = 0; i < 12; ++i) active.Tick();
  DailyReward daily(services, "daily", 6);
  daily.AddCallBack([&](int i) { paid.push_back(100 + i); });
  clock.Advance(86400);
  daily.Check();
  const std::string log = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(paid, (std::vector<int>{0, 0, 101}));
  EXPECT_EQ(active.timePass, 2);
  EXPECT_EQ(daily.dia, 2);
  EXPECT_FALSE(folder.Exists("active.dat"));
  EXPECT_NE(log.find("active.dat is not saved"), std::string::npos) << log;
  EXPECT_NE(log.find("daily.dat is not saved"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << "one line each, not one a second: " << log;
}

}  // namespace
}  // namespace lr::test
