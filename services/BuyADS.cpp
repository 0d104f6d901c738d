#include "services/BuyADS.h"

#include <charconv>
#include <memory>

#include "economy/managerdata.h"
#include "platform/ads.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/reachability.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "player/Playermuving.h"

namespace lr {

namespace {

constexpr float kBannerFirst = 0.5f;   // the banner's "open" state plays before its animator runs
constexpr float kBannerHold = 1.5f;    // then twice this before it closes
constexpr float kPayoutDelay = 0.2f;   // from opening a link to paying for it
constexpr float kLinkRest = 3.0f;      // from opening a link to taking the next
constexpr float kVideoPoll = 0.25f;    // game time between two asks while no video is ready
constexpr float kCountersFrom = -5.0f; // runner depth from which the tab's own counters are shown
constexpr float kShowTextFrom = -4.0f;
constexpr const char* kPaidPrefix = "promotionpaid:";
constexpr const char* kVideoPlacement = "video";

// A whole number of coins from 0 to the cap, written in plain digits; anything else is none.
std::optional<int> CoinsOf(const std::string& text) {
  int value = -1;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 0 || value > BuyADS::kMaxCoins)
    return std::nullopt;
  return value;
}

void SetText(Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void BuyADS::OnStart() {
  Instance = this;
  if (amin) amin->SetEnabled(false);
  GetLisGame();
  WhatFBlog();
}

void BuyADS::OnDisable() {
  for (const SequenceId id : running_) StopSequence(id);
  running_.clear();
  alow = true;
  continuedjumptolink = true;  // a stopped check leaves no link waiting to open
  if (amin) amin->SetEnabled(false);
  if (aminnotinternet) aminnotinternet->SetEnabled(false);
  Park(showbtnss, showbtnss);
  Park(showbtnssnotinternet, showbtnss);
}

// ---- Buttons ------------------------------------------------------------------------------------

void BuyADS::Getvaluue(const Label* value) { valuecoin = value ? value->text : std::string(); }

void BuyADS::jumptolink(std::string Geturl) {
  if (!alow) return;
  Track(StartSequence(Jump(std::move(Geturl), valuecoin)));
}

void BuyADS::Earm_tovide() { Track(StartSequence(CheckForVideo())); }

void BuyADS::StartAddcoinToLogFacebook(std::string value) { Track(StartSequence(ShowInformation(std::move(value)))); }

void BuyADS::StartAnimation(std::string value) { Track(StartSequence(CheckOnly(std::move(value)))); }

void BuyADS::Showtxt(bool alow) { SetText(GetEarm, alow ? "You Got" : "Log to get coin"); }

void BuyADS::WhatFBlog() {
  const KeyValueStore* store = services().store;
  if (showbtn) showbtn->SetActive(!store || store->GetInt("alowgetcoin") == 0);
}

void BuyADS::GetLisGame() {
  for (GameObject* entry : lisapp)
    if (entry && entry->CompareTag("appios")) entry->SetActive(false);
}

void BuyADS::showText() {
  const Playermuving* runner = Playermuving::player.get();
  const managerdata* profile = managerdata::manager.get();
  if (!runner || !profile || !(runner->transform().position().z > kShowTextFrom)) return;
  SetText(textkey, std::to_string(profile->getkey()));
  SetText(texcoin, std::to_string(profile->Getcoin()));
}

// ---- Sequences ----------------------------------------------------------------------------------

// The wait holds a plain pointer: the sequence's own shared pointer keeps the outcome alive.
WaitUntil BuyADS::Ended(const ProbeOutcome& outcome) {
  const ProbeOutcome* watched = &outcome;
  return until([watched] { return watched->ended; });
}

std::shared_ptr<const ProbeOutcome> BuyADS::Check() {
  if (ReachabilityProbe* probe = services().probe) return probe->Fetch();
  auto none = std::make_shared<ProbeOutcome>();  // no probe at all: never online
  none->ended = true;
  return none;
}

Sequence BuyADS::Jump(std::string url, std::string coins) {
  const std::shared_ptr<const ProbeOutcome> check = Check();
  co_await Ended(*check);
  if (check->reachable && continuedjumptolink) {
    continuedjumptolink = false;
    if (LinkOpener* links = services().links) links->Open(url);
    StartSequence(Payout(url, std::move(coins)));  // not tracked: it is due even if the tab hides
    co_await wait_seconds(kLinkRest);
    continuedjumptolink = true;
    alow = true;
  } else if (check->reachable) {
    continuedjumptolink = true;  // another link has just opened: this press opens nothing
    alow = true;
  } else {
    Park(showbtnss, showbtnss);
    co_await Banner(aminnotinternet, false);
    continuedjumptolink = true;
    alow = true;
  }
}

Sequence BuyADS::Payout(std::string url, std::string coins) {
  co_await wait_seconds(kPayoutDelay);
  if (!alow) co_return;
  continuedjumptolink = true;
  RefreshCounters();
  Pay(url, coins);
  RefreshCounters();  // and again, so the counter shows what was just paid
}

void BuyADS::Pay(const std::string& url, const std::string& coins) {
  const std::optional<int> amount = CoinsOf(coins);
  if (!amount) {
    Log("earn coins: '" + coins + "' is not a coin value; nothing paid");
    return;
  }
  KeyValueStore* store = services().store;
  managerdata* profile = managerdata::manager.get();
  if (!store || !profile) return;
  const std::string paid = kPaidPrefix + url;
  if (store->GetInt(paid) != 0) return;  // this entry has paid already
  store->SetInt(paid, 1);                 // marked first: a crash between the two never pays twice
  profile->savecoin(*amount);
}

Sequence BuyADS::CheckForVideo() {
  const std::shared_ptr<const ProbeOutcome> check = Check();
  co_await Ended(*check);
  if (!check->reachable) {
    if (aminnotinternet) co_await Banner(aminnotinternet, false);
    co_return;
  }
  RewardedVideo* ads = services().ads;
  while (!ads || !ads->IsReady(kVideoPlacement)) {
    co_await wait_seconds(kVideoPoll);
    ads = services().ads;
  }
  PlacementContent* content = ads->GetPlacementContent(kVideoPlacement);
  if (!content || !content->IsShowableAd()) co_return;
  ShowVideo(*content);
}

// Outside the sequence: the answer comes later, and holds only a weak reference to the tab.
void BuyADS::ShowVideo(PlacementContent& content) {
  const Ref<BuyADS> self(this);
  content.Show([self](ShowResult result) {
    BuyADS* tab = self.get();
      managerdata* profile = managerdata::manager.get();
    if (!tab || !profile || result != ShowResult::Finished) return;  // skipped or failed pays nothing
    profile->savecoin(tab->videocoins);
    tab->RefreshCounters();
  });
}

Sequence BuyADS::ShowInformation(std::string value) {
  if (!alow) co_return;
  alow = false;
  if (amin) {
    amin->SetEnabled(true);
    amin->Play("open");
  }
  SetText(Information, std::move(value));
  co_await Banner(amin, true);
  RefreshCounters();
  alow = true;
}

Sequence BuyADS::CheckOnly(std::string value) {
  const std::shared_ptr<const ProbeOutcome> check = Check();
  co_await Ended(*check);
  // The three-key offer behind this button is not granted in this build: the check is all.
  (void)(value == "Get 3 keys");
}

Sequence BuyADS::Banner(Animator* animator, bool started) {
  if (!animator) co_return;
  if (!started) animator->Play("open");
  co_await wait_seconds(kBannerFirst);
  animator->SetEnabled(true);
  co_await wait_seconds(kBannerHold);
  animator->SetBool("open", true);
  co_await wait_seconds(kBannerHold);
  animator->SetBool("open", false);
  animator->SetEnabled(false);
}

// ---- Helpers ------------------------------------------------------------------------------------

// A parked banner waits just above the top edge: H + H / 10 in whole pixels.
void BuyADS::Park(GameObject* banner, const GameObject* like) {
  if (!banner || !like) return;
  const Screen* screen = services().screen;
  const int h = screen ? screen->height : Screen{}.height;
  const Vec3 from = like->transform().position();
  banner->transform().SetPosition({from.x, static_cast<float>(h + h / 10), from.z});
}

void BuyADS::RefreshCounters() {
  const Playermuving* runner = Playermuving::player.get();
  if (runner && runner->transform().position().z >= kCountersFrom) showText();
  // Below that depth the counters belong to the shop's own refresh.
}

}  // namespace lr
