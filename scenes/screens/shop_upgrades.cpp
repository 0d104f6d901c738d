/*
 * Builds the shop's object tree and leaves its behaviour to UImanager: the buttons made here call
 * its member functions, and the panels, rows and labels are handed over by storing their addresses
 * in its fields. BuildShop makes the panel with its heading, counters and tabs, has helpers fill
 * the two tab bodies, and adds the board popup beside the panel. Each row comes from a RowSpec and
 * carries an Animator whose flags bring out or hide its buy button; no flag is set here. Click
 * handlers hold a plain pointer to the UImanager, so it has to outlive the buttons.
 */
#include "scenes/screens/shop_upgrades.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation.h"
#include "platform/ui.h"
#include "screens/UImanager.h"

namespace scenes::screens {

using namespace lr;

namespace {

// With the gap, rows repeat every 168 + 14 = 182 units. The width and height match the 1000 by 168
// back picture in GetShopArt, so change them together.
constexpr float kRowWidth = 1000.0f;
constexpr float kRowHeight = 168.0f;
constexpr float kRowGap = 14.0f;
// Shared by the opening and closing clips, so both directions take equally long.
constexpr float kRowOpenTime = 0.18f;

// ---- Pictures --------------------------------------------------------------------------------

struct ShopArt {
  // Pictures used by this shop alone; those shared with other screens come from GetArt.
  Picture rowBack, buy, tab, popup;
  Picture jetpack, sneakers, magnet, x2, box, chevron;
};

// The static is filled on the first call and kept until the program ends, so later calls return
// the same pictures and a RowSpec can point into them.
const ShopArt& GetShopArt() {
  static const ShopArt art = [] {
    ShopArt a;
    a.rowBack = MakeRoundedRectPicture(1000, 168, 34.0f, kNavyLight);
    a.buy = MakeRoundedRectPicture(220, 120, 60.0f, kGold);
    a.tab = MakeRoundedRectPicture(480, 120, 40.0f, kNavyLight);
    a.popup = MakeRoundedRectPicture(900, 760, 56.0f, kNavy);
    // Picture coordinates have y growing upwards: the flames reach down from y 26 to y 4, below
    // the two tanks.
    a.jetpack = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) {
      b.FillRect({22.0f, 26.0f}, {46.0f, 86.0f}, {0.75f, 0.78f, 0.85f, 1.0f}, 10.0f);
      b.FillRect({50.0f, 26.0f}, {74.0f, 86.0f}, {0.75f, 0.78f, 0.85f, 1.0f}, 10.0f);
      b.FillPolygon({{24.0f, 26.0f}, {44.0f, 26.0f}, {34.0f, 4.0f}}, {1.0f, 0.55f, 0.12f, 1.0f});
      b.FillPolygon({{52.0f, 26.0f}, {72.0f, 26.0f}, {62.0f, 4.0f}}, {1.0f, 0.55f, 0.12f, 1.0f});
    });
    a.sneakers = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) {
      b.FillPolygon({{10.0f, 28.0f}, {86.0f, 28.0f}, {86.0f, 44.0f}, {56.0f, 54.0f}, {40.0f, 76.0f}, {14.0f, 76.0f}},
                    {0.25f, 0.85f, 0.45f, 1.0f});
      // Painted after the shoe so that the sole covers its lower edge: the sole reaches up to y 30
      // and the shoe starts at 28.
      b.FillRect({8.0f, 18.0f}, {88.0f, 30.0f}, kWhite, 6.0f);
    });
    a.magnet = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) {
      // Angles 180 to 360 give the lower half of a ring, so the U opens upwards. The arms continue
      // its ends: x runs from 48 - 38 = 10 to 48 - 18 = 30 on the left, and from 66 to 86 on the
      // right.
      b.FillPolygon(Arc({48.0f, 52.0f}, 38.0f, 18.0f, 180.0f, 360.0f), kRed);
      b.FillRect({10.0f, 52.0f}, {30.0f, 84.0f}, kRed);
      b.FillRect({66.0f, 52.0f}, {86.0f, 84.0f}, kRed);
      // The white tips go over the red arms and reach 4 units past them, from 84 to 88.
      b.FillRect({10.0f, 72.0f}, {30.0f, 88.0f}, kWhite);
      b.FillRect({66.0f, 72.0f}, {86.0f, 88.0f}, kWhite);
    });
    a.x2 = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) {
      // The deeper disc stays visible as a rim 44 - 36 = 8 units wide around the lighter one.
      b.FillCircle({48.0f, 48.0f}, 44.0f, kGoldDeep);
      b.FillCircle({48.0f, 48.0f}, 36.0f, kGold);
      // An "x" and a "2" in strokes.
      b.FillRect({22.0f, 58.0f}, {42.0f, 64.0f}, kNavy);
      b.FillRect({29.0f, 51.0f}, {35.0f, 71.0f}, kNavy);
      // The digit follows as top bar, right side, middle bar, left side and base; the strokes
      // overlap at the corners, which leaves no notches.
      b.FillRect({50.0f, 66.0f}, {74.0f, 72.0f}, kNavy);
      b.FillRect({68.0f, 48.0f}, {74.0f, 72.0f}, kNavy);
      b.FillRect({50.0f, 45.0f}, {74.0f, 51.0f}, kNavy);
      b.FillRect({50.0f, 24.0f}, {56.0f, 51.0f}, kNavy);
      b.FillRect({50.0f, 24.0f}, {74.0f, 30.0f}, kNavy);
    });
    a.box = PictureBuilder::OnFirstUse(96, 96, [](PictureBuilder& b) {
      b.FillRect({14.0f, 10.0f}, {82.0f, 62.0f}, {0.55f, 0.3f, 0.85f, 1.0f}, 6.0f);
      b.FillRect({8.0f, 58.0f}, {88.0f, 76.0f}, {0.68f, 0.42f, 0.95f, 1.0f}, 6.0f);
      // The band crosses both the body and the lid, so it has to be painted after them.
      b.FillRect({42.0f, 10.0f}, {54.0f, 76.0f}, kGold);
      b.FillCircle({38.0f, 82.0f}, 9.0f, kGold);
      b.FillCircle({58.0f, 82.0f}, 9.0f, kGold);
    });
    a.chevron = PictureBuilder::OnFirstUse(64, 64, [](PictureBuilder& b) {
      b.FillPolygon({{20.0f, 8.0f}, {48.0f, 32.0f}, {20.0f, 56.0f}, {14.0f, 48.0f}, {34.0f, 32.0f}, {14.0f, 16.0f}},
                    kMuted);
    });
    return a;
  }();
  return art;
}

// ---- A row: its summary, and the buy button its "open" brings out ---------------------------

// "open" grows the row's buy button from nothing, "close" shrinks it back; a collapsed row's
// button has no size, so it cannot be pressed.
std::shared_ptr<const AnimatorController> RowController(const std::string& buyPath) {
  // The two flags are independent, so whoever drives a row has to clear one when setting the
  // other: with both true, the open and close states each meet the condition for moving to the
  // other.
  auto controller = std::make_shared<AnimatorController>("shoprow");
  controller->AddBool("open");
  controller->AddBool("close");
  AnimationClip shut("shut", 0.0f, false);
  AnimationClip open("open", kRowOpenTime, false);
  AnimationClip close("close", kRowOpenTime, false);
  // Both axes get the same keys, so the button keeps its proportions while it grows. The path is
  // the button's name, since the button is a direct child of the row that carries the Animator.
  for (const AnimatedProperty p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
    shut.AddPropertyKey(buyPath, p, 0.0f, 0.0f);
    open.AddPropertyKey(buyPath, p, 0.0f, 0.0f).AddPropertyKey(buyPath, p, kRowOpenTime, 1.0f);
    close.AddPropertyKey(buyPath, p, 0.0f, 1.0f).AddPropertyKey(buyPath, p, kRowOpenTime, 0.0f);
  }
  controller->AddState("shut", std::move(shut));
  controller->AddState("open", std::move(open));
  controller->AddState("close", std::move(close));
  controller->SetDefaultState("shut");
  // No transition leads back to "shut". It is just the starting pose; a row that has been opened
  // once comes to rest in "close", whose last key has the same zero scale.
  controller->AddTransition("shut", "open").When("open", true);
  controller->AddTransition("close", "open").When("open", true);
  controller->AddTransition("open", "close").When("close", true);
  return controller;
}

// What differs from row to row. The table in BuildMainTab fills it by position, so the order of
// the fields must match the order of the values there.
struct RowSpec {
  const char* image;    // the row's field name
  const char* expand;   // the operation that expands it
  const char* buy;      // the operation that buys
  const Picture* icon;
  const char* english;
  const char* arabic;
  // Null leaves the caption out; the Arabic text is read only when the English one is set.
  const char* captionEnglish;
  const char* captionArabic;
  // Member function pointers, called on the UImanager that Row receives.
  void (UImanager::*onExpand)();
  void (UImanager::*onBuy)();
};

// Children are added back to front, because a later sibling draws over an earlier one: the chevron
// comes before the buy button, which covers it once it has grown.
GameObject& Row(const Kit& kit, GameObject& list, const RowSpec& entry, int index, UImanager& flow) {
  const ShopArt& look = GetShopArt();
  const Art& art = GetArt();
  // Negative because the list hangs from its top edge: index 2 gives -2 * 182 = -364.
  const float y = -static_cast<float>(index) * (kRowHeight + kRowGap);
  GameObject& row = kit.Place(list, entry.image, {0.5f, 1.0f}, {0.0f, y}, {kRowWidth, kRowHeight});
  kit.Picture(row, look.rowBack);
  // The handlers run long after this call, while the entry belongs to a local table of the caller.
  // Copying the three pointers and capturing them by value keeps the handlers independent of that
  // table.
  UImanager* target = &flow;
  const auto expand = entry.onExpand;
  const auto buy = entry.onBuy;
  // The whole row is the tap that expands it.
  GameObject& tap = kit.Fill(row, entry.expand, 0.0f, 0.0f, 260.0f, 0.0f);  // beside the buy button
  // The tap area ends 260 units before the right edge and the buy button takes 30 + 220 = 250 of
  // them, so the two do not overlap.
  kit.Press(tap, {}, Clicking([target, expand] { (target->*expand)(); })).normalTint = Vec4(0.0f);
  // Press has just added this Image, so the lookup finds one. With zero colour the area can be
  // pressed without showing.
  tap.GetComponent<Image>()->colour = Vec4(0.0f);
  kit.Picture(kit.Place(row, std::string(entry.image) + "icon", {0.0f, 0.5f}, {24.0f, 0.0f}, {120.0f, 120.0f}), *entry.icon);
  Label& name = kit.Words(kit.Place(row, std::string(entry.image) + "name", {0.0f, 1.0f}, {170.0f, -16.0f}, {330.0f, 64.0f}),
                          entry.english, entry.arabic, kCaptionSize + 4.0f);
  name.alignment = LabelAlign::Natural;
  name.maxLines = 1;
  kit.Picture(kit.Place(row, "priceicon", {1.0f, 0.5f}, {-440.0f, 0.0f}, {60.0f, 60.0f}), art.coin);
  // BuildMainTab finds this label again by the name "txtseo" to write a fixed price, so the name
  // has to match there. Upgrade rows leave this function and that one still showing 0.
  Label& cost = kit.Text(kit.Place(row, "txtseo", {1.0f, 0.5f}, {-270.0f, 0.0f}, {160.0f, 80.0f}), "0",
                         kCaptionSize + 6.0f, kGold);
  cost.alignment = LabelAlign::Left;
  cost.maxLines = 1;
  kit.Picture(kit.Place(row, "chevron", {1.0f, 0.5f}, {-60.0f, 0.0f}, {56.0f, 56.0f}), look.chevron);
  const std::string buyName = entry.buy;
  // The same string names the button and serves as the animation path below; if the two differed,
  // the clips would not reach the button.
  GameObject& press = AddButton(kit, row, buyName.c_str(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {220.0f, 120.0f}, look.buy,
                                [target, buy] { (target->*buy)(); });
  kit.Words(kit.Fill(press, buyName + "text"), "BUY", "شراء", kCaptionSize + 10.0f, kNavy);
  row.AddComponent<Animator>(RowController(buyName));
  if (entry.captionEnglish) {
    // Stands where other rows have their level bar or their count, so a row should get only one of
    // the three.
    Label& caption = kit.Words(kit.Place(row, std::string(entry.image) + "caption", {0.0f, 0.0f}, {170.0f, 20.0f}, {330.0f, 52.0f}),
                               entry.captionEnglish, entry.captionArabic, kCaptionSize - 4.0f, kMuted);
    caption.alignment = LabelAlign::Natural;
  }
  return row;
}

// The six levels of an upgrade, under its name.
void LevelBar(const Kit& kit, GameObject& row) {
  // No pointer to the slider is kept; it can be reached from the row through the name "Slider".
  GameObject& bar = kit.Place(row, "Slider", {0.0f, 0.0f}, {170.0f, 30.0f}, {300.0f, 30.0f});
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetMaxValue(static_cast<float>(UImanager::kTopUpgradeLevel));
  // Fill and background are both painted white, so the colours set below decide how they look.
  slider.fill = MakeRoundedRectPicture(300, 30, 15.0f, kWhite);
  slider.background = MakeRoundedRectPicture(300, 30, 15.0f, kWhite);
  slider.backgroundColour = {0.05f, 0.07f, 0.16f, 0.8f};
  slider.fillColour = kGreen;
}

GameObject& Tab(const Kit& kit, GameObject& bar, const char* name, float x, std::string_view english,
                std::string_view arabic, std::function<void()> operation) {
  // AddButton wraps the operation, so the click sound comes before it.
  GameObject& tab = AddButton(kit, bar, name, {0.5f, 0.5f}, {x, 0.0f}, {480.0f, 120.0f}, GetShopArt().tab,
                              std::move(operation));
  kit.Words(kit.Fill(tab, std::string(name) + "text"), english, arabic, kCaptionSize + 8.0f);
  return tab;
}

// Three tables run in parallel here: the row descriptions, the UImanager fields that receive the
// rows, and the prices. A new row needs an entry at the same index in each, and the count of 7 in
// the loop and in the list's height has to follow.
void BuildMainTab(const Kit& kit, GameObject& shop, UImanager& flow) {
  const Art& art = GetArt();
  const ShopArt& look = GetShopArt();
  // The 480 units left free at the top hold the heading and the tabs: the tab bar starts at 340
  // and is 120 high, so it ends at 460.
  GameObject& tab = kit.Fill(shop, "panel_main_shop", 0.0f, 0.0f, 0.0f, 480.0f);
  GameObject& list = kit.Place(tab, "shoprows", {0.5f, 1.0f}, {0.0f, -10.0f}, {kRowWidth, 7.0f * (kRowHeight + kRowGap)});
  list.GetComponent<Widget>()->safeArea = true;
  const RowSpec rows[] = {
      {"imgjetpack", "ClicItemJetpack", "BuyitemJetpack", &look.jetpack, "Jetpack", "حقيبة الطيران", nullptr, nullptr,
       &UImanager::ClicItemJetpack, &UImanager::BuyitemJetpack},
      {"imgSuperSneakers", "ClicItemSuperSneakers", "BuyitemSuperSneakers", &look.sneakers, "Super Sneakers",
       "الحذاء الخارق", nullptr, nullptr, &UImanager::ClicItemSuperSneakers, &UImanager::BuyitemSuperSneakers},
      {"imgSuperMagnet", "ClicItemSuperMagnet", "BuyitemSuperMagnet", &look.magnet, "Coin Magnet", "مغناطيس العملات",
       nullptr, nullptr, &UImanager::ClicItemSuperMagnet, &UImanager::BuyitemSuperMagnet},
      {"imgX2Coin", "ClicItemX2", "BuyitemX2", &look.x2, "Double Coins", "عملات مضاعفة", nullptr, nullptr,
       &UImanager::ClicItemX2, &UImanager::BuyitemX2},
      {"imgHoverboard", "OpenBigMenuHoverboard", "ClicBuyHoverboardInShop", &art.board, "Hoverboard", "لوح التزلج",
       nullptr, nullptr, &UImanager::OpenBigMenuHoverboard, &UImanager::ClicBuyHoverboardInShop},
      {"MysteryBox", "OpenBigMenuMysteryBox", "ClicBuyMysteryBox", &look.box, "Mystery Box", "صندوق المفاجآت",
       "Opens at once", "يفتح في الحال", &UImanager::OpenBigMenuMysteryBox, &UImanager::ClicBuyMysteryBox},
      {"imgheadstart", "OpenBigMenuHeadstart", "ClicBuyHesdstart", &art.rocket, "Headstart", "انطلاقة سريعة", nullptr,
       nullptr, &UImanager::OpenBigMenuHeadstart, &UImanager::ClicBuyHesdstart},
  };
  // Pointers to data members, which let the loop store each row in its own field of whichever
  // UImanager is passed in.
  GameObject* UImanager::*const fields[] = {&UImanager::imgjetpack,    &UImanager::imgSuperSneakers,
                                            &UImanager::imgSuperMagnet, &UImanager::imgX2Coin,
                                            &UImanager::imgHoverboard,  &UImanager::MysteryBox,
                                            &UImanager::imgheadstart};
  // The four zeros only keep the indexes aligned; the loop reads a price from index 4 on.
  const int prices[] = {0, 0, 0, 0, UImanager::kHoverboardPrice, UImanager::kMysteryBoxPrice,
                        UImanager::kHeadstartPrice};
  for (int i = 0; i < 7; ++i) {
    GameObject& row = Row(kit, list, rows[i], i, flow);
    flow.*fields[i] = &row;
    // The first four entries are upgrades and get a level bar; the others get a fixed price. An
    // upgrade added further down the table would therefore take the wrong branch.
    if (i < 4) {
      LevelBar(kit, row);
    } else {
      ShowText(row.FindChild("txtseo")->GetComponent<Label>(), std::to_string(prices[i]));
    }
  }
  // The counts of boards and headstarts, under their rows' names.
  const auto count = [&](GameObject& row, const char* name) -> Label* {
    // Made with Text instead of Words, so the line gets a shaper but is not added to the language
    // list. Label and shaper start with the same text.
    Label& label = kit.Text(kit.Place(row, name, {0.0f, 0.0f}, {170.0f, 20.0f}, {320.0f, 52.0f}), "You have 0",
                            kCaptionSize - 2.0f, kMuted);
    label.gameObject().AddComponent<ArabicShaper>().text = "You have 0";
    label.alignment = LabelAlign::Natural;
    label.maxLines = 1;
    return &label;
  };
  // Both fields are dereferenced here, so this has to stay after the loop that sets them.
  flow.counHoverboard = count(*flow.imgHoverboard, "counHoverboard");
  flow.showyouhaveHeadstar = count(*flow.imgheadstart, "showyouhaveHeadstar");
  flow.panel_main_shop = &tab;
}

GameObject& BuildEarnTab(const Kit& kit, GameObject& shop, UImanager& flow) {
  GameObject& tab = kit.Fill(shop, "panel_Earm_Coin", 0.0f, 0.0f, 0.0f, 480.0f);
  GameObject& status = kit.Place(tab, "earnstatus", {0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 120.0f});
  status.GetComponent<Widget>()->safeArea = true;
  kit.Picture(status, GetShopArt().rowBack);
  Label& line = kit.Text(kit.Fill(status, "showtextog_facebook", 40.0f, 0.0f, 40.0f, 0.0f), "Login to get coins",
                         kCaptionSize + 8.0f, kGold);
  line.gameObject().AddComponent<ArabicShaper>().text = "Login to get coins";
  flow.showtextog_facebook = &line;
  // The tab's body: whatever the earn-coins offers are, they go under this object.
  GameObject& body = kit.Fill(tab, "earncoinsbody", 40.0f, 40.0f, 40.0f, 160.0f);
  // The main tab stays active and this one starts hidden, so only one of them shows when the shop
  // first opens.
  tab.SetActive(false);
  flow.panel_Earm_Coin = &tab;
  return body;
}

// The menu's popup that sells one board.
void BuildBoardPopup(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  const ShopArt& look = GetShopArt();
  // A child of the canvas and not of the shop panel, so it can be shown while the shop is
  // inactive.
  GameObject& popup = kit.Fill(canvas, "showbuyvaninthemain");
  popup.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(popup, "buyvancard", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 760.0f});
  kit.Picture(card, look.popup);
  kit.Words(kit.Place(card, "buyvanheading", {0.5f, 1.0f}, {0.0f, -70.0f}, {760.0f, 110.0f}), "HOVERBOARD", "لوح التزلج",
            kHeadingSize, kGold);
  kit.Picture(kit.Place(card, "buyvanicon", {0.5f, 0.5f}, {0.0f, 100.0f}, {200.0f, 200.0f}), art.board);
  kit.Words(kit.Place(card, "buyvancaption", {0.5f, 0.5f}, {0.0f, -40.0f}, {800.0f, 64.0f}),
            "Absorbs one crash for 30 seconds", "يحميك من اصطدام واحد لمدة 30 ثانية", kCaptionSize, kMuted);
  UImanager* target = &flow;
  GameObject& buy = AddButton(kit, card, "clicthebtnbuyvan", {0.5f, 0.0f}, {0.0f, 130.0f}, {520.0f, 160.0f}, art.done,
                              [target] { target->clicthebtnbuyvan(); });
  kit.Picture(kit.Place(buy, "clicthebtnbuyvanicon", {0.0f, 0.5f}, {60.0f, 5.0f}, {80.0f, 80.0f}), art.coin);
  // The left inset of 150 keeps the price clear of the coin, which ends at 60 + 80 = 140.
  kit.Text(kit.Fill(buy, "clicthebtnbuyvantext", 150.0f, 10.0f, 40.0f, 0.0f), std::to_string(UImanager::kHoverboardPrice),
           kButtonTextSize, kNavy);
  GameObject& close = AddButton(kit, card, "closebuyvan", {1.0f, 1.0f}, {-30.0f, -30.0f}, {130.0f, 130.0f}, art.round,
                                [target] { target->closebuyvan(); });
  Icon(kit, close, "closebuyvanicon", art.close, 30.0f);
  // Close is given as the group's back control and buy as its first one.
  FocusOn(popup, &close, &buy);
  popup.SetActive(false);
  flow.showbuyvaninthemain = &popup;
}

}  // namespace

// The fields of the UImanager are filled as the parts are made, so they should not be used before
// this returns. The result is passed through from BuildEarnTab.
GameObject& BuildShop(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& shop = kit.Fill(canvas, "shoppanel");
  shop.AddComponent<Panel>().colour = kNavy;

  GameObject& top = kit.Place(shop, "shoptop", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 260.0f});
  top.GetComponent<Widget>()->safeArea = true;
  kit.Words(kit.Place(top, "shopheading", {0.0f, 1.0f}, {0.0f, -10.0f}, {600.0f, 110.0f}), "SHOP", "المتجر", kHeadingSize,
            kGold);
  UImanager* target = &flow;
  GameObject& close = AddButton(kit, top, "CloseShop", {1.0f, 1.0f}, {0.0f, 0.0f}, {130.0f, 130.0f}, art.round,
                                [target] { target->CloseShop(); });
  Icon(kit, close, "CloseShopicon", art.close, 30.0f);
  FocusOn(shop, &close);
  // CounterPill returns the number's label, and its address is what is kept. The pills are 300
  // wide and the second starts at 330, which leaves a gap of 30.
  flow.txtcoininshop =
      &CounterPill(kit, top, {"shopcoins", "shopcoinsicon", "txtcoininshop"}, {0.0f, 0.0f}, {0.0f, 10.0f}, art.coin);
  flow.txtkeyinshop =
      &CounterPill(kit, top, {"shopkeys", "shopkeysicon", "txtkeyinshop"}, {0.0f, 0.0f}, {330.0f, 10.0f}, art.key);

  GameObject& tabs = kit.Place(shop, "shoptabs", {0.5f, 1.0f}, {0.0f, -340.0f}, {1000.0f, 120.0f});
  tabs.GetComponent<Widget>()->safeArea = true;
  // The tabs are 480 wide and centred 255 to either side of the middle, so they span -495 to -15
  // and 15 to 495 and fit the bar of 1000.
  Tab(kit, tabs, "onpenshop", -255.0f, "UPGRADES", "الترقيات", [target] { target->onpenshop(); });
  Tab(kit, tabs, "onpenshopEarm", 255.0f, "EARN COINS", "اربح عملات", [target] { target->onpenshopEarm(); });

  BuildMainTab(kit, shop, flow);
  GameObject& earnBody = BuildEarnTab(kit, shop, flow);
  // Hidden only after its children are built; it stays inactive until something activates it
  // through the field set below.
  shop.SetActive(false);
  flow.shoppanel = &shop;

  // Added to the canvas after the shop, so the popup draws over it.
  BuildBoardPopup(kit, canvas, flow);
  return earnBody;
}

void AddShopButtons(const Kit& kit, GameObject& menu, UImanager& flow) {
  const Art& art = GetArt();
  // One face for both buttons. It is not part of ShopArt, so each call of this function makes a
  // new one.
  const Picture square = MakeRoundedRectPicture(170, 170, 40.0f, kNavyLight);
  UImanager* target = &flow;
  // Calls the same operation as the shop's upgrades tab, so that operation has to work both from
  // the menu and from inside the shop.
  GameObject& shop = AddButton(kit, menu, "btnopenshopinthemain", {0.0f, 0.0f}, {kMargin, 450.0f},
                               {kIconButton + 20.0f, kIconButton + 20.0f}, square, [target] { target->onpenshop(); });
  shop.GetComponent<Widget>()->safeArea = true;
  kit.Picture(kit.Place(shop, "btnopenshopinthemainicon", {0.5f, 0.5f}, {0.0f, 12.0f}, {80.0f, 80.0f}), art.coin);
  kit.Words(kit.Place(shop, "btnopenshopinthemaintext", {0.5f, 0.0f}, {0.0f, 22.0f}, {180.0f, 40.0f}), "SHOP", "المتجر",
            kCaptionSize - 8.0f, kWhite);
  GameObject& board = AddButton(kit, menu, "btnbuyvan", {1.0f, 0.0f}, {-kMargin, 280.0f},
                                {kIconButton + 20.0f, kIconButton + 20.0f}, square, [target] { target->openbuyvan(); });
  board.GetComponent<Widget>()->safeArea = true;
  kit.Picture(kit.Place(board, "btnbuyvanicon", {0.5f, 0.5f}, {0.0f, 12.0f}, {80.0f, 80.0f}), art.board);
  // The price comes from the same constant as the shop row and the popup, so the three agree.
  kit.Text(kit.Place(board, "btnbuyvantext", {0.5f, 0.0f}, {0.0f, 22.0f}, {180.0f, 40.0f}),
           std::to_string(UImanager::kHoverboardPrice), kCaptionSize - 8.0f, kGold);
}

}  // namespace scenes::screens
