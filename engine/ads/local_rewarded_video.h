#pragma once
// The rewarded-video service where there is no ad network: a local "video" that is ready a
// short load after the service is initialised, and shows as a full-screen card over the game
// with a countdown and a skip button. Watched to the end it reports finished; skipped,
// skipped; shown while not ready, failed. After each showing the next video loads.
//
// Headless runs have no one to watch: the console decides how the service answers from then
// on (ready or not, and whether a shown video finishes, is skipped or fails). Times are real
// seconds: a video plays on whatever the game's time scale is, paused or not.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/object.h"
#include "platform/ref.h"
#include "platform/world.h"

namespace lr {

class Label;
class Slider;

class LocalRewardedVideo final : public RewardedVideo, public PlacementContent, public FrameStage {
 public:
  static constexpr float kLoadSeconds = 1.0f;    // from initialising, or the last showing, to ready
  static constexpr float kVideoSeconds = 5.0f;   // a video watched to its end
  static constexpr const char* kPlacement = "video";
  static constexpr int kCardOrder = 1000;        // over every canvas of the game

  // Whether a video is ready: after its load, always, or never.
  enum class Readiness { AfterLoad, Always, Never };
  // What a shown video does: plays until its end or the skip button, or ends at once so.
  enum class Viewer { Watch, Finish, Skip, Fail };

  explicit LocalRewardedVideo(World& world);  // add it to the world's stages too

  // ---- RewardedVideo ----
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsReady(std::string_view placement) const override;
  PlacementContent* GetPlacementContent(std::string_view placement) override;

  // ---- PlacementContent: the one video of the placement ----
  bool IsShowableAd() const override { return true; }
  void Show(std::function<void(ShowResult)> finished) override;

  // ---- Frame stage: the load, the countdown and the answer ----
  void Animate(float scaled, float unscaled) override;

  // ---- Headless answers (the console's `ad`) ----
  void SetReadiness(Readiness readiness) { readiness_ = readiness; }
  void SetViewer(Viewer viewer) { viewer_ = viewer; }
  Readiness readiness() const { return readiness_; }
  Viewer viewer() const { return viewer_; }

  // ---- Read-outs ----
  bool initialized() const { return !gameId_.empty(); }
  const std::string& gameId() const { return gameId_; }
  bool showing() const { return static_cast<bool>(callback_); }
  int showCount() const { return showCount_; }

  void Skip();  // the card's skip button

 private:
  void OpenCard();
  void CloseCard();
  void End(ShowResult result);  // the card goes; the answer comes at the next animation turn
  void UpdateCard();

  World& world_;
  std::string gameId_;
  Readiness readiness_ = Readiness::AfterLoad;
  Viewer viewer_ = Viewer::Watch;
  float loaded_ = 0.0f;              // seconds the current video has been loading
  float remaining_ = 0.0f;           // seconds of the video still to play
  std::function<void(ShowResult)> callback_;
  std::vector<std::pair<std::function<void(ShowResult)>, ShowResult>> pending_;  // answers to deliver
  int showCount_ = 0;
  Ref<GameObject> card_;
  Label* countdown_ = nullptr;
  Slider* progress_ = nullptr;
};

}  // namespace lr
