/*
 * Runs a pretend rewarded video as a small state machine driven by Animate. Initialize starts the
 * load, Animate counts it up, and Show stores the caller's callback and opens the card. Animate
 * then counts the video down until End closes the card and queues the answer, which the next
 * Animate delivers. The stored callback_ doubles as the "showing" flag, so it must be non-empty
 * exactly while a video plays.
 */
#include "engine/ads/local_rewarded_video.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/ui.h"
#include "platform/ui_picture.h"

namespace lr {

namespace {

const Vec4 kBlack{0.02f, 0.02f, 0.04f, 1.0f};
const Vec4 kScreen{0.10f, 0.12f, 0.20f, 1.0f};
const Vec4 kLight{1.0f, 1.0f, 1.0f, 0.92f};
const Vec4 kGroove{1.0f, 1.0f, 1.0f, 0.18f};
const Vec4 kBar{1.0f, 0.78f, 0.16f, 1.0f};

GameObject& Placed(World& world, GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<Widget>().Place(anchor, position, size);
  return object;
}

GameObject& Filled(World& world, GameObject& parent, std::string name) {
  GameObject& object = world.CreateObject(std::move(name), &parent);
  object.AddComponent<Widget>().Stretch();
  return object;
}

}  // namespace

LocalRewardedVideo::LocalRewardedVideo(World& world) : world_(world) {}

void LocalRewardedVideo::Initialize(std::string_view gameId, bool testMode) {
  if (gameId.empty()) {
    LogWarning("rewarded video: no game identifier, so no videos");
    return;
  }
  if (gameId == gameId_) return;  // every start of the game scene asks again; the loaded video stays
  gameId_ = std::string(gameId);
  loaded_ = 0.0f;
  Log("rewarded video: local service for '" + gameId_ + "'" + (testMode ? " (test mode)" : ""));
}

// The first check comes before the readiness mode, so even Always answers false before
// initialising, for another placement, or while a video is showing.
bool LocalRewardedVideo::IsReady(std::string_view placement) const {
  if (!initialized() || placement != kPlacement || showing()) return false;
  switch (readiness_) {
    case Readiness::Always: return true;
    case Readiness::Never: return false;
    case Readiness::AfterLoad: return loaded_ >= kLoadSeconds;
  }
  return false;
}

// A non-null result does not mean a video is ready: the content is returned during loading and
// showing too, and Show then answers Failed.
PlacementContent* LocalRewardedVideo::GetPlacementContent(std::string_view placement) {
  return initialized() && placement == kPlacement ? this : nullptr;
}

void LocalRewardedVideo::Show(std::function<void(ShowResult)> finished) {
  // An empty callback would leave showing() false with the card open, so the countdown would not
  // run and Skip would do nothing. A do-nothing function keeps the flag true.
  if (!finished) finished = [](ShowResult) {};
  if (!IsReady(kPlacement) || viewer_ == Viewer::Fail) {
    // Nothing plays: the answer still comes later, as from a real service.
    pending_.emplace_back(std::move(finished), ShowResult::Failed);
    return;
  }
  ++showCount_;
  callback_ = std::move(finished);
  loaded_ = 0.0f;  // the next video loads once this one is done
  remaining_ = kVideoSeconds;
  OpenCard();
  // For these two viewers the card opens and closes within this call and the showing is counted,
  // but the answer still waits for Animate.
  if (viewer_ == Viewer::Finish) End(ShowResult::Finished);
  if (viewer_ == Viewer::Skip) End(ShowResult::Skipped);
}

void LocalRewardedVideo::Skip() {
  if (showing()) End(ShowResult::Skipped);
}

void LocalRewardedVideo::End(ShowResult result) {
  pending_.emplace_back(std::move(callback_), result);
  // A moved-from std::function has no guaranteed state, and showing() must turn false here.
  callback_ = nullptr;
  CloseCard();
}

void LocalRewardedVideo::Animate(float /*scaled*/, float unscaled) {
  // Answers of the last frame first: a callback may ask for the next video.
  std::vector<std::pair<std::function<void(ShowResult)>, ShowResult>> answers;
  // Swapped out because a callback may call Show, which can append to pending_ during the loop;
  // such an answer waits for the next frame. Under AfterLoad a new Show from the video's own
  // callback fails, as loaded_ is still 0 then.
  answers.swap(pending_);
  for (auto& [callback, result] : answers) callback(result);

  if (showing()) {
    // From 5.0 seconds in steps of 0.5, the tenth step reaches 0 and ends the video.
    remaining_ -= unscaled;
    if (remaining_ <= 0.0f) {
      End(ShowResult::Finished);
      return;
    }
    UpdateCard();
  } else if (initialized()) {
    loaded_ += unscaled;
  }
}

// ---- The card -------------------------------------------------------------------------------

void LocalRewardedVideo::OpenCard() {
  CloseCard();
  GameObject& root = world_.CreateObject("adcard");
  world_.KeepAcrossLoads(root);  // a video outlives a scene load, as an ad's own screen would
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceSize = {1080.0f, 1920.0f};
  canvas.scaling = CanvasScaling::Expand;
  canvas.sortOrder = kCardOrder;

  GameObject& back = Filled(world_, root, "adbackground");
  back.AddComponent<Panel>().colour = kBlack;  // the game's buttons are out of reach meanwhile

  GameObject& screen = Placed(world_, back, "adscreen", {0.5f, 0.5f}, {0.0f, 120.0f}, {960.0f, 540.0f});
  screen.AddComponent<Image>().picture = MakeRoundedRectPicture(960, 540, 36.0f, kScreen);
  GameObject& play = Placed(world_, screen, "adplayicon", {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f});
  play.AddComponent<Image>().picture = MakePlayIconPicture(180, kLight);

  GameObject& groove = Placed(world_, back, "adprogress", {0.5f, 0.5f}, {0.0f, -210.0f}, {960.0f, 24.0f});
  progress_ = &groove.AddComponent<Slider>();
  progress_->backgroundColour = kGroove;
  progress_->fillColour = kBar;
  progress_->SetMaxValue(kVideoSeconds);

  GameObject& count = Placed(world_, back, "adcountdown", {0.5f, 0.5f}, {0.0f, -330.0f}, {400.0f, 140.0f});
  countdown_ = &count.AddComponent<Label>();
  countdown_->fontSize = 96.0f;
  countdown_->alignment = LabelAlign::Centre;
  countdown_->colour = kLight;

  // Skip: a fast-forward mark, in no language, at the top corner where a thumb finds it.
  GameObject& skip = Placed(world_, back, "adskip", {1.0f, 1.0f}, {-40.0f, -60.0f}, {240.0f, 150.0f});
  skip.GetComponent<Widget>()->safeArea = true;
  skip.AddComponent<Image>().picture = MakeRoundedRectPicture(240, 150, 75.0f, {1.0f, 1.0f, 1.0f, 0.22f});
  // The handler holds a plain this, so the service must outlive the card.
  skip.AddComponent<Button>().onClick = [this] { Skip(); };
  GameObject& first = Placed(world_, skip, "adskipicon", {0.5f, 0.5f}, {-32.0f, 0.0f}, {72.0f, 72.0f});
  first.AddComponent<Image>().picture = MakePlayIconPicture(72, kLight);
  // The two 72-wide icons sit 64 apart, overlapping by 8 to read as one mark.
  GameObject& second = Placed(world_, skip, "adskipicon2", {0.5f, 0.5f}, {32.0f, 0.0f}, {72.0f, 72.0f});
  second.AddComponent<Image>().picture = MakePlayIconPicture(72, kLight);

  // Set before UpdateCard, which returns at once while card_ is empty.
  card_ = &root;
  UpdateCard();
}

// Rounds the countdown up so that 0 does not show while time remains: with 3.2 seconds left the
// label reads 4 and the bar stands at 1.8 of 5.
void LocalRewardedVideo::UpdateCard() {
  if (!card_) return;
  if (countdown_) countdown_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
  if (progress_) progress_->SetValue(kVideoSeconds - remaining_);
}

// Harmless with no card open. The label and slider pointers are plain ones into the card, so they
// are cleared along with it.
void LocalRewardedVideo::CloseCard() {
  if (GameObject* card = card_.get()) world_.Destroy(card);
  card_ = nullptr;
  countdown_ = nullptr;
  progress_ = nullptr;
}

}  // namespace lr
