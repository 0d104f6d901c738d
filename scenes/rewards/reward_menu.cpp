// In the game scene: the rewards button of the main menu with its badge, the rewards menu
// and the calendar reward's panel.

#include <string>

#include "platform/ui.h"
#include "platform/world.h"
#include "rewards/Menu.h"
#include "rewards/Reward.h"
#include "scenes/rewards/reward_kit.h"
#include "scenes/rewards/rewards.h"

namespace scenes::rewards {

using namespace lr;
using screens::GetArt;
using screens::Kit;

namespace {

// One row of the rewards menu: an icon, a name and what it pays.
void MenuRow(const Kit& kit, GameObject& card, const char* name, float y, const Picture& icon,
             std::string_view english, std::string_view arabic, std::function<void()> operation) {
  // `y` is measured from the card's top edge. A row is 170 high and callers step by 200, which
  // leaves a gap of 30.
  GameObject& row = screens::AddButton(kit, card, name, {0.5f, 1.0f}, {0.0f, y}, {780.0f, 170.0f}, GetArt().row,
                              std::move(operation));
  kit.Picture(kit.Place(row, std::string(name) + "icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {100.0f, 100.0f}), icon);
  kit.Words(kit.Fill(row, std::string(name) + "text", 170.0f, 0.0f, 40.0f, 0.0f), english, arabic,
            screens::kCounterSize);
}

// Hangs the menu on the canvas with three of its rows and returns the card, not the layer, so that
// the calendar panel can add a fourth row to it. The layer can still be reached as the card's
// parent.
GameObject& BuildMenuPanel(const Kit& kit, GameObject& canvas, RewardBadge& badge) {
  const screens::Art& art = GetArt();
  GameObject* layer = nullptr;
  GameObject& card = Card(kit, canvas, layer, "Menu", {920.0f, 1120.0f});
  // The component sits on the layer, so it is inactive while the menu is closed.
  Menu& menu = layer->AddComponent<Menu>();
  kit.Words(kit.Place(card, "Menuheading", {0.5f, 1.0f}, {0.0f, -90.0f}, {640.0f, 120.0f}), "REWARDS", "المكافآت",
            screens::kHeadingSize, screens::kGold);
  // The handlers run long after this function has returned, so they hold the object's pointer by
  // value and not a reference to the local variable.
  GameObject* shown = layer;
  // A reward claimed meanwhile takes the badge with it.
  CloseButton(kit, card, "CloseMenu", [shown, &badge] {
    shown->SetActive(false);
    badge.Refresh();
  });
  // `menu` is itself a reference to the component, so capturing it by reference stays valid after
  // the return for as long as the component lives.
  MenuRow(kit, card, "LoadDaily", -270.0f, art.star, "Daily streak", "سلسلة يومية", [&menu] { menu.LoadDaily(); });
  MenuRow(kit, card, "LoadActive", -470.0f, art.rocket, "Play time", "وقت اللعب", [&menu] { menu.LoadActive(); });
  MenuRow(kit, card, "LoadTime", -670.0f, art.coin, "Every 10 hours", "كل 10 ساعات", [&menu] { menu.LoadTime(); });
  // Hidden only once everything is built; the button on the main menu shows it again.
  layer->SetActive(false);
  return card;
}

// The calendar reward. Its component sits on an object that is never hidden, so the app's
// pause and focus reach it while the panel is closed.
void BuildCalendarPanel(const Kit& kit, GameObject& canvas, GameObject& menuCard) {
  const screens::Art& art = GetArt();
  Reward& reward = kit.world.CreateObject("Reward", &canvas).AddComponent<Reward>();
  GameObject* layer = nullptr;
  GameObject& card = Card(kit, canvas, layer, "Reward_Panel", {920.0f, 1240.0f});
  GameObject* panel = layer;
  // The fourth row of the menu, one step of 200 below the last one at -670. Its handler shows the
  // panel and leaves the menu open, so closing the panel leads back to the menu.
  MenuRow(kit, menuCard, "ShowReward_Panel", -870.0f, GiftPicture(), "Gift of the day", "هدية اليوم",
          [panel] { panel->SetActive(true); });
  CloseButton(kit, card, "CloseReward_Panel", [panel] { panel->SetActive(false); });

  kit.Picture(kit.Place(card, "Reward_Panelgift", {0.5f, 1.0f}, {0.0f, -50.0f}, {200.0f, 200.0f}), GiftPicture());
  kit.Words(kit.Place(card, "Reward_Panelheading", {0.5f, 1.0f}, {0.0f, -260.0f}, {800.0f, 110.0f}),
            "GIFT OF THE DAY", "هدية اليوم", screens::kHeadingSize, screens::kGold);
  kit.Words(kit.Place(card, "Reward_Panelcaption", {0.5f, 1.0f}, {0.0f, -370.0f}, {800.0f, 90.0f}),
            "200 coins once each calendar day.", "200 عملة مرة في كل يوم.", screens::kCaptionSize + 4.0f,
            screens::kMuted);

  // The stored and the current day of the month.
  struct Day {
    const char* name;
    float x;
    const char* english;
    const char* arabic;
    // Address of the `Reward` field that takes the label made for this box, so one table entry
    // both places a box and connects it.
    Label** label;
  };
  const Day days[] = {{"Dumm1", -200.0f, "LAST DAY", "آخر يوم", &reward.Dumm1},
                      {"Dumm2", 200.0f, "TODAY", "اليوم", &reward.Dumm2}};
  // The box centres are 400 apart and the boxes 340 wide, which leaves 60 between them.
  for (const Day& d : days) {
    GameObject& box = kit.Place(card, std::string(d.name) + "box", {0.5f, 0.5f}, {d.x, 30.0f}, {340.0f, 200.0f});
    kit.Picture(box, art.row);
    kit.Words(kit.Place(box, std::string(d.name) + "caption", {0.5f, 1.0f}, {0.0f, -20.0f}, {320.0f, 60.0f}), d.english,
              d.arabic, screens::kCaptionSize, screens::kMuted);
    *d.label = &kit.Text(kit.Place(box, d.name, {0.5f, 0.0f}, {0.0f, 15.0f}, {320.0f, 100.0f}), "0",
                         screens::kHeadingSize);
  }
  GameObject& coins = kit.Place(card, "Reward_Panelcoins", {0.5f, 0.0f}, {0.0f, 380.0f}, {460.0f, 120.0f});
  kit.Picture(coins, art.counter);
  kit.Picture(kit.Place(coins, "Reward_Panelcoinsicon", {0.0f, 0.5f}, {16.0f, 0.0f}, {88.0f, 88.0f}), art.coin);
  // Starts empty; the label is handed to `Reward` to fill.
  reward.CoinAmount = &kit.Text(kit.Fill(coins, "CoinAmount", 120.0f, 0.0f, 24.0f, 0.0f), "", screens::kCounterSize,
                                screens::kGold);
  ActionButton(kit, card, "Reward_User", {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 170.0f}, "CLAIM 200 COINS",
               "استلم 200 عملة", [&reward] { reward.Reward_User(); });

  // The two answers, over the panel.
  GameObject* paid = nullptr;
  // `Card` leaves its layer shown, so each answer is hidden by hand below, after its contents are
  // in place.
  GameObject& paidCard = Card(kit, canvas, paid, "Reward_Screen", {860.0f, 620.0f});
  reward.YourReward = &kit.Text(kit.Place(paidCard, "YourReward", {0.5f, 1.0f}, {0.0f, -80.0f}, {780.0f, 260.0f}), "",
                                screens::kHeadingSize);
  reward.YourReward->maxLines = 2;
  ActionButton(kit, paidCard, "CloseReward_Screen", {0.5f, 0.0f}, {0.0f, 60.0f}, {480.0f, 150.0f}, "OK", "حسناً",
               [paid] { paid->SetActive(false); });
  paid->SetActive(false);
  // `Reward` gets the layer and not the card, so switching it takes the dim background along.
  reward.Reward_Screen = paid;

  GameObject* none = nullptr;
  GameObject& noneCard = Card(kit, canvas, none, "No_Reward_Screen", {860.0f, 620.0f});
  // This answer has fixed words in both languages, so no label is handed to `Reward`, unlike the
  // blank `YourReward` above.
  kit.Words(kit.Place(noneCard, "No_Reward_Screentext", {0.5f, 1.0f}, {0.0f, -80.0f}, {780.0f, 260.0f}),
            "No gift today. Come back tomorrow!", "لا هدية اليوم. عد غداً!", screens::kHeadingSize)
      .maxLines = 2;
  ActionButton(kit, noneCard, "CloseNo_Reward_Screen", {0.5f, 0.0f}, {0.0f, 60.0f}, {480.0f, 150.0f}, "OK", "حسناً",
               [none] { none->SetActive(false); });
  none->SetActive(false);
  reward.No_Reward_Screen = none;
  // Only the panel goes dark; the object that holds `Reward` is its sibling under the canvas and
  // stays active.
  panel->SetActive(false);
}

}  // namespace

// The order matters: the badge component must exist before the menu panel, whose close button
// refreshes it, and the menu's card must exist before the calendar panel, which adds a row to it.
// The opening click is bound last, when there is a layer to show.
void BuildRewardsEntry(const Kit& kit, GameObject& canvas, GameObject& menu) {
  const screens::Art& art = GetArt();
  // Bound below, once the menu it opens is built.
  GameObject& button = screens::AddButton(kit, menu, "ShowMenu", {0.0f, 0.0f}, {screens::kMargin, 260.0f},
                                 {screens::kIconButton, screens::kIconButton}, art.round, {});
  screens::WidgetOf(button).safeArea = true;
  screens::Icon(kit, button, "ShowMenuicon", GiftPicture(), 26.0f);
  // A red dot at the corner: no words, so it reads the same in either language.
  GameObject& badge = kit.Place(button, "ShowMenubadge", {1.0f, 1.0f}, {6.0f, 6.0f}, {54.0f, 54.0f});
  kit.Picture(badge, MakeCirclePicture(54, screens::kRed));
  badge.SetActive(false);
  // Placed on the button and not on the dot it is given, so hiding the dot does not deactivate the
  // component.
  RewardBadge& due = button.AddComponent<RewardBadge>();
  due.badge = &badge;

  GameObject& card = BuildMenuPanel(kit, canvas, due);
  BuildCalendarPanel(kit, canvas, card);
  // The layer was the object hidden, so it is the one to show; activating the card under a hidden
  // layer would leave it unseen.
  GameObject* layer = card.parent();
  // Replaces the empty handler passed above, and relies on `AddButton` having put a `Button` on
  // the object.
  button.GetComponent<Button>()->onClick = screens::Clicking([layer] { layer->SetActive(true); });
}

}  // namespace scenes::rewards
