#pragma once
// Rewarded videos: an ad service that shows a video the player may watch to its end for a
// reward. The game asks whether a placement is ready, takes its content and shows it; the
// service answers once, later, on the main thread, with how the showing ended.

#include <functional>
#include <string_view>

namespace lr {

enum class ShowResult { Failed, Skipped, Finished };

// What a placement holds at the moment it is asked for.
class PlacementContent {
 public:
  virtual ~PlacementContent() = default;
  virtual bool IsShowableAd() const = 0;                             // a video that can be shown
  virtual void Show(std::function<void(ShowResult)> finished) = 0;  // `finished` comes once, later
};

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;  // prepares the service; repeatable
  virtual bool IsReady(std::string_view placement) const = 0;           // a video can be shown now
  virtual PlacementContent* GetPlacementContent(std::string_view placement) = 0;  // null: none
};

}  // namespace lr
