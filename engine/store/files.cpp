/*
 * Reads, replaces, removes and renames files in one folder, each named by a plain file name that
 * PathOf checks first. Changes are made durable in one of two ways: without a DiskSync the fsync
 * calls run inside the method, with one they are handed over as jobs keyed by path. The jobs
 * capture copies of the paths, so they do not depend on the DataFolder. The DiskSync itself is
 * only borrowed and must outlive its use here.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "engine/store/log.h"
#include "platform/disk_sync.h"

namespace lr {
namespace {

std::string ErrnoText(int err) { return std::generic_category().message(err); }

// Returns false so that a caller can record the message and leave in one statement; error may be
// null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// A zero byte is shown as '?', as it would cut the message short wherever it is printed as a C
// string.
std::string BadName(std::string_view name) {
  std::string text = "not a plain file name: \"";
  for (const char c : name) text.push_back(c == '\0' ? '?' : c);
  return text + "\"";
}

// Keeps every path directly inside the folder. Any ".." is refused, even in "a..b", and so is a
// zero byte, at which the system calls would end the name early.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked, so the rest is offered again; an interrupted call is
    // simply repeated.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A rename is only durable once the folder that holds both names is synced.
bool SyncFolder(const std::filesystem::path& folder, std::string* error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open " + folder.string() + ": " + ErrnoText(errno));
  const bool synced = ::fsync(fd) == 0;
  // Saved at once, because close may change errno before the message is made.
  const int err = errno;
  ::close(fd);
  if (!synced) return Fail(error, "cannot sync " + folder.string() + ": " + ErrnoText(err));
  return true;
}

// Makes a file's bytes, and the folder entry that names it, last through a power cut.
void SyncFileAndFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Gone since (removed, moved aside): the folder's sync makes that last instead.
  if (fd >= 0) {
    // Only logged: the write that asked for this sync may have returned long before, so there is
    // no caller left to tell.
    if (::fsync(fd) != 0) LogLine("cannot sync " + path.string() + ": " + ErrnoText(errno));
    ::close(fd);
  }
  std::string error;
  if (!SyncFolder(folder, &error)) LogLine(error);
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root, DiskSync* sync) : root_(std::move(root)), sync_(sync) {
  std::error_code ec;
  std::filesystem::create_directories(root_, ec);
  if (ec) LogLine("cannot create the data folder " + root_.string() + ": " + ec.message());
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  return root_ / std::filesystem::path(name);
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name, std::string* error) const {
  const std::optional<std::filesystem::path> path = PathOf(name);
  if (!path) {
    Fail(error, BadName(name));
    return std::nullopt;
  }
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Fail(error, "cannot open " + path->string() + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  std::string bytes;
  struct stat info {};
  // The size is just a hint to save reallocations. The loop reads until read returns 0, so a file
  // that has grown or reports no size is still read to its end.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error, "cannot read " + path->string() + ": " + ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

// Writes a temporary file beside the target and renames it over the old one, so a reader finds
// either the old bytes or the new ones in full. If a step before the rename fails, the old file is
// untouched and the temporary one is removed.
bool DataFolder::WriteFileAtomic(std::string_view name, std::string_view bytes, std::string* error) {
  const std::optional<std::filesystem::path> path = PathOf(name);
  if (!path) return Fail(error, BadName(name));
  // It has to be in the same folder: rename cannot replace a file across file systems. O_TRUNC
  // below empties one left by an interrupted run.
  std::filesystem::path temp = *path;
  temp += ".tmp";

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string() + ": " + ErrnoText(errno));
  const char* failedStep = nullptr;
  int err = 0;
  if (!WriteAll(fd, bytes)) {
    failedStep = "write";
    err = errno;
  } else if (!sync_ && ::fsync(fd) != 0) {
    failedStep = "sync";
    err = errno;
  }
  // close can report a late write error, so it counts as a step too, but it does not hide an
  // earlier failure.
  if (::close(fd) != 0 && !failedStep) {
    failedStep = "close";
    err = errno;
  }
  if (failedStep) {
    ::unlink(temp.c_str());
    return Fail(error, std::string("cannot ") + failedStep + " " + temp.string() + ": " + ErrnoText(err));
  }
  if (::rename(temp.c_str(), path->c_str()) != 0) {
    const int failure = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace " + path->string() + ": " + ErrnoText(failure));
  }
  // If this sync fails the result is false although the new file is already in place; false does
  // not mean that the old bytes are still there.
  if (!sync_) return SyncFolder(root_, error);
  // The rename has put the whole new file in place for a killed game already; the syncs wait
  // for no frame.
  sync_->Ask(path->string(), [file = *path, folder = root_] { SyncFileAndFolder(file, folder); });
  return true;
}

bool DataFolder::Exists(std::string_view name) const {
  const std::optional<std::filesystem::path> path = PathOf(name);
  struct stat info {};
  // True for whatever stat finds under the name, a folder included; a refused name counts as
  // absent.
  return path && ::stat(path->c_str(), &info) == 0;
}

bool DataFolder::Remove(std::string_view name) {
  const std::optional<std::filesystem::path> path = PathOf(name);
  if (!path) return false;
  // A file that was not there counts as removed, so calling this twice is fine.
  if (::unlink(path->c_str()) != 0) return errno == ENOENT;
  SyncFolderSoon();  // the file is gone either way; the sync only makes it last
  return true;
}

bool DataFolder::MoveAside(std::string_view name) {
  const std::optional<std::filesystem::path> path = PathOf(name);
  if (!path) return false;
  std::filesystem::path aside = *path;
  // "a.json" becomes "a.json.bad"; a file already set aside under that name is replaced by the
  // rename.
  aside += ".bad";
  if (::rename(path->c_str(), aside.c_str()) != 0) return false;
  SyncFolderSoon();
  return true;
}

void DataFolder::SyncFolderSoon() {
  if (!sync_) {
    SyncFolder(root_, nullptr);
    return;
  }
  // The key is the folder, so with a worker several removals in one batch need a single sync: a
  // waiting job with the same key is replaced.
  sync_->Ask(root_.string(), [folder = root_] {
    std::string error;
    if (!SyncFolder(folder, &error)) LogLine(error);
  });
}

std::filesystem::path DefaultDataFolder() {
  // The XDG rule: a relative XDG_DATA_HOME is ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "lanerush";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "lanerush";
  std::error_code ec;
  // Made absolute now, so that a later change of the current folder does not move the data.
  std::filesystem::path here = std::filesystem::absolute("lanerush", ec);
  if (ec) here = "lanerush";
  LogLine("neither XDG_DATA_HOME nor HOME is set: the data folder is " + here.string() +
          " (--data-dir DIR puts it elsewhere)");
  return here;
}

}  // namespace lr
