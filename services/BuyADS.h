#pragma once
// The earn-coins tab of the shop: links to other apps, each paying its coins the first time
// the player follows it; a connection check before every link and before the tab's video
// button, with a no-internet banner when it fails; an information banner; the tab's coin and
// key counters; and the social-login offer, shown while "alowgetcoin" is 0 or absent.
//
// Each promotion entry pays once per profile (remembered in the store under
// "promotionpaid:" and its link); later presses still open the link. A coin value that is not
// a whole number from 0 to kMaxCoins pays nothing. Hiding the tab ends its banners and
// checks, parks both banners above the screen and lets the tab take requests again; a
// payout already due still comes.
//
// Scene data: the widgets below, the promotion entries in `lisapp` (tag "appios" for another
// platform, hidden), two banners with their animators ("open" state and bool).

#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/object.h"

namespace lr {

class Animator;
class Label;
struct ProbeOutcome;

class BuyADS : public Component {
 public:
  static constexpr int kMaxCoins = 100000;  // a larger coin value is a mistake in the settings

  inline static Ref<BuyADS> Instance;  // the tab of the loaded game scene

  GameObject* showbtn = nullptr;               // the social-login offer button
  GameObject* showbtnss = nullptr;             // the information banner
  GameObject* showbtnssnotinternet = nullptr;  // the no-internet banner
  Animator* aminnotinternet = nullptr;
  Animator* amin = nullptr;
  Label* Information = nullptr;
  Label* GetEarm = nullptr;
  Label* textkey = nullptr;
  Label* texcoin = nullptr;
  GameObject* shopearm = nullptr;
  std::vector<GameObject*> lisapp;
  int videocoins = 0;  // what a finished video of the tab pays

  std::string valuecoin;
  bool alow = true;
  bool continuedjumptolink = true;

  void OnStart() override;
  void OnDisable() override;  // the tab hidden

  // ---- Bound to the tab's buttons ----
  void Getvaluue(const Label* value);
  void jumptolink(std::string Geturl);
  void Earm_tovide();
  void StartAddcoinToLogFacebook(std::string value);
  void StartAnimation(std::string value);
  void Showtxt(bool alow);
  void WhatFBlog();
  void GetLisGame();
  void showText();

 private:
  Sequence Jump(std::string url, std::string coins);
  Sequence Payout(std::string url, std::string coins);
  Sequence CheckForVideo();
  void ShowVideo(PlacementContent& content);
  Sequence ShowInformation(std::string value);
  Sequence CheckOnly(std::string value);
  Sequence Banner(Animator* animator, bool started);  // `started`: its "open" state already plays
  void Track(SequenceId id) { running_.push_back(id); }
  std::shared_ptr<const ProbeOutcome> Check();
  static WaitUntil Ended(const ProbeOutcome& outcome);
  void Park(GameObject* banner, const GameObject* like);
  void RefreshCounters();
  void Pay(const std::string& url, const std::string& coins);

  std::vector<SequenceId> running_;  // banners, checks and videos: they end with the tab
};

}  // namespace lr
