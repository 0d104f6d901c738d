#pragma once
// The runs the game keeps to watch again: the last run and the profile's best. The game's
// screens ask to watch one; the program plays it back (on a copy of the profile, with the
// replay bar) and the game goes on where it was.

#include <cstdint>

namespace lr {

enum class KeptRun : std::uint8_t { Last, Best };

class RunViewer {
 public:
  virtual ~RunViewer() = default;
  virtual bool Has(KeptRun run) const = 0;  // a replay of it is kept
  virtual void Watch(KeptRun run) = 0;      // played once the current frame is over
};

}  // namespace lr
