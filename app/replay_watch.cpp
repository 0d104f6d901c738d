#include "app/replay_watch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/replay_record.h"
#include "engine/window/window.h"
#include "platform/files.h"
#include "platform/log.h"

extern char** environ;

namespace lr::app {

static const char* FileOf(KeptRun run) { return run == KeptRun::Last ? kLastRunFile : kBestRunFile; }

bool KeptRuns::Has(KeptRun run) const { return data_.Exists(FileOf(run)); }

bool KeptRuns::PlayPending(Window* window) {
  if (!pending_) return false;
  const KeptRun run = *pending_;
  pending_.reset();
  const std::optional<std::filesystem::path> file = data_.PathOf(FileOf(run));
  if (!file) return true;
  // The program's own file and the kept run's path, as separate arguments: no shell.
  std::vector<std::string> args = {"/proc/self/exe", "--replay", file->string()};
  if (!window) args.push_back("--headless");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Its result line goes to standard error: standard output may be the console's replies.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    LogWarning("replays: the replay cannot be started");
    return true;
  }
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, window ? WNOHANG : 0);
    if (done == child || done < 0) break;
    window->PumpEvents();  // the game's window stays responsive while the replay plays
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    LogWarning("replays: the kept run did not replay to its end");
  return true;
}

}  // namespace lr::app
