#pragma once
// Where the profile's and the data folder's full disk syncs run: on a worker thread, so no
// frame waits for the disk, or at once on the caller's thread where there are no threads.
//
// A write is in the operating system's hands when the store or the folder returns: it lasts
// if the game is killed. Only a power cut reaches past that, and the sync asked for with the
// write closes that gap: on the worker within kSyncWindow of the write, inline before it
// returns.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace lr {

// The most a power cut can take: the writes of the last this long.
inline constexpr std::chrono::milliseconds kSyncWindow{1000};

class DiskSync {
 public:
  using Job = std::function<void()>;

  virtual ~DiskSync() = default;  // runs what still waits, then stops

  // Runs job soon (inline: now). A job still waiting under the same key is replaced by this
  // one, so a burst of writes to one file costs one sync.
  virtual void Ask(const std::string& key, Job job) = 0;
  // Runs every waiting job and returns once they are done (a store that closes).
  virtual void Drain() = 0;
};

enum class SyncPlace {
  Worker,  // a thread of its own; the desktop game
  Inline,  // the caller's thread: for a build with no threads
};

// A worker is made only where the build has threads; elsewhere Worker gives Inline.
std::unique_ptr<DiskSync> MakeDiskSync(SyncPlace place);

}  // namespace lr
