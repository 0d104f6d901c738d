/*
 * Records a running session as a replay by standing between the engine and its inputs. The
 * constructor swaps its own store into the engine's services and installs an app event gate; after
 * that a frame is BeforeFrame, the game's work, then AfterFrame, which fill one FrameInput between
 * them and append it to the frame bytes. The store's between-frames flag decides whether a profile
 * write is an input to be replayed or something the game will do again by itself. When a run
 * reaches an end screen, the whole session so far is encoded and kept in the data folder.
 */
#include "app/replay_record.h"

#include <algorithm>
#include <system_error>

#include "app/replay_state.h"
#include "engine/assembly/engine.h"
#include "platform/log.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr::app {

// ---- RecordingStore ------------------------------------------------------------------------------

void RecordingStore::Touch(std::string_view key) const {
  // Only the first touch counts, since later values come from the session itself. The methods call
  // this before they pass a write on: a key holding 5 that is set to 7 and then to 9 is kept as 5.
  if (touched_.contains(std::string(key))) return;
  touched_.emplace(key);
  first_.push_back({std::string(key), inner_.Get(key)});
}

void RecordingStore::Wrote(std::string_view key, std::optional<StoreValue> value) {
  // A write made inside a frame is left off the list because the replayed game makes it again;
  // listing it too would apply it twice.
  if (betweenFrames_) writes_.push_back({std::string(key), std::move(value)});
}

bool RecordingStore::HasKey(std::string_view key) const {
  // Asking whether a key exists counts as a use, because the answer can steer the game as much as
  // the value does.
  Touch(key);
  return inner_.HasKey(key);
}

int RecordingStore::GetInt(std::string_view key, int fallback) const {
  Touch(key);
  return inner_.GetInt(key, fallback);
}

std::string RecordingStore::GetString(std::string_view key, std::string_view fallback) const {
  Touch(key);
  return inner_.GetString(key, fallback);
}

std::optional<StoreValue> RecordingStore::Get(std::string_view key) const {
  Touch(key);
  return inner_.Get(key);
}

bool RecordingStore::SetInt(std::string_view key, int value) {
  Touch(key);
  Wrote(key, StoreValue(value));
  return inner_.SetInt(key, value);
}

bool RecordingStore::SetString(std::string_view key, std::string_view value) {
  Touch(key);
  Wrote(key, StoreValue(std::string(value)));
  return inner_.SetString(key, value);
}

bool RecordingStore::DeleteKey(std::string_view key) {
  Touch(key);
  // The empty optional is what marks a deletion among the recorded writes.
  Wrote(key, std::nullopt);
  return inner_.DeleteKey(key);
}

bool RecordingStore::SetAll(const std::vector<StoreWrite>& writes) {
  // The keys are all touched before the batch goes through, so the first values are those from
  // before any of it.
  for (const StoreWrite& w : writes) {
    Touch(w.key);
    Wrote(w.key, w.value);
  }
  return inner_.SetAll(writes);
}

// Returns the gathered writes and leaves an empty list behind, so that a write lands in one
// frame's input and not again in the next.
std::vector<ProfileWrite> RecordingStore::TakeWrites() { return std::exchange(writes_, {}); }

// ---- Record files ----------------------------------------------------------------------------------

std::vector<RecordFile> ReadRecordFiles(const std::filesystem::path& folder) {
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;  // record files are a few hundred bytes
  std::vector<RecordFile> files;
  std::error_code ec;
  DataFolder data(folder);
  // A folder that cannot be opened gives an empty range, and so an empty list, rather than an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const auto endsWith = [&](std::string_view tail) { return name.ends_with(tail); };
    // The prefix test also skips files that SQLite puts beside the profile, such as
    // profile.sqlite-wal. When the size cannot be read, file_size returns the largest possible
    // value, so that file is skipped as too big.
    if (!entry.is_regular_file(ec) || name.starts_with("profile.sqlite") || name.find(".bad") != std::string::npos ||
        endsWith(".tmp") || endsWith(".lrr") || entry.file_size(ec) > kMaxBytes)
      continue;
    if (std::optional<std::string> bytes = data.ReadFile(name, nullptr)) files.push_back({name, std::move(*bytes)});
  }
  // Directory order is unspecified; sorting by name makes the same folder give the same list.
  std::sort(files.begin(), files.end(), [](const RecordFile& a, const RecordFile& b) { return a.name < b.name; });
  return files;
}

// ---- SessionRecorder ---------------------------------------------------------------------------------

static AdAnswers AnswersOf(Engine& engine) {
  const LocalRewardedVideo* ads = engine.ads();
  // Without a video service the answers keep the defaults of AdAnswers.
  if (!ads) return {};
  return {static_cast<std::uint8_t>(ads->readiness()), static_cast<std::uint8_t>(ads->viewer())};
}

// Members are initialised in the order the class declares them, and this relies on it: zoneOffset_
// needs startClock_, and frames_ needs the clock, the screen and the ad answers. fps must not be
// zero, as it divides here and in AfterFrame.
SessionRecorder::SessionRecorder(Engine& engine, std::uint64_t seed, int fps)
    : engine_(engine),
      store_(*engine.services().store),
      inner_(engine.services().store),
      seed_(seed),
      fps_(fps),
      startClock_(engine.clock().Now().unixSeconds),
      zoneOffset_(engine.clock().ZoneOffset(DateTime{startClock_})),
      screenWidth_(engine.screen().width),
      screenHeight_(engine.screen().height),
      startAds_(AnswersOf(engine)),
      files_(ReadRecordFiles(engine.data().Root())),
      frames_(1.0f / static_cast<float>(fps), startClock_, screenWidth_, screenHeight_, startAds_) {
  // store_ and inner_ have both taken the real store by now. From here the engine holds the
  // address of a member, so the recorder must live on until its destructor puts the old pointer
  // back.
  engine.services().store = &store_;
  // The recorder delivers each event itself, so that what its hooks write to the profile is
  // known as the game's doing.
  engine.world().SetAppEventGate([this](AppEvent event) {
    appEvents_.push_back(event);
    // The flag is saved and restored, not simply set to true, so that an event delivered inside a
    // frame leaves the rest of that frame's writes unrecorded.
    const bool between = store_.betweenFrames();
    store_.SetBetweenFrames(false);
    engine_.world().DeliverAppEvent(event);
    store_.SetBetweenFrames(between);
    return false;
  });
}

SessionRecorder::~SessionRecorder() {
  // The gate captures this recorder, so it has to go before the recorder does.
  engine_.world().SetAppEventGate({});
  // The old store goes back only if ours is still in place; one installed by other code since then
  // is left alone.
  if (engine_.services().store == &store_) engine_.services().store = inner_;
}

void SessionRecorder::BeginSceneLoad() { store_.SetBetweenFrames(false); }

void SessionRecorder::EndSceneLoad(std::string_view name, bool isInput) {
  // A load that is no input leaves no name behind; a named one waits for BeforeFrame to move it
  // into the next frame.
  if (isInput) sceneLoad_ = name;
  store_.SetBetweenFrames(true);
}

void SessionRecorder::BeforeFrame(float seconds) {
  store_.SetBetweenFrames(false);
  // Field by field: the pointer's and the keys' lists keep their room from frame to frame,
  // so a frame of taps or swipes records them without a heap allocation.
  next_.pointer.clear();
  next_.keys.clear();
  next_.seconds = seconds;
  next_.clock = engine_.clock().Now().unixSeconds;
  next_.screenWidth = engine_.screen().width;
  next_.screenHeight = engine_.screen().height;
  next_.ads = AnswersOf(engine_);
  // What gathered since the last frame moves into this one, and its holders are left empty for the
  // next.
  next_.storeWrites = store_.TakeWrites();
  next_.sceneLoad = std::exchange(sceneLoad_, {});
  next_.appEvents = std::exchange(appEvents_, {});
}

void SessionRecorder::AfterFrame() {
  // Pointer events and keys are read after the frame, once the input has settled which of them it
  // applied.
  next_.pointer = engine_.input().appliedThisFrame();
  next_.keys = engine_.input().keys();
  frames_.Add(next_);
  store_.SetBetweenFrames(true);
  // The count already includes this frame, so at 60 fps the checks fall after frames 60, 120, 180
  // and so on.
  const std::int64_t frame = frames_.count();
  if (frame % fps_ == 0) checks_.push_back(ReadStateCheck(engine_.world(), frame));

  // A run: from its first frame in play to the end screens (the box, a new best, the tally).
  if (!inRun_ && Playermuving::isplay) {
    inRun_ = true;
    // An end of 0 marks a run still open; RunEnded tests for end > 0 when it reads a kept file.
    runs_.push_back({frame, 0, 0});
  } else if (inRun_) {
    const UImanager* flow = UImanager::uimanager.get();
    const auto shown = [](const GameObject* panel) { return panel && panel->activeInHierarchy(); };
    if (flow && (shown(flow->panellost) || shown(flow->panelbox) || shown(flow->newcoinmaxmung))) {
      inRun_ = false;
      runs_.back().end = frame;
      runs_.back().score = UImanager::coinmuving;
      // The run's last check: the end of the file is checked too.
      if (checks_.empty() || checks_.back().frame != frame) checks_.push_back(ReadStateCheck(engine_.world(), frame));
      // This comes after the mark is filled in and the last check is added, because the snapshot
      // it takes copies both.
      RunEnded(runs_.back());
    }
  }
}

Replay SessionRecorder::Snapshot(std::int64_t showFrom) const {
  Replay r;
  r.gameVersion = GameVersion();
  r.seed = seed_;
  r.fps = fps_;
  r.startClock = startClock_;
  r.zoneOffset = zoneOffset_;
  r.screenWidth = screenWidth_;
  r.screenHeight = screenHeight_;
  r.startAds = startAds_;
  // The values from before the session's first use of each key, not today's, because playback
  // starts at the first frame.
  r.profile = store_.firstValues();
  r.files = files_;
  r.frames = frames_.bytes();
  r.frameCount = frames_.count();
  r.checks = checks_;
  r.runs = runs_;
  // RunEnded may ask for a frame before the start: a run that begins at frame 50 at 60 fps gives
  // 50 - 120 = -70, which becomes 0.
  r.showFrom = std::clamp<std::int64_t>(showFrom, 0, r.frameCount);
  return r;
}

void SessionRecorder::RunEnded(const RunMark& run) {
  if (!keepRuns_) return;
  DataFolder& data = engine_.data();
  const std::string bytes = EncodeReplay(Snapshot(run.start - 2 * fps_));  // two seconds of the menu first
  std::string error;
  if (!data.WriteFileAtomic(kLastRunFile, bytes, &error)) LogWarning("replays: the last run is not kept: " + error);
  // The kept file is read once; later runs compare with the score in memory. The -1 stands for no
  // usable best, so even a run that scores 0 can be kept.
  if (!bestScore_) {
    bestScore_ = -1;
    std::string readError;
    if (const std::optional<std::string> best = data.ReadFile(kBestRunFile, &readError)) {
      std::string decodeError;
      const std::optional<Replay> kept = DecodeReplay(*best, &decodeError);
      // A kept file is written as its run ends, so the last mark in it is the run it was kept for.
      if (kept && !kept->runs.empty() && kept->runs.back().end > 0) {
        bestScore_ = kept->runs.back().score;
      } else {
        LogWarning(std::string("replays: ") + kBestRunFile + " is " + decodeError + "; moved aside");
        data.MoveAside(kBestRunFile);
      }
    }
  }
  // A run at the gentler speed is not the profile's best, however high it scored.
  const UImanager* flow = UImanager::uimanager.get();
  if (run.score > *bestScore_ && !(flow && flow->assistedrun)) {
    // The score in memory rises only once the file is written; after a failure the next run is
    // still measured against the best really kept.
    if (data.WriteFileAtomic(kBestRunFile, bytes, &error))
      bestScore_ = run.score;
    else
      LogWarning("replays: the best run is not kept: " + error);
  }
}

}  // namespace lr::app
