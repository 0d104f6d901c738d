#pragma once
// A replay: what a game needs to play a recorded session again exactly, and the checks that
// say it did. The game is deterministic, so a replay holds the inputs, not the outcome:
//   - the game's version and the options that change play (seed, frame rate),
//   - the profile values the session read or wrote, as they were before it touched them,
//     and the data folder's record files as they were at its start,
//   - the clock, the screen and the rewarded-video answers at its start,
//   - every frame's inputs: its frame time, the pointer events applied in it (the window's
//     mouse, touch, keys and gamepad, the console's and the bot's, all as pointer events),
//     and what came between frames (app events, clock moves, the console's store writes and
//     scene loads),
//   - a check of the game's state every second of frames, and marks where runs began and
//     ended.
// The file is binary (docs/replays.md says why); EncodeReplay and DecodeReplay are its only
// readers and writers.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/store.h"
#include "platform/world.h"

namespace lr::app {

inline constexpr std::uint32_t kReplayFormat = 3;  // 2: frames without keys; 1: also without the zone
const char* GameVersion();  // the game's version, as replays name it

// A profile value before the session first touched it; none: the key did not exist.
struct ProfileValue {
  std::string key;
  std::optional<StoreValue> value;
};

struct ProfileWrite {
  std::string key;
  std::optional<StoreValue> value;  // none: the key was deleted
};

struct RecordFile {
  std::string name;
  std::string bytes;
};

// What the rewarded-video service answers; the values of LocalRewardedVideo's enums.
struct AdAnswers {
  std::uint8_t readiness = 0;
  std::uint8_t viewer = 0;
  friend bool operator==(const AdAnswers&, const AdAnswers&) = default;
};

// One frame's inputs. Between-frame inputs come before the frame, in this order: store
// writes, a scene load, app events.
struct FrameInput {
  float seconds = 0.0f;                   // the frame time handed to the frame
  std::int64_t clock = 0;                 // the clock's reading when the frame began
  int screenWidth = 0, screenHeight = 0;  // the screen's size in pixels
  AdAnswers ads;
  std::vector<ProfileWrite> storeWrites;
  std::string sceneLoad;                  // empty: none
  std::vector<AppEvent> appEvents;
  std::vector<PointerEvent> pointer;      // applied in the frame
  std::vector<std::string> keys;          // key and gamepad presses that reached the frame
};

// The game's state after a frame, in parts, so a mismatch can say what differs.
struct StateCheck {
  std::int64_t frame = 0;        // frames since the session began, 1 for the first
  std::uint64_t runner = 0;      // hash of the runner's position, velocity, speed and play flag
  std::uint64_t chaser = 0;      // hash of the guard's stumbles, distance and sight
  std::int32_t score = 0;
  std::int32_t coins = 0;
  std::uint32_t objects = 0;     // live objects
  friend bool operator==(const StateCheck&, const StateCheck&) = default;
};

// A run inside the session: from its start (frame of the first playing frame) to its end
// (the frame the end screens showed; 0 while it goes on).
struct RunMark {
  std::int64_t start = 0;
  std::int64_t end = 0;
  std::int32_t score = 0;
};

struct Replay {
  std::string gameVersion;
  std::uint64_t seed = 1;
  std::int32_t fps = 60;
  std::int64_t startClock = 0;
  std::uint32_t format = kReplayFormat;   // as read: older files lay out their frames otherwise
  std::optional<std::int32_t> zoneOffset;  // the local zone's seconds east of UTC at the start; none: format 1
  int screenWidth = 1080, screenHeight = 1920;
  AdAnswers startAds;
  std::vector<ProfileValue> profile;
  std::vector<RecordFile> files;
  std::string frames;  // the frame stream: FrameWriter's bytes, FrameReader reads them
  std::int64_t frameCount = 0;
  std::vector<StateCheck> checks;
  std::vector<RunMark> runs;
  std::int64_t showFrom = 0;  // frames before it replay as fast as they can, unseen
};

std::string EncodeReplay(const Replay& replay);
// Null, with *error saying why, for a file that is not a replay, is damaged, or is of
// another format or game version (a replay of another version would play wrongly).
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string* error);

// The frame stream: each frame as its changes from the one before.
class FrameWriter {
 public:
  FrameWriter(float seconds, std::int64_t clock, int screenWidth, int screenHeight, AdAnswers ads);
  void Add(const FrameInput& frame);
  const std::string& bytes() const { return bytes_; }
  std::int64_t count() const { return count_; }

 private:
  std::string bytes_;
  FrameInput last_;
  std::int64_t count_ = 0;
};

class FrameReader {
 public:
  explicit FrameReader(const Replay& replay);
  // The next frame, or none at the end; *error is set when the stream is damaged.
  std::optional<FrameInput> Next(std::string* error);
  std::int64_t read() const { return read_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  FrameInput last_;
  std::int64_t read_ = 0;
  std::int64_t count_ = 0;
  std::uint32_t format_ = kReplayFormat;
};

}  // namespace lr::app
