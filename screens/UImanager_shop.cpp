// The upgrade and consumables shop, with its two tabs, and the menu's board popup.
//
// Coins buy the next level of the four power-ups (each level lasts 3 s longer from the next
// pickup on), boards, mystery boxes and headstarts. A purchase pays and adds its goods in one
// store transaction, so a crash keeps both or neither; a buy the balance cannot pay for does
// nothing. An upgrade stops at level 6: its price there is 0, and a free level would have no end.

#include <algorithm>
#include <string>

#include "economy/managerdata.h"
#include "platform/animation.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "screens/UImanager.h"
#include "screens/UImanager_local.h"

namespace lr {

using flow_local::Profile;

namespace {

// Sells goods for coins and keeps the shop's labels in step with the profile. OpenShop fills the
// rows and counters, and purchases go through Pay, which takes the coins and calls back to add the
// goods; callers rewrite their labels only when it returns true. The four upgrades share one path
// driven by a table of member pointers: how to read a level, how to add to it and which row shows
// it. The open row's animator is kept in layoutamin, so opening another row closes it first.
struct UpgradeEntry {
  int (managerdata::*level)() const;
  void (managerdata::*add)(int);
  GameObject* UImanager::*row;
};

}  // namespace

// ==== Opening and closing =======================================================================

void UImanager::onpenshop() { OpenShop(false); }
void UImanager::onpenshopEarm() { OpenShop(true); }

void UImanager::OpenShop(bool earnCoins) {
  if (earnCoins) {
    const KeyValueStore* store = services().store;
    // Only a stored 1 counts as granted; with no store, or another value, the text asks for the
    // login.
    const bool granted = store && store->GetInt("alowgetcoin") == 1;
    ShowText(showtextog_facebook, granted ? Text("You got", "حصلت عليها") : Text("Login to get coins", "سجّل الدخول لتحصل على عملات"));
  }
  loaditem();
  Show(shoppanel, true);
  // One flag drives both tabs in opposite ways, so exactly one is asked to show.
  Show(panel_main_shop, !earnCoins);
  Show(panel_Earm_Coin, earnCoins);
  // Without a profile loaditem returns before it reaches a row, so this call is what puts 0 in the
  // counters.
  RefreshShopCounters();
  const managerdata* profile = Profile();
  ShowText(counHoverboard, Text("You have ", "لديك ") + std::to_string(profile ? profile->getvan() : 0));
  ShowText(showyouhaveHeadstar, Text("You have ", "لديك ") + std::to_string(profile ? profile->GetFly() : 0));
}

void UImanager::CloseShop() { Show(shoppanel, false); }

void UImanager::RefreshShopCounters() {
  const managerdata* profile = Profile();
  ShowText(txtkeyinshop, std::to_string(profile ? profile->getkey() : 0));
  ShowText(txtcoininshop, std::to_string(profile ? profile->Getcoin() : 0));
}

// ==== Rows ======================================================================================

namespace {

// BuyUpgrade indexes this table with the Upgrade value itself, so the entries must stay in the
// order of that enum; a swapped pair would charge for one power-up and raise another.
constexpr UpgradeEntry kUpgrades[] = {
    {&managerdata::GetDataItemFly, &managerdata::SaveDataItemFly, &UImanager::imgjetpack},
    {&managerdata::GetDataItemGiay, &managerdata::SaveDataItemGiay, &UImanager::imgSuperSneakers},
    {&managerdata::GetDataItemMagnet, &managerdata::SaveDataItemMagnet, &UImanager::imgSuperMagnet},
    {&managerdata::GetDataItemX2, &managerdata::SaveDataItemX2, &UImanager::imgX2Coin},
};

}  // namespace

void UImanager::loaditem() {
  const managerdata* profile = Profile();
  if (!profile) return;
  for (const UpgradeEntry& u : kUpgrades) {
    // A level past the last priced one shows as that one.
    const int level = std::min((profile->*u.level)(), kTopUpgradeLevel);
    loadatherimg(this->*u.row, level, managerdata::Getprice(level));
  }
}

void UImanager::loadatherimg(GameObject* image, int level, int price) {
  if (image) {
    // The parts are found by child name: renaming "Slider" or "txtseo" in the scene leaves that
    // part of the row unchanged, with no error.
    if (GameObject* bar = image->FindChild("Slider"))
      if (Slider* slider = bar->GetComponent<Slider>()) slider->SetValue(static_cast<float>(level));
    if (GameObject* text = image->FindChild("txtseo")) ShowText(text->GetComponent<Label>(), std::to_string(price));
  }
  // BuyUpgrade relies on this for the new balance, as it does not refresh the counters itself.
  RefreshShopCounters();
}

void UImanager::setanimation(GameObject* image) {
  // Closing comes before opening so that a second click on the same row ends with "open" true and
  // "close" false: the row stays open.
  if (layoutamin) {
    layoutamin->SetBool("close", true);
    layoutamin->SetBool("open", false);
  }
  // A row with no Animator stores null, so the next call has nothing to close.
  layoutamin = image ? image->GetComponent<Animator>() : nullptr;
  if (layoutamin) {
    layoutamin->SetBool("open", true);
    layoutamin->SetBool("close", false);
  }
}

void UImanager::ClicItemJetpack() { setanimation(imgjetpack); }
void UImanager::ClicItemSuperSneakers() { setanimation(imgSuperSneakers); }
void UImanager::ClicItemSuperMagnet() { setanimation(imgSuperMagnet); }
void UImanager::ClicItemX2() { setanimation(imgX2Coin); }
void UImanager::OpenBigMenuHoverboard() { setanimation(imgHoverboard); }
void UImanager::OpenBigMenuMysteryBox() { setanimation(MysteryBox); }
void UImanager::OpenBigMenuHeadstart() { setanimation(imgheadstart); }

// ==== Buying ====================================================================================

bool UImanager::Pay(int price, const std::function<void()>& goods) {
  managerdata* profile = Profile();
  // A price equal to the balance is accepted and leaves 0 coins. A negative price is refused,
  // since the negation below would turn it into a gain.
  if (!profile || price < 0 || profile->Getcoin() < price) return false;
  return profile->Together([&] {
    profile->savecoin(-price);
    goods();
  });
}

void UImanager::BuyUpgrade(Upgrade upgrade) {
  managerdata* profile = Profile();
  if (!profile) return;
  // The level is read once, before paying: from level 2 the buy costs Getprice(2), adds 1, and the
  // row then shows level 3 with Getprice(3), the cost of the next step.
  const UpgradeEntry& u = kUpgrades[static_cast<int>(upgrade)];
  const int level = (profile->*u.level)();
  if (level >= kTopUpgradeLevel) return;
  if (!Pay(managerdata::Getprice(level), [&] { (profile->*u.add)(1); })) return;
  loadatherimg(this->*u.row, level + 1, managerdata::Getprice(level + 1));
}

void UImanager::BuyitemJetpack() { BuyUpgrade(Upgrade::Jetpack); }
void UImanager::BuyitemSuperSneakers() { BuyUpgrade(Upgrade::SuperSneakers); }
void UImanager::BuyitemSuperMagnet() { BuyUpgrade(Upgrade::SuperMagnet); }
void UImanager::BuyitemX2() { BuyUpgrade(Upgrade::X2); }

void UImanager::ClicBuyHoverboardInShop() {
  managerdata* profile = Profile();
  if (!profile || !Pay(kHoverboardPrice, [&] { profile->savevan(1); })) return;
  RefreshShopCounters();
  // The count is read again after the purchase, so it includes the new board.
  ShowText(counHoverboard, Text("You have : ", "لديك : ") + std::to_string(profile->getvan()));
}

void UImanager::ClicBuyMysteryBox() {
  if (!Pay(kMysteryBoxPrice, [] {})) return;
  RefreshShopCounters();
  buyitemboxintheshop = true;  // closing the box comes back here
  openbox();
}

void UImanager::ClicBuyHesdstart() {
  managerdata* profile = Profile();
  if (!profile || !Pay(kHeadstartPrice, [&] { profile->SaveFly(1); })) return;
  RefreshShopCounters();
  ShowText(showyouhaveHeadstar, Text("You have : ", "لديك : ") + std::to_string(profile->GetFly()));
}

// ==== The menu's board popup =====================================================================

void UImanager::openbuyvan() { Show(showbuyvaninthemain, true); }
void UImanager::closebuyvan() { Show(showbuyvaninthemain, false); }

// The same purchase as the shop's hoverboard, but it rewrites the menu's own labels; the shop's
// are brought up to date when OpenShop next runs.
void UImanager::clicthebtnbuyvan() {
  managerdata* profile = Profile();
  if (!profile || !Pay(kHoverboardPrice, [&] { profile->savevan(1); })) return;
  const std::string boards = std::to_string(profile->getvan());
  ShowText(showvan, boards);
  ShowText(showvan1, boards);
  ShowText(showcoin, std::to_string(profile->Getcoin()));
  ShowText(showkey, std::to_string(profile->getkey()));
}

}  // namespace lr
