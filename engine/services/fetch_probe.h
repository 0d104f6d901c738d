#pragma once
// The connection check in the browser: each fetch is one GET of the probe address through the
// page's fetch(), with a total timeout; the browser follows redirects and checks TLS. No
// thread: the browser calls back between frames, and an ended fetch's outcome is handed to
// the game at the start of the next frame, as on desktop. The page's own site is asked
// plainly, and an HTTP error status counts as a failure; another site is asked without
// reading its answer (the browser would refuse it to the page), so any answer counts there.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/reachability.h"
#include "platform/world.h"

namespace lr {

class FetchProbe final : public ReachabilityProbe, public FrameStage {
 public:
  struct Limits {
    long totalMs = 5000;
  };

  FetchProbe(std::string address, Limits limits);  // add it to the world's stages too
  explicit FetchProbe(std::string address) : FetchProbe(std::move(address), Limits{}) {}
  ~FetchProbe() override;  // fetches still running end unheard

  std::shared_ptr<const ProbeOutcome> Fetch() override;
  void BeginFrame() override;  // ended fetches reach the game

  const std::string& address() const { return address_; }
  int waiting() const { return waiting_; }

  // The page's answer to fetch `id` (called by the browser, between frames).
  void Ended(int id, bool reachable, std::string error);

 private:
  struct Done {
    std::shared_ptr<ProbeOutcome> outcome;
    bool reachable = false;
    std::string error;
  };

  const std::string address_;
  const Limits limits_;
  const int self_;  // this probe's number for the page's callbacks
  int nextId_ = 1;
  std::unordered_map<int, std::shared_ptr<ProbeOutcome>> running_;
  std::vector<Done> ended_;
  int waiting_ = 0;
};

}  // namespace lr
