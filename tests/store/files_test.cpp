// Files in the data folder: plain names only, atomic replacement, moving aside.

#include "platform/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/store/temp_dir.h"

namespace lr {
namespace {

// Runs DataFolder on real temporary folders, and DefaultDataFolder under changed environment
// variables. Calls that take a name refuse anything but a plain file name, and reading and writing
// also explain the refusal in the error string. A write replaces the file whole, while MoveAside
// renames it with ".bad" added. The environment belongs to the whole process, so the tests that
// change it do so through ScopedEnv, which puts it back at the end of the scope.
TEST(DataFolder, RefusesAnyNameThatIsNotAPlainFileName) {
  test::TempDir dir;
  DataFolder folder(dir.Path());
  // The length 3 keeps the NUL inside the last name; without it the string would end at "a", which
  // is a plain name.
  const std::string names[] = {"", "../x", "..", ".", "/etc/passwd", "a/b", "a\\b", "x..y", std::string("a\0b", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    EXPECT_FALSE(folder.PathOf(name));
    std::string error;
    EXPECT_FALSE(folder.ReadFile(name, &error));
    EXPECT_FALSE(error.empty());
    // Cleared so that the message left by the read can't pass for one from the write.
    error.clear();
    EXPECT_FALSE(folder.WriteFileAtomic(name, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(folder.Exists(name));
    EXPECT_FALSE(folder.Remove(name));
    EXPECT_FALSE(folder.MoveAside(name));
  }
  EXPECT_EQ(folder.PathOf("daily.dat"), dir / "daily.dat");
  // Nothing was written anywhere, inside the folder or beside it.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(DataFolder, CreatesItsRootAndReplacesFilesWhole) {
  test::TempDir dir;
  DataFolder folder(dir / "nested" / "lanerush");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "nested" / "lanerush"));

  std::string error;
  EXPECT_FALSE(folder.ReadFile("time.dat", &error));
  EXPECT_NE(error.find("time.dat"), std::string::npos) << error;

  ASSERT_TRUE(folder.WriteFileAtomic("time.dat", std::string(1000, 'a'), &error)) << error;
  // Shorter than the first write: if the old bytes were merely overwritten, 997 of them would
  // remain. The NUL shows that the content goes by its length.
  ASSERT_TRUE(folder.WriteFileAtomic("time.dat", std::string("b\0c", 3), &error)) << error;
  EXPECT_EQ(folder.ReadFile("time.dat", &error), std::string("b\0c", 3));
  ASSERT_TRUE(folder.WriteFileAtomic("empty.dat", "", &error)) << error;
  // An empty file reads as an empty string, which is distinct from the empty optional of a failed
  // read.
  EXPECT_EQ(folder.ReadFile("empty.dat", &error), "");
  // No temp file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Root())) ++files;
  EXPECT_EQ(files, 2);
}

TEST(DataFolder, MovesAsideOverAnOlderBadFileAndRemoves) {
  test::TempDir dir;
  DataFolder folder(dir.Path());
  std::string error;
  ASSERT_TRUE(folder.WriteFileAtomic("daily.dat", "first", &error));
  ASSERT_TRUE(folder.MoveAside("daily.dat"));
  ASSERT_TRUE(folder.WriteFileAtomic("daily.dat", "second", &error));
  // The first daily.dat.bad is still there, and this move replaces it, so only the newest bad file
  // is kept.
  ASSERT_TRUE(folder.MoveAside("daily.dat"));
  EXPECT_FALSE(folder.Exists("daily.dat"));
  EXPECT_EQ(folder.ReadFile("daily.dat.bad", &error), "second");
  EXPECT_FALSE(folder.MoveAside("daily.dat"));  // nothing to move

  EXPECT_TRUE(folder.Remove("daily.dat.bad"));
  EXPECT_FALSE(folder.Exists("daily.dat.bad"));
  EXPECT_TRUE(folder.Remove("daily.dat.bad"));  // already gone counts as removed
}

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned. A
  // null value means the variable is to be unset.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  // Empty when the variable was not set, which the destructor must tell apart from one set to "".
  std::optional<std::string> old_;
};

TEST(DataFolder, DefaultsToTheXdgDataHomeThenTheHomeFolder) {
  {
    ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/xdg/data/lanerush"));
  }
  // The cast gives the braced list a single element type; a bare nullptr beside string literals
  // would not compile.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    ScopedEnv data("XDG_DATA_HOME", unusable);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/home/player/.local/share/lanerush"));
  }
}

TEST(DataFolder, WithNeitherVariableItIsInTheCurrentFolderAndTheLogSaysWhere) {
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  const std::filesystem::path here = std::filesystem::current_path() / "lanerush";
  testing::internal::CaptureStderr();
  EXPECT_EQ(DefaultDataFolder(), here);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("the data folder is " + here.string()), std::string::npos) << log;
}

}  // namespace
}  // namespace lr
