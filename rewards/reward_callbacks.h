#pragma once
// The callback list of a reward timer: what its owner wants called when a reward is due.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace lr {

using RewardCallback = std::function<void(int)>;

// Identifies an added callback, for removing it (two std::functions cannot be compared).
struct RewardCallbackId {
  int value = 0;
  explicit operator bool() const { return value != 0; }
};

class RewardCallbacks {
 public:
  RewardCallbackId Add(RewardCallback callback) {
    entries_.push_back({++lastId_, std::move(callback)});
    return {lastId_};
  }
  void Remove(RewardCallbackId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id.value; });
  }
  // On a copy: a callback may add or remove callbacks.
  void Call(int value) const {
    const std::vector<Entry> now = entries_;
    for (const Entry& e : now)
      if (e.callback) e.callback(value);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int id;
    RewardCallback callback;
  };
  std::vector<Entry> entries_;
  int lastId_ = 0;
};

}  // namespace lr
