/*
 * Plays a decoded replay through a real Game and compares the outcome with the recorded checks.
 * Constructing a ReplayPlayer puts the game in the recorded starting state, with the profile held
 * in a MemoryStore in place of the game's own store. Each Step then applies one frame's inputs,
 * runs that frame, and tests any check due at it. The status leaves Playing once, at the end, on
 * damage or at the first mismatch, and stays there.
 */
#include "app/replay_play.h"

#include <cstdio>

#include "app/game.h"
#include "app/replay_state.h"

namespace lr::app {

// ---- MemoryStore -------------------------------------------------------------------------------

int MemoryStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  // A key that holds a string counts as missing here: the fallback is returned, with no
  // conversion.
  const int* number = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return number ? *number : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* text = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return text ? *text : std::string(fallback);
}

std::optional<StoreValue> MemoryStore::Get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool MemoryStore::SetInt(std::string_view key, int value) {
  // Replaces whatever the key held, even a value of the other type.
  values_.insert_or_assign(std::string(key), StoreValue(value));
  return true;
}

bool MemoryStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), StoreValue(std::string(value)));
  return true;
}

bool MemoryStore::DeleteKey(std::string_view key) {
  // Deleting a key that is not there still reports success.
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryStore::SetAll(const std::vector<StoreWrite>& writes) {
  // Applied in order, so the later of two writes to one key wins.
  for (const StoreWrite& w : writes) values_.insert_or_assign(w.key, w.value);
  return true;
}

// ---- ReplayPlayer ------------------------------------------------------------------------------

Options ReplayGameOptions(const Replay& replay, const Options& shown, const std::filesystem::path& dataFolder) {
  // What changes play comes from the replay, and how it is shown comes from the viewer's options.
  // The rest keeps its defaults, so the bot, console and recording stay off.
  Options o;
  o.headless = shown.headless;
  o.render = shown.render;
  o.screenshot = shown.screenshot;
  o.seconds = shown.seconds;
  o.seed = replay.seed;
  o.fps = replay.fps;
  o.screenWidth = replay.screenWidth;
  o.screenHeight = replay.screenHeight;
  o.dataDir = dataFolder;
  return o;
}

// Holds one frame of lookahead, so nextFrameSeconds can tell a frame's length before Step uses it
// up.
struct ReplayPlayer::Reader {
  explicit Reader(const Replay& replay) : frames(replay) {}
  FrameReader frames;
  std::optional<FrameInput> peeked;
  std::string error;
  const std::optional<FrameInput>& Peek() {
    // After an error nothing more is read, so the first message is kept.
    if (!peeked && error.empty()) peeked = frames.Next(&error);
    return peeked;
  }
};

static void SetAnswers(Game& game, AdAnswers answers) {
  // Without a local rewarded-video service the answers have nowhere to go and are dropped.
  if (LocalRewardedVideo* ads = game.engine().ads()) {
    ads->SetReadiness(static_cast<LocalRewardedVideo::Readiness>(answers.readiness));
    ads->SetViewer(static_cast<LocalRewardedVideo::Viewer>(answers.viewer));
  }
}

// The reader is built from replay_, not from the parameter, which has been moved from; FrameReader
// keeps a view of the member's frames.
ReplayPlayer::ReplayPlayer(Game& game, Replay replay)
    : game_(game), replay_(std::move(replay)), reader_(std::make_unique<Reader>(replay_)) {
  for (const ProfileValue& p : replay_.profile) {
    // No value means the key did not exist when the session began. Leaving it out makes the
    // getters return their fallbacks, as they would have then.
    if (!p.value) continue;
    if (const int* number = std::get_if<int>(&*p.value))
      store_.SetInt(p.key, *number);
    else
      store_.SetString(p.key, std::get<std::string>(*p.value));
  }
  // The game uses store_ by address from here on, so the player must live as long as the game
  // reads or writes its store.
  game.engine().services().store = &store_;
  for (const RecordFile& f : replay_.files) {
    std::string error;
    // The data folder refuses names that are not plain file names: a replay file cannot
    // write outside the replay's own folder.
    if (!game.data().WriteFileAtomic(f.name, f.bytes, &error)) {
      // The constructor does not stop here; the first Step sees the status and returns it without
      // running a frame.
      status_ = ReplayStatus::Damaged;
      message_ = "the record file '" + f.name + "' cannot be set up: " + error;
    }
  }
  game.clock().StandAt(DateTime{replay_.startClock});
  // A format 1 replay has no zone, so the clock keeps the one it has.
  if (replay_.zoneOffset) game.clock().KeepZone(*replay_.zoneOffset);
  game.screen().width = replay_.screenWidth;
  game.screen().height = replay_.screenHeight;
  SetAnswers(game, replay_.startAds);
  game.input().SetReplaying(true);
  // Only the file's app events reach the game; the window's (focus, a closed window) are
  // the viewer's and stay out of it.
  game.world().SetAppEventGate([](AppEvent) { return false; });
}

// Defined here because unique_ptr needs the full Reader type to delete it.
ReplayPlayer::~ReplayPlayer() = default;

float ReplayPlayer::nextFrameSeconds() const {
  // May decode the next frame, which stays in the lookahead for Step. At the end or on damage
  // there is none, and the replay's nominal frame time is returned, such as 1/60 s.
  const std::optional<FrameInput>& next = reader_->Peek();
  return next ? next->seconds : 1.0f / static_cast<float>(replay_.fps);
}

ReplayStatus ReplayPlayer::Step() {
  if (status_ != ReplayStatus::Playing) return status_;
  std::optional<FrameInput> next = reader_->Peek();
  // Empties the lookahead so that the next Peek decodes the following frame.
  reader_->peeked.reset();
  if (!next) {
    if (!reader_->error.empty()) {
      status_ = ReplayStatus::Damaged;
      message_ = reader_->error;
    } else {
      status_ = ReplayStatus::Finished;
      message_ = "replayed " + std::to_string(frame_) + " frames; all " + std::to_string(nextCheck_) +
                 " state checks matched";
    }
    return status_;
  }
  FrameInput& f = *next;
  // Store writes, the scene load and app events came before the frame, so they are applied in that
  // order before anything is set for the frame itself.
  for (const ProfileWrite& w : f.storeWrites) {
    if (!w.value)
      store_.DeleteKey(w.key);
    else if (const int* number = std::get_if<int>(&*w.value))
      store_.SetInt(w.key, *number);
    else
      store_.SetString(w.key, std::get<std::string>(*w.value));
  }
  World& world = game_.world();
  if (!f.sceneLoad.empty()) {
    // Tested before loading, so an unknown scene name ends the replay as damaged.
    if (world.SceneIndexOf(f.sceneLoad) < 0) {
      status_ = ReplayStatus::Damaged;
      message_ = "frame " + std::to_string(frame_ + 1) + ": no scene '" + f.sceneLoad + "'";
      return status_;
    }
    world.LoadNow(f.sceneLoad);
  }
  for (AppEvent e : f.appEvents) world.DeliverAppEvent(e);
  game_.clock().StandAt(DateTime{f.clock});
  game_.screen().width = f.screenWidth;
  game_.screen().height = f.screenHeight;
  SetAnswers(game_, f.ads);
  game_.input().Replay(std::move(f.pointer));
  game_.input().ReplayKeys(std::move(f.keys));
  // Uses the recorded frame time, not a measured one, so the game advances by the same steps.
  game_.RunFrame(f.seconds);
  ++frame_;

  const std::vector<StateCheck>& checks = replay_.checks;
  // Only the check at nextCheck_ is looked at, so checks must be in rising frame order. With the
  // next one at frame 60, frames 1 to 59 pass without a comparison.
  while (nextCheck_ < checks.size() && checks[nextCheck_].frame == frame_) {
    StateCheck now = ReadStateCheck(world, frame_);
    // The subtraction is unsigned, so viewerObjects_ must not exceed the live count.
    now.objects -= static_cast<std::uint32_t>(viewerObjects_);
    const std::string difference = DescribeDifference(checks[nextCheck_], now);
    if (!difference.empty()) {
      char time[32];
      std::snprintf(time, sizeof time, "%.2f", static_cast<double>(world.time().time));
      status_ = ReplayStatus::Differs;
      // Fits the verb to the list: one part gives "score differs", two joined by " and " give
      // "score and coins differ".
      message_ = "frame " + std::to_string(frame_) + " (game time " + time + " s): " + difference + " differ" +
                 (difference.find(" and ") == std::string::npos ? "s" : "");
      return status_;
    }
    ++nextCheck_;
  }
  return status_;
}

}  // namespace lr::app
