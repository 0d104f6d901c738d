#pragma once
// Files in the app's data folder: the reward timers' record files and the store's database.
//
// A name is a plain file name inside the folder: never empty, never absolute, no "/", "\",
// ".." or NUL. Any other name is refused, so outside input can never reach another path.
//
// A change is in place when its call returns (a killed game keeps it); the sync that makes it
// last through a power cut runs on the DiskSync the folder was given, or at once without one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lr {

class DiskSync;

class DataFolder {
 public:
  // Creates root (and its parents) when missing; a failure is logged and shows again as
  // an error of the first read or write. sync, when given, must outlive the folder.
  explicit DataFolder(std::filesystem::path root, DiskSync* sync = nullptr);

  const std::filesystem::path& Root() const { return root_; }

  // The full path of a file in the folder, or empty when the name is not a plain file name.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  // The whole content, or empty with *error set (error may be null).
  std::optional<std::string> ReadFile(std::string_view name, std::string* error) const;
  // Replaces the file in one step: temp file in the folder, write, rename over the old file;
  // then the file and the folder are synced. A killed game leaves either the old content or
  // the new, never a mix.
  bool WriteFileAtomic(std::string_view name, std::string_view bytes, std::string* error);

  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name);     // true when no file of that name is left
  bool MoveAside(std::string_view name);  // renames to name + ".bad", replacing an older one

 private:
  void SyncFolderSoon();  // after a name went away

  std::filesystem::path root_;
  DiskSync* sync_;
};

// $XDG_DATA_HOME/lanerush, else $HOME/.local/share/lanerush, else lanerush in the current
// folder (said in the log, with its full path).
std::filesystem::path DefaultDataFolder();

}  // namespace lr
