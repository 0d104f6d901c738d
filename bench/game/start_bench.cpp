// lr_start_bench: how long lanerush takes from its exec to the end of its first frame, and to
// its exit, over several runs; prints the median, the fastest and the slowest.
//
//   lr_start_bench [--runs N] [--same-data] [--preload LIB] -- PROGRAM ARGS...
//
// The program is started with `--data-dir` set to a fresh folder each run (a first launch),
// or with --same-data to one folder that a first, unmeasured run has filled (a later launch).
// The first frame's end is the moment the headless game writes "lanerush: ran N frames" to
// its standard error, which it does straight after its last frame: run it with `--seconds`
// of one frame. A windowed game writes no such line: --preload liblr_first_swap.so (built
// beside this program) makes it write "lanerush: first frame swapped" when its first buffer
// swap returns. One unmeasured run goes first, to warm the caches.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  std::optional<double> firstFrameMillis;  // exec to the "ran" line
  double exitMillis = 0.0;                 // exec to the exit
  int status = 0;
};

bool IsFirstFrameLine(const std::string& seen) {
  return seen.find("lanerush: ran ") != std::string::npos || seen.find("lanerush: first frame swapped") != std::string::npos;
}

std::optional<Timing> RunOnce(const std::vector<std::string>& command, const std::filesystem::path& dataDir,
                              const std::vector<char*>& environment) {
  std::vector<std::string> words = command;
  words.push_back("--data-dir");
  words.push_back(dataDir.string());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto begin = Clock::now();
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "lr_start_bench: cannot start %s: %s\n", argv[0], std::strerror(spawned));
    return std::nullopt;
  }

  Timing timing;
  std::string seen;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    const auto now = Clock::now();
    seen.append(buffer, static_cast<std::size_t>(got));
    if (!timing.firstFrameMillis && IsFirstFrameLine(seen))
      timing.firstFrameMillis = std::chrono::duration<double, std::milli>(now - begin).count();
  }
  close(pipeFds[0]);
  waitpid(pid, &timing.status, 0);
  timing.exitMillis = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (!WIFEXITED(timing.status) || WEXITSTATUS(timing.status) != 0) {
    std::fprintf(stderr, "lr_start_bench: the program failed (status %d); it said:\n%s", timing.status, seen.c_str());
    return std::nullopt;
  }
  return timing;
}

void PrintSpread(const char* what, std::vector<double> millis) {
  if (millis.empty()) return;
  std::sort(millis.begin(), millis.end());
  const std::size_t n = millis.size();
  const double median = n % 2 ? millis[n / 2] : 0.5 * (millis[n / 2 - 1] + millis[n / 2]);
  std::printf("  %-30s median %7.1f ms   fastest %7.1f   slowest %7.1f   (%zu runs)\n", what, median, millis.front(),
              millis.back(), n);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 11;
  bool sameData = false;
  std::string preload;
  std::vector<std::string> command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--same-data") {
      sameData = true;
    } else if (arg == "--preload" && i + 1 < argc) {
      preload = std::filesystem::absolute(argv[++i]).string();
    } else if (arg == "--") {
      command.assign(argv + i + 1, argv + argc);
      break;
    } else {
      command.clear();
      break;
    }
  }
  if (command.empty() || runs < 1) {
    std::fputs("usage: lr_start_bench [--runs N] [--same-data] [--preload LIB] -- PROGRAM ARGS...\n", stderr);
    return 2;
  }
  // The program's environment: this one's, with the preloaded library for it alone.
  std::vector<std::string> ownEnvironment;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 11) != "LD_PRELOAD=") ownEnvironment.emplace_back(*e);
  if (!preload.empty()) ownEnvironment.push_back("LD_PRELOAD=" + preload);
  std::vector<char*> environment;
  for (std::string& e : ownEnvironment) environment.push_back(e.data());
  environment.push_back(nullptr);

  char folderTemplate[] = "/tmp/lr_start_bench_XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    std::perror("lr_start_bench: mkdtemp");
    return 1;
  }
  const std::filesystem::path folder = folderTemplate;
  std::vector<double> firstFrame, exit;
  bool ok = true;
  for (int i = 0; i <= runs && ok; ++i) {
    const std::filesystem::path data = sameData ? folder / "data" : folder / ("data" + std::to_string(i));
    const std::optional<Timing> timing = RunOnce(command, data, environment);
    if (!timing) {
      ok = false;
      break;
    }
    if (i == 0) continue;  // the warm-up
    if (timing->firstFrameMillis) firstFrame.push_back(*timing->firstFrameMillis);
    exit.push_back(timing->exitMillis);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!ok) return 1;

  std::string shown;
  for (const std::string& w : command) shown += (shown.empty() ? "" : " ") + w;
  std::printf("lr_start_bench: %s%s (%s)\n", preload.empty() ? "" : "LD_PRELOAD=lr_first_swap ", shown.c_str(), sameData ? "a later launch: the data folder filled" : "a first launch: a fresh data folder");
  if (firstFrame.size() == exit.size())
    PrintSpread("exec to the first frame's end", firstFrame);
  else
    std::printf("  the program marked no first frame's end (for a window: --preload liblr_first_swap.so)\n");
  PrintSpread("exec to exit", exit);
  return 0;
}
