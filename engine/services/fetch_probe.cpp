#include "engine/services/fetch_probe.h"

#include <emscripten.h>

#include <map>

#include "platform/log.h"

namespace lr {

namespace {

// Live probes by number: a callback that arrives after its probe went finds none.
std::map<int, FetchProbe*>& Probes() {
  static std::map<int, FetchProbe*> probes;
  return probes;
}
int nextProbe = 1;

}  // namespace

// clang-format off
EM_JS(void, lr_fetch_probe_start, (int probe, int id, const char* address, int totalMs), {
  const url = UTF8ToString(address);
  const abort = new AbortController();
  const timer = setTimeout(function() { abort.abort(); }, totalMs);
  const done = function(ok, why) {
    clearTimeout(timer);
    const bytes = lengthBytesUTF8(why) + 1;
    const text = _malloc(bytes);
    stringToUTF8(why, text, bytes);
    _lr_fetch_probe_ended(probe, id, ok ? 1 : 0, text);
    _free(text);
  };
  fetch(url, { method: "GET", cache: "no-store", redirect: "follow", signal: abort.signal })
    .then(function(r) { done(r.ok, r.ok ? "" : "HTTP " + r.status); })
    .catch(function(e) {
      // Another site without CORS headers: the fetch is refused to the page, yet it went out
      // and came back; asked again without reading it, it tells reached from not reached.
      if (abort.signal.aborted) { done(false, "timed out"); return; }
      fetch(url, { method: "GET", cache: "no-store", mode: "no-cors", signal: abort.signal })
        .then(function() { done(true, ""); })
        .catch(function(e2) { done(false, abort.signal.aborted ? "timed out" : String(e2)); });
    });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void lr_fetch_probe_ended(int probe, int id, int reachable, const char* error) {
  const auto it = Probes().find(probe);
  if (it != Probes().end()) it->second->Ended(id, reachable != 0, error ? error : "");
}

FetchProbe::FetchProbe(std::string address, Limits limits)
    : address_(std::move(address)), limits_(limits), self_(nextProbe++) {
  Probes()[self_] = this;
}

FetchProbe::~FetchProbe() { Probes().erase(self_); }

std::shared_ptr<const ProbeOutcome> FetchProbe::Fetch() {
  auto outcome = std::make_shared<ProbeOutcome>();
  ++waiting_;
  if (address_.empty()) {
    ended_.push_back({outcome, false, {}});  // ends at the next frame, without a word
    return outcome;
  }
  const int id = nextId_++;
  running_[id] = outcome;
  lr_fetch_probe_start(self_, id, address_.c_str(), static_cast<int>(limits_.totalMs));
  return outcome;
}

void FetchProbe::Ended(int id, bool reachable, std::string error) {
  const auto it = running_.find(id);
  if (it == running_.end()) return;
  ended_.push_back({it->second, reachable, std::move(error)});
  running_.erase(it);
}

void FetchProbe::BeginFrame() {
  std::vector<Done> ended;
  ended.swap(ended_);
  for (Done& d : ended) {
    if (!d.reachable && !d.error.empty()) Log("connection check failed: " + d.error);
    d.outcome->reachable = d.reachable;
    d.outcome->ended = true;
    --waiting_;
  }
}

}  // namespace lr
