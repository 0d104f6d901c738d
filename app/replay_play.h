#pragma once
// Playing a replay back: the game runs every recorded frame with the recorded inputs, on a
// copy of the recorded profile in memory (the player's own profile is never touched), and
// after each checked frame compares the game's state with the recorded check. The first
// difference stops the replay with one line naming the frame and what differs.
//
//   std::optional<Replay> replay = DecodeReplay(bytes, &error);
//   auto game = Game::Create(ReplayGameOptions(*replay, options), &error,
//                            [&](Game& g) { player = std::make_unique<ReplayPlayer>(g, *replay); });
//   while (player->Step() == ReplayStatus::Playing) {}

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/store.h"

namespace lr::app {

class Game;

// A profile held in memory only: a replay's copy of the recorded values.
class MemoryStore final : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int GetInt(std::string_view key, int fallback = 0) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  std::optional<StoreValue> Get(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool SetAll(const std::vector<StoreWrite>& writes) override;
  bool Flush() override { return true; }

 private:
  std::map<std::string, StoreValue, std::less<>> values_;
};

enum class ReplayStatus { Playing, Finished, Differs, Damaged };

// The options a replay plays with: the recorded seed, frame rate and screen, in a data
// folder of its own; whether it shows in a window comes from `shown`.
Options ReplayGameOptions(const Replay& replay, const Options& shown, const std::filesystem::path& dataFolder);

class ReplayPlayer {
 public:
  // Call before the first scene loads (Game::Create's hook): the profile copy, the record
  // files, the clock and the pointer are set up for the replay. The player outlives the
  // game: its profile copy serves the game to the end.
  ReplayPlayer(Game& game, Replay replay);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  ReplayStatus Step();  // one recorded frame, with its check when it has one
  ReplayStatus status() const { return status_; }
  const std::string& message() const { return message_; }  // why it stopped
  std::int64_t frame() const { return frame_; }
  const Replay& replay() const { return replay_; }
  float nextFrameSeconds() const;  // the recorded frame time of the frame Step plays next
  std::size_t checksPassed() const { return nextCheck_; }
  // Objects the viewer adds over the game (the replay bar): left out of the checks' count.
  void SetViewerObjects(std::size_t count) { viewerObjects_ = count; }

 private:
  struct Reader;
  Game& game_;
  Replay replay_;
  MemoryStore store_;
  std::unique_ptr<Reader> reader_;
  std::int64_t frame_ = 0;
  std::size_t nextCheck_ = 0;
  std::size_t viewerObjects_ = 0;
  ReplayStatus status_ = ReplayStatus::Playing;
  std::string message_;
};

}  // namespace lr::app
