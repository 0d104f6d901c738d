#pragma once
// The connection check on libcurl: each fetch is one GET of the probe address, run on one
// worker thread that carries every fetch at once (curl's multi interface; the worker starts
// with the first fetch and loads libcurl then, so a process that checks nothing loads none of
// it), with connect and
// total timeouts, a few redirects at most, http and https only and TLS verified. An ended
// fetch's outcome is handed to the game at the start of the next frame, on the main thread,
// so a sequence waiting on it resumes at a frame boundary and no frame waits for the network.
// An HTTP error status counts as a failure.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/reachability.h"
#include "platform/world.h"

namespace lr {

struct CurlLibrary;  // libcurl's functions, once loaded

class CurlProbe final : public ReachabilityProbe, public FrameStage {
 public:
  struct Limits {
    long connectMs = 3000;
    long totalMs = 5000;
    long maxRedirects = 3;
  };

  explicit CurlProbe(std::string address, Limits limits);  // add it to the world's stages too
  explicit CurlProbe(std::string address) : CurlProbe(std::move(address), Limits{}) {}
  ~CurlProbe() override;  // ends the fetches still running

  std::shared_ptr<const ProbeOutcome> Fetch() override;
  void BeginFrame() override;  // ended fetches reach the game

  const std::string& address() const { return address_; }
  int waiting() const { return waiting_; }  // fetches started and not yet handed over

 private:
  struct Ended {
    std::shared_ptr<ProbeOutcome> outcome;
    bool reachable = false;
    std::string error;
  };
  void Work();

  const std::string address_;
  const Limits limits_;
  std::mutex mutex_;
  const CurlLibrary* curl_ = nullptr;  // set by the worker once loaded; guarded by mutex_
  void* multi_ = nullptr;  // CURLM, used by the worker; guarded by mutex_ (waking it is safe from anywhere)
  std::string curlError_;  // why the worker could not start curl; guarded by mutex_
  std::vector<std::shared_ptr<ProbeOutcome>> toStart_;  // guarded by mutex_
  std::vector<Ended> ended_;                            // guarded by mutex_
  bool stop_ = false;                                   // guarded by mutex_
  std::vector<std::shared_ptr<ProbeOutcome>> noAddress_;  // main thread: end at the next frame
  int waiting_ = 0;                                        // main thread
  std::thread worker_;
};

}  // namespace lr
