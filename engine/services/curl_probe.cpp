#include "engine/services/curl_probe.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>

#include "platform/log.h"

namespace lr {

// libcurl, loaded by the probe's worker (started by the first check) rather than linked: with
// the TLS, Kerberos, LDAP, SSH and other libraries it brings in it is some forty of the
// libraries a process would otherwise load and relocate before main, which every start paid
// for the few checks the earn-coins tab makes.
// Each function the probe calls: its field and libcurl's name for it.
#define LR_CURL_FUNCTIONS(X)                \
  X(globalInit, curl_global_init)           \
  X(multiInit, curl_multi_init)             \
  X(multiCleanup, curl_multi_cleanup)       \
  X(multiWakeup, curl_multi_wakeup)         \
  X(multiAdd, curl_multi_add_handle)        \
  X(multiRemove, curl_multi_remove_handle)  \
  X(multiPerform, curl_multi_perform)       \
  X(multiInfoRead, curl_multi_info_read)    \
  X(multiPoll, curl_multi_poll)             \
  X(easyInit, curl_easy_init)               \
  X(easySetopt, curl_easy_setopt)           \
  X(easyCleanup, curl_easy_cleanup)         \
  X(easyStrerror, curl_easy_strerror)

struct CurlLibrary {
#define LR_CURL_FIELD(field, symbol) decltype(&symbol) field = nullptr;
  LR_CURL_FUNCTIONS(LR_CURL_FIELD)
#undef LR_CURL_FIELD
};

namespace {

template <typename Function>
bool Bind(void* library, const char* name, Function* function, std::string* missing) {
  *function = reinterpret_cast<Function>(dlsym(library, name));
  if (!*function) *missing += std::string(missing->empty() ? "" : ", ") + name;
  return *function != nullptr;
}

bool Load(CurlLibrary* curl, std::string* error) {
  void* library = dlopen(LR_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);  // kept for the process's life
  if (!library) {
    const char* why = dlerror();
    *error = std::string("cannot load ") + LR_CURL_LIBRARY + (why ? std::string(": ") + why : std::string());
    return false;
  }
  std::string missing;
  bool all = true;
#define LR_CURL_BIND(field, symbol) all &= Bind(library, #symbol, &curl->field, &missing);
  LR_CURL_FUNCTIONS(LR_CURL_BIND)
#undef LR_CURL_BIND
  if (!all) {
    *error = std::string(LR_CURL_LIBRARY) + " lacks " + missing;
    return false;
  }
  if (curl->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    *error = "curl would not start";
    return false;
  }
  return true;
}

// The library, loaded and started once for the process (by the first probe's worker); null
// and *error when it cannot be.
const CurlLibrary* Curl(std::string* error) {
  static std::mutex loading;
  static CurlLibrary curl;
  static bool tried = false, loaded = false;
  static std::string failure;
  const std::lock_guard<std::mutex> lock(loading);
  if (!tried) {
    tried = true;
    loaded = Load(&curl, &failure);
  }
  if (!loaded) *error = failure;
  return loaded ? &curl : nullptr;
}

size_t Discard(char* /*data*/, size_t size, size_t count, void* /*user*/) { return size * count; }

}  // namespace

CurlProbe::CurlProbe(std::string address, Limits limits) : address_(std::move(address)), limits_(limits) {}

CurlProbe::~CurlProbe() {
  if (!worker_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
  }
  worker_.join();
}

std::shared_ptr<const ProbeOutcome> CurlProbe::Fetch() {
  auto outcome = std::make_shared<ProbeOutcome>();
  ++waiting_;
  if (address_.empty()) {  // every check fails at once; no worker needed
    noAddress_.push_back(outcome);
    return outcome;
  }
  // The worker, and curl with it, only from the first check: the game's start loads none of it.
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!curlError_.empty()) {
    ended_.push_back({outcome, false, curlError_});
  } else {
    toStart_.push_back(outcome);  // a worker still loading curl takes it once it has
    if (multi_) curl_->multiWakeup(static_cast<CURLM*>(multi_));
  }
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
  std::string loadError;
  const CurlLibrary* curl = Curl(&loadError);
  CURLM* multi = curl ? curl->multiInit() : nullptr;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!multi) {
      curlError_ = curl ? "curl would not start" : loadError;
      for (auto& outcome : toStart_) ended_.push_back({outcome, false, curlError_});
      toStart_.clear();
    }
    curl_ = curl;
    multi_ = multi;
  }
  if (!multi) {
    LogError("connection check: " + curlError_ + "; every check fails");
    return;
  }
  std::map<CURL*, std::shared_ptr<ProbeOutcome>> running;
  auto finish = [&](CURL* easy, bool reachable, std::string error) {
    Ended ended{running[easy], reachable, std::move(error)};
    curl->multiRemove(multi, easy);
    curl->easyCleanup(easy);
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
      CURL* easy = curl->easyInit();
      if (!easy) {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_.push_back({outcome, false, "curl would not start a transfer"});
        continue;
      }
      curl->easySetopt(easy, CURLOPT_URL, address_.c_str());
      curl->easySetopt(easy, CURLOPT_HTTPGET, 1L);
      curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectMs);
      curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalMs);
      curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl->easySetopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
      curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
      curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
      curl->easySetopt(easy, CURLOPT_FAILONERROR, 1L);  // an HTTP error status is no connection
      curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, Discard);
      curl->easySetopt(easy, CURLOPT_USERAGENT, "LaneRush connection check");
      running[easy] = std::move(outcome);
      if (curl->multiAdd(multi, easy) != CURLM_OK) finish(easy, false, "curl would not take the transfer");
    }

    int still = 0;
    curl->multiPerform(multi, &still);
    int left = 0;
    while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const CURLcode result = message->data.result;
      finish(message->easy_handle, result == CURLE_OK, curl->easyStrerror(result));
    }
    curl->multiPoll(multi, nullptr, 0, 1000, nullptr);  // woken early by a new fetch or the end
  }
  for (auto& [easy, outcome] : running) {
    curl->multiRemove(multi, easy);
    curl->easyCleanup(easy);
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    multi_ = nullptr;  // nobody wakes it from here on
  }
  curl->multiCleanup(multi);
}

}  // namespace lr
