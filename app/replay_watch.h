#pragma once
// Watching a kept run from inside the game: the replay is played by the program itself,
// started again as `lanerush --replay FILE` (a replay starts from a fresh game, as the
// recording did), while the game waits; then the game goes on where it was.

#include <optional>

#include "platform/replays.h"

namespace lr {
class DataFolder;
class Window;
}  // namespace lr

namespace lr::app {

class KeptRuns final : public RunViewer {
 public:
  explicit KeptRuns(DataFolder& data) : data_(data) {}
  bool Has(KeptRun run) const override;
  void Watch(KeptRun run) override { pending_ = run; }

  // Plays the run asked for, if any: in a window when `window` is given (its events are
  // still handled while the replay plays), else headless. Its result line goes to the log.
  // True when a run was asked for.
  bool PlayPending(Window* window);

 private:
  DataFolder& data_;
  std::optional<KeptRun> pending_;
};

}  // namespace lr::app
