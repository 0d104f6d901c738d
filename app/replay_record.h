#pragma once
// Recording a session: from the game's start, every frame's inputs go into a replay held in
// memory, with a state check every second of frames and a mark for each run. When a run ends
// the session so far is kept in the data folder as the last run (and as the best run when
// its score beats the best kept); `--record FILE` and the console's `record` write it where
// they are told.
//
// The recorder sits where input enters the game: Game::RunFrame hands it each frame time,
// the pointer events come from Input::appliedThisFrame, the app events from the world's app
// event gate, the profile through RecordingStore, the clock, screen and video answers are
// read before each frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/replay_file.h"
#include "platform/store.h"

namespace lr {
class Engine;
}

namespace lr::app {

inline constexpr const char* kLastRunFile = "last_run.lrr";
inline constexpr const char* kBestRunFile = "best_run.lrr";

// The profile store as a recording sees it: everything goes to the store underneath; the
// first time a key is read or written its value before is kept (the session's starting
// profile, for every key the session uses), and writes made between frames (the console's)
// are kept as inputs of the next frame.
class RecordingStore final : public KeyValueStore {
 public:
  explicit RecordingStore(KeyValueStore& inner) : inner_(inner) {}

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  std::optional<StoreValue> Get(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetAll(const std::vector<StoreWrite>& writes) override;
  bool Flush() override { return inner_.Flush(); }
  bool ReadOnly() const override { return inner_.ReadOnly(); }

  void SetBetweenFrames(bool between) { betweenFrames_ = between; }
  bool betweenFrames() const { return betweenFrames_; }
  const std::vector<ProfileValue>& firstValues() const { return first_; }
  std::vector<ProfileWrite> TakeWrites();

 private:
  void Touch(std::string_view key) const;
  void Wrote(std::string_view key, std::optional<StoreValue> value);

  KeyValueStore& inner_;
  mutable std::vector<ProfileValue> first_;
  mutable std::unordered_set<std::string> touched_;
  std::vector<ProfileWrite> writes_;
  bool betweenFrames_ = false;
};

class SessionRecorder {
 public:
  // Puts the recording store in place of the engine's and watches app events. Make it before
  // the first scene loads: the session starts there.
  SessionRecorder(Engine& engine, std::uint64_t seed, int fps);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  void BeforeFrame(float seconds);
  void AfterFrame();
  // A scene loaded at once between frames (the program's start, the console): what its build
  // writes to the profile is the game's doing, not an input.
  void BeginSceneLoad();
  void EndSceneLoad(std::string_view name, bool isInput);

  std::int64_t frame() const { return frames_.count(); }
  // The session so far, shown at real speed from `showFrom` (frames before play as fast as
  // they can).
  Replay Snapshot(std::int64_t showFrom) const;
  const std::vector<RunMark>& runs() const { return runs_; }

  // Where the last and best runs go: the data folder, unless turned off (a replay records
  // nothing of its own).
  void KeepRuns(bool keep) { keepRuns_ = keep; }

 private:
  void RunEnded(const RunMark& run);

  Engine& engine_;
  RecordingStore store_;
  KeyValueStore* inner_;
  std::uint64_t seed_;
  int fps_;
  std::int64_t startClock_;
  std::int32_t zoneOffset_;
  int screenWidth_, screenHeight_;
  AdAnswers startAds_;
  std::vector<RecordFile> files_;
  FrameWriter frames_;
  FrameInput next_;
  std::vector<AppEvent> appEvents_;
  std::string sceneLoad_;
  std::vector<StateCheck> checks_;
  std::vector<RunMark> runs_;
  bool inRun_ = false;
  bool keepRuns_ = true;
  std::optional<int> bestScore_;  // of the best run kept; read at the first run's end
};

// The data folder's record files, as a session starts with them (not the profile, which goes
// by key, nor replays, damaged or half-written files).
std::vector<RecordFile> ReadRecordFiles(const std::filesystem::path& folder);

}  // namespace lr::app
