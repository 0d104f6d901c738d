#include "engine/services/curl_probe.h"

#include <curl/curl.h>

#include <map>

#include "platform/log.h"

namespace lr {

namespace {

std::once_flag curlReady;

size_t Discard(char* /*data*/, size_t size, size_t count, void* /*user*/) { return size * count; }

}  // namespace

CurlProbe::CurlProbe(std::string address, Limits limits) : address_(std::move(address)), limits_(limits) {
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (address_.empty()) return;  // every check fails at once; no worker needed
  multi_ = curl_multi_init();
  if (!multi_) {
    LogError("connection check: curl would not start; every check fails");
    return;
  }
  worker_ = std::thread([this] { Work(); });
}

CurlProbe::~CurlProbe() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<const ProbeOutcome> CurlProbe::Fetch() {
  auto outcome = std::make_shared<ProbeOutcome>();
  ++waiting_;
  if (!worker_.joinable()) {
    noAddress_.push_back(outcome);
    return outcome;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    toStart_.push_back(outcome);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return outcome;
}

void CurlProbe::BeginFrame() {
  for (const auto& outcome : noAddress_) outcome->ended = true;  // reachable stays false
  waiting_ -= static_cast<int>(noAddress_.size());
  noAddress_.clear();
  std::vector<Ended> ended;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ended.swap(ended_);
  }
  for (Ended& e : ended) {
    if (!e.reachable) Log("connection check failed: " + e.error);
    e.outcome->reachable = e.reachable;
    e.outcome->ended = true;
    --waiting_;
  }
}

void CurlProbe::Work() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::shared_ptr<ProbeOutcome>> running;
  auto finish = [&](CURL* easy, bool reachable, std::string error) {
    Ended ended{running[easy], reachable, std::move(error)};
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    running.erase(easy);
    const std::lock_guard<std::mutex> lock(mutex_);
    ended_.push_back(std::move(ended));
  };

  while (true) {
    std::vector<std::shared_ptr<ProbeOutcome>> starting;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) break;
      starting.swap(toStart_);
    }
    for (auto& outcome : starting) {
      CURL* easy = curl_easy_init();
      if (!easy) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_.push_back({outcome, false, "curl would not start a transfer"});
        continue;
      }
      curl_easy_setopt(easy, CURLOPT_URL, address_.c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalMs);
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
      curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is no connection
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
      curl_easy_setopt(easy, CURLOPT_USERAGENT, "LaneRush connection check");
      running[easy] = std::move(outcome);
      if (curl_multi_add_handle(multi, easy) != CURLM_OK) finish(easy, false, "curl would not take the transfer");
    }

    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const CURLcode result = message->data.result;
      finish(message->easy_handle, result == CURLE_OK, curl_easy_strerror(result));
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // woken early by a new fetch or the end
  }
  for (auto& [easy, outcome] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

}  // namespace lr
