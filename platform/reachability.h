#pragma once
// The connection check: one web fetch of the configured probe address. The fetch runs away
// from the main thread; its outcome is filled in at the start of a frame, so a timed
// sequence waits for it with `co_await until([&] { return outcome->ended; })` and the
// frame itself never waits for the network.

#include <memory>

namespace lr {

struct ProbeOutcome {
  bool ended = false;      // the fetch has finished, well or not
  bool reachable = false;  // it finished without an error
};

class ReachabilityProbe {
 public:
  virtual ~ReachabilityProbe() = default;
  // Starts one fetch. With no address configured it ends unreachable, without a word.
  virtual std::shared_ptr<const ProbeOutcome> Fetch() = 0;
};

}  // namespace lr
