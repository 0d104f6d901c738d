/*
 * Plays a replay file through to a verdict and an exit code, and holds the reading and writing of
 * such files. RunReplay decodes the file, creates a game on a temporary data folder with a
 * ReplayPlayer attached before the first scene, and then steps recorded frames, in PlayInWindow if
 * there is a window and in a bare loop if not. Stepping goes on until the player leaves the
 * Playing state, the time limit is reached or the viewer quits. The player's status and message
 * then become the printed line.
 */
#include "app/replay_run.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "app/game.h"
#include "app/replay_play.h"
#include "engine/window/window.h"
#include "scenes/screens/replay_bar.h"

namespace lr::app {

// error must not be null: the failure paths here and in WriteReplayFile write through it
// unchecked.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  std::optional<Replay> replay = DecodeReplay(bytes.str(), &why);
  if (!replay) *error = file.string() + ": " + why;
  return replay;
}

bool WriteReplayFile(const std::filesystem::path& file, const Replay& replay, std::string* error) {
  std::filesystem::path temp = file;
  // The suffix is appended to the whole name, run.lrr becoming run.lrr.tmp, so the temp file sits
  // in the target's folder and the rename need not cross file systems.
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeReplay(replay);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing first lets a late write error, such as a full disk, show in the stream's state
    // before it is tested.
    out.flush();
    if (!out) {
      *error = "cannot write " + temp.string();
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    *error = "cannot replace " + file.string() + ": " + ec.message();
    // ec can be reused, as its message is already in *error. The old file, if there was one, is
    // still in place.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

namespace {

// A folder of the replay's own for the record files it starts with; removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lanerush-replay-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a string it can change. On failure
    // path_ stays empty, which RunReplay tests for and the destructor takes as nothing to remove.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The window at the recorded pace: the frames before the replay's showing point as fast as
// they go, unseen; then each frame when its recorded time has passed.
void PlayInWindow(Game& game, ReplayPlayer& player, ::scenes::screens::ReplayBar& bar, const Options& options) {
  Window& window = *game.window();
  World& world = game.world();
  FrameStage* drawing = world.stage(StageSlot::Drawing);
  const std::int64_t showFrom = player.replay().showFrom;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  // owed is recorded time that is due but not yet played; ran is recorded time played since the
  // showing point, which is what the seconds limit measures.
  double owed = 0.0, ran = 0.0;
  bool paused = false, leave = false;
  int speed = 1;
  while (!leave && window.PumpEvents() && player.status() == ReplayStatus::Playing &&
         (!options.seconds || ran < *options.seconds)) {
    // The viewer's own presses work the bar; the game sees only the recorded ones.
    for (const PointerEvent& e : game.input().TakeHeldBack()) {
      if (e.action != PointerAction::Down) continue;
      switch (::scenes::screens::ReplayBarZoneAt(game.screen(), e.position, bar.arabic)) {
        case ::scenes::screens::ReplayBarZone::Leave: leave = true; break;
        case ::scenes::screens::ReplayBarZone::Pause: paused = !paused; break;
        // Cycles through 1, 2, 4 and back to 1.
        case ::scenes::screens::ReplayBarZone::Speed: speed = speed == 4 ? 1 : speed * 2; break;
        case ::scenes::screens::ReplayBarZone::None: break;
      }
      ::scenes::screens::ShowReplayState(bar, paused, speed);
    }
    if (player.frame() < showFrom) {
      world.SetStage(StageSlot::Drawing, nullptr);  // nothing to see yet
      // Skipping goes in slices of about 30 ms so that window events are still handled during a
      // long skip.
      const auto until = Clock::now() + std::chrono::milliseconds(30);
      while (player.frame() < showFrom && player.Step() == ReplayStatus::Playing && Clock::now() < until) {}
      world.SetStage(StageSlot::Drawing, drawing);
      // The time spent skipping must not count as owed, or playback would begin with a rush of
      // frames.
      last = Clock::now();
      continue;
    }
    const auto now = Clock::now();
    // One pass adds at most 0.1 s, scaled by the speed, so a stall is not made up in a burst: a 2
    // s hang at speed 4 adds 0.4 s, not 8.
    if (!paused) owed += std::min(std::chrono::duration<double>(now - last).count(), 0.1) * speed;
    // Moved on while paused too, so that the length of a pause is never owed afterwards.
    last = now;
    // Plays the frames that are due and carries the rest over: with 0.05 s owed and frames of 0.02
    // s, two are played and 0.01 s stays. The cap bounds the work of one pass.
    for (int i = 0; i < 8 * speed && owed >= player.nextFrameSeconds() && player.status() == ReplayStatus::Playing; ++i) {
      // The frame's time is taken off before Step, because afterwards nextFrameSeconds speaks of
      // the following frame.
      owed -= player.nextFrameSeconds();
      ran += player.nextFrameSeconds();
      player.Step();
    }
    if (paused) {
      // No game frame runs; the interface and the picture are drawn again so the bar shows.
      if (FrameStage* ui = world.stage(StageSlot::Interface)) ui->Draw();
      if (drawing) drawing->Draw();
    }
    window.SwapBuffers();
  }
}

}  // namespace

int RunReplay(const Options& options, std::FILE* out) {
  std::string error;
  std::optional<Replay> replay = ReadReplayFile(*options.replay, &error);
  if (!replay) {
    std::fprintf(out, "replay: %s\n", error.c_str());
    return 2;
  }
  // Declared before the player and the game, so the folder is removed only after both are gone.
  TempFolder folder;
  if (folder.path().empty()) {
    std::fprintf(out, "replay: cannot make a temporary data folder\n");
    return 1;
  }
  std::unique_ptr<ReplayPlayer> player;  // outlives the game: it holds the profile copy
  // The options are built from *replay before Create runs and its hook moves the replay into the
  // player; after this, read the recording through player->replay().
  std::unique_ptr<Game> game = Game::Create(
      ReplayGameOptions(*replay, options, folder.path()), &error,
      [&](Game& g) { player = std::make_unique<ReplayPlayer>(g, std::move(*replay)); }, false);
  if (!game) {
    std::fprintf(out, "replay: %s\n", error.c_str());
    return 1;
  }
  ::scenes::screens::ReplayBar bar;
  if (game->renderer()) {
    bar = ::scenes::screens::BuildReplayBar(game->world(), game->store().GetInt("Language") != 0);
    // The checks include the number of live objects, so the bar's own must be reported before the
    // first Step or the counts would not match.
    player->SetViewerObjects(bar.objects);
  }
  if (game->window()) {
    PlayInWindow(*game, *player, bar, options);
  } else {
    // -1 means no limit. Otherwise the seconds become frames at the game's rate: 2.5 s at 60 fps
    // is 150 frames.
    const long long frames = options.seconds ? static_cast<long long>(*options.seconds * game->fps()) : -1;
    while ((frames < 0 || player->frame() < frames) && player->Step() == ReplayStatus::Playing) {}
  }
  if (options.screenshot && !SaveScreenshot(game->renderer(), *options.screenshot, &error))
    std::fprintf(stderr, "lanerush: %s\n", error.c_str());
  const ReplayStatus status = player->status();
  // Still Playing means that the viewer or a limit ended it with no difference found, so the exit
  // code is 0 as for a finished replay.
  if (status == ReplayStatus::Playing)
    std::fprintf(out, "replay: stopped at frame %lld of %lld; %zu state checks matched\n",
                 static_cast<long long>(player->frame()), static_cast<long long>(player->replay().frameCount),
                 player->checksPassed());
  else
    std::fprintf(out, "replay: %s\n", player->message().c_str());
  // The game goes first, while the player's profile copy and the data folder it uses still exist.
  game.reset();
  return status == ReplayStatus::Playing || status == ReplayStatus::Finished ? 0 : 1;
}

}  // namespace lr::app
