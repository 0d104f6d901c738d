#include "platform/disk_sync.h"

#include <algorithm>
#include <utility>
#include <vector>

#if LR_SYNC_WORKER
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace lr {
namespace {

class InlineSync final : public DiskSync {
 public:
  void Ask(const std::string&, Job job) override { job(); }
  void Drain() override {}
};

#if LR_SYNC_WORKER

// Waits a little after the first job of a batch, so the writes of one frame (a pickup
// writes two or three values) share one sync.
constexpr std::chrono::milliseconds kGather{100};
static_assert(kGather < kSyncWindow);

class WorkerSync final : public DiskSync {
 public:
  WorkerSync() : thread_([this] { Loop(); }) {}

  ~WorkerSync() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();  // after the last batch: nothing asked for is left undone
  }

  void Ask(const std::string& key, Job job) override {
    {
      const std::lock_guard lock(mutex_);
      const auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Keyed& k) { return k.key == key; });
      if (same != waiting_.end()) {
        same->job = std::move(job);
        return;
      }
      if (waiting_.empty()) firstAsked_ = std::chrono::steady_clock::now();
      waiting_.push_back({key, std::move(job)});
    }
    wake_.notify_one();
  }

  void Drain() override {
    std::unique_lock lock(mutex_);
    if (waiting_.empty() && !running_) return;
    urgent_ = true;
    wake_.notify_one();
    done_.wait(lock, [this] { return waiting_.empty() && !running_; });
  }

 private:
  struct Keyed {
    std::string key;
    Job job;
  };

  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and nothing left
      wake_.wait_until(lock, firstAsked_ + kGather, [this] { return urgent_ || stopping_; });
      std::vector<Keyed> batch = std::move(waiting_);
      waiting_.clear();
      urgent_ = false;
      running_ = true;
      lock.unlock();
      for (Keyed& k : batch) k.job();
      batch.clear();  // the jobs' captures go here, off the lock
      lock.lock();
      running_ = false;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;  // a job asked for, a drain, the stop
  std::condition_variable done_;  // a batch finished
  std::vector<Keyed> waiting_;    // a handful at most: searched by key
  std::chrono::steady_clock::time_point firstAsked_;
  bool urgent_ = false;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

#endif

}  // namespace

std::unique_ptr<DiskSync> MakeDiskSync(SyncPlace place) {
#if LR_SYNC_WORKER
  if (place == SyncPlace::Worker) return std::make_unique<WorkerSync>();
#else
  (void)place;
#endif
  return std::make_unique<InlineSync>();
}

}  // namespace lr
