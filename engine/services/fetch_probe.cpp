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
  // Another site answers a page only with its leave (CORS); asked without reading the answer
  // (no-cors), the fetch still tells reached from not reached, and the console stays quiet.
  let own = false;
  try { own = new URL(url, location.href).origin === location.origin; }
  catch (e) { done(false, "not a web address"); return; }
  fetch(url, { method: "GET", cache: "no-store", redirect: "follow", mode: own ? "same-origin" : "no-cors",
               signal: abort.signal })
    .then(function(r) { done(r.ok || r.type === "opaque", r.ok || r.type === "opaque" ? "" : "HTTP " + r.status); })
    .catch(function(e) { done(false, abort.signal.aborted ? "timed out" : String(e)); });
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
