// The upgrade and consumables shop played through the console, with clicks only: the rows'
// levels and prices, the sixth level as the last, the consumables, the earn-coins tab and the
// menu's board popup.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Plays the shop in a separate game process by sending it console commands, then reads labels,
// sliders and stored values back from the replies. Most tests put coins or levels into the store
// first, go through ToMenu or OpenShop, and press buttons with Click, which steps the game on so
// that the effect can be read. Where a refused press is a valid outcome, the click command is sent
// directly. The data directory belongs to the fixture, so each test begins with a new profile.
class ShopConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  static bool Active(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["active"].boolean; }
  static int Stored(ConsoleProcess& game, const std::string& key) {
    return static_cast<int>(game.Send("store get " + key)["value"].number);
  }
  static void Click(ConsoleProcess& game, const std::string& name) {
    // A failed ASSERT leaves only this helper: the failure is recorded and the step is skipped,
    // but the calling test carries on.
    ASSERT_TRUE(game.Send("click " + name).ok()) << name;
    game.Send("step 3");
  }
  // Through the loading bar and the title to the menu.
  static void ToMenu(ConsoleProcess& game) {
    game.Send("run 5.3");
    Click(game, "Play_Btn");
  }
  static void OpenShop(ConsoleProcess& game) {
    ToMenu(game);
    Click(game, "btnopenshopinthemain");
    ASSERT_TRUE(Active(game, "shoppanel"));
  }
  TempDir data;
};

struct UpgradeRow {
  // The row's object name. It also serves as the path prefix for the row's price label and slider,
  // whose names, txtseo and Slider, repeat in every row.
  const char* row;
  const char* expand;
  const char* buy;
  // The store key that holds the level bought so far.
  const char* key;
};
constexpr UpgradeRow kUpgradeRows[] = {
    {"imgjetpack", "ClicItemJetpack", "BuyitemJetpack", "itemfly"},
    {"imgSuperSneakers", "ClicItemSuperSneakers", "BuyitemSuperSneakers", "giay"},
    {"imgSuperMagnet", "ClicItemSuperMagnet", "BuyitemSuperMagnet", "magnet"},
    {"imgX2Coin", "ClicItemX2", "BuyitemX2", "x2"},
};

TEST_F(ShopConsoleTest, TheFirstJetpackLevelWithExactlyItsPriceLeavesNoCoins) {
  ConsoleProcess game = Start();
  // Exactly the first price, so the purchase must be allowed when coins and price are equal, and
  // 500 - 500 leaves 0.
  game.Send("store set coin 500");
  OpenShop(game);
  EXPECT_EQ(Text(game, "imgjetpack/txtseo"), "500");
  EXPECT_EQ(game.Send("get imgjetpack/Slider")["value"].number, 0.0);
  EXPECT_EQ(Text(game, "txtcoininshop"), "500");
  Click(game, "ClicItemJetpack");
  game.Send("run 0.3");  // the row opens
  Click(game, "BuyitemJetpack");
  EXPECT_EQ(Stored(game, "coin"), 0);
  EXPECT_EQ(Stored(game, "itemfly"), 1);
  EXPECT_EQ(Text(game, "imgjetpack/txtseo"), "1500");
  EXPECT_EQ(game.Send("get imgjetpack/Slider")["value"].number, 1.0);
  EXPECT_EQ(Text(game, "txtcoininshop"), "0");
  // Too few coins for the next one: nothing changes.
  Click(game, "BuyitemJetpack");
  EXPECT_EQ(Stored(game, "coin"), 0);
  EXPECT_EQ(Stored(game, "itemfly"), 1);
}

TEST_F(ShopConsoleTest, EveryUpgradeStopsAtTheSixthLevel) {
  ConsoleProcess game = Start();
  // Each row starts one level below the last, so a single purchase reaches the limit.
  for (const UpgradeRow& u : kUpgradeRows) game.Send(std::string("store set ") + u.key + " 5");
  // Enough for one last level in each of the four rows at 100000, with 7 coins over to show that
  // nothing else is taken.
  game.Send("store set coin " + std::to_string(4 * 100000 + 7));
  OpenShop(game);
  int coins = 4 * 100000 + 7;
  for (const UpgradeRow& u : kUpgradeRows) {
    SCOPED_TRACE(u.row);
    EXPECT_EQ(Text(game, std::string(u.row) + "/txtseo"), "100000");
    Click(game, u.expand);
    game.Send("run 0.3");
    Click(game, u.buy);
    coins -= 100000;
    EXPECT_EQ(Stored(game, "coin"), coins);
    EXPECT_EQ(Stored(game, u.key), 6);
    // At the sixth level the price label reads 0, so a check on coins alone would let further
    // levels through.
    EXPECT_EQ(Text(game, std::string(u.row) + "/txtseo"), "0");
    EXPECT_EQ(game.Send(std::string("get ") + u.row + "/Slider")["value"].number, 6.0);
    Click(game, u.buy);  // a level for nothing would have no end
    EXPECT_EQ(Stored(game, u.key), 6);
    EXPECT_EQ(Stored(game, "coin"), coins);
  }
  EXPECT_EQ(coins, 7);
}

TEST_F(ShopConsoleTest, ALevelStoredPastTheSixthShowsAsTheSixth) {
  ConsoleProcess game = Start();
  // Only the display is limited to six. The stored 9 must survive both opening the shop and a
  // press on the buy button.
  game.Send("store set magnet 9");
  // With the price shown as 0 and coins in hand, a lack of coins cannot be what stops the
  // purchase.
  game.Send("store set coin 1000");
  OpenShop(game);
  EXPECT_EQ(Text(game, "imgSuperMagnet/txtseo"), "0");
  EXPECT_EQ(game.Send("get imgSuperMagnet/Slider")["value"].number, 6.0);
  Click(game, "ClicItemSuperMagnet");
  game.Send("run 0.3");
  Click(game, "BuyitemSuperMagnet");
  EXPECT_EQ(Stored(game, "magnet"), 9);
  EXPECT_EQ(Stored(game, "coin"), 1000);
}

TEST_F(ShopConsoleTest, OnlyOneRowIsOpenAtATime) {
  ConsoleProcess game = Start();
  OpenShop(game);
  // Sent directly because Click would fail the test on a refusal. The reply's ok tells whether the
  // button could be pressed, not whether anything was bought.
  EXPECT_FALSE(game.Send("click BuyitemJetpack").ok()) << "a collapsed row's buy button cannot be pressed";
  Click(game, "ClicItemJetpack");
  game.Send("run 0.3");
  EXPECT_TRUE(game.Send("click BuyitemJetpack").ok());
  // The direct click above does not step the game, so the frames are run here before the next row
  // opens.
  game.Send("step 3");
  Click(game, "OpenBigMenuHeadstart");
  game.Send("run 0.3");
  EXPECT_FALSE(game.Send("click BuyitemJetpack").ok()) << "opening a row closes the one before";
  EXPECT_TRUE(game.Send("click ClicBuyHesdstart").ok());
}

struct Consumable {
  const char* expand;
  const char* buy;
  int price;
  const char* key;     // what it adds; none for the box, which opens at once
  const char* count;   // its "You have : " line
};
constexpr Consumable kConsumables[] = {
    {"OpenBigMenuHoverboard", "ClicBuyHoverboardInShop", 300, "van", "counHoverboard"},
    {"OpenBigMenuHeadstart", "ClicBuyHesdstart", 2000, "fly", "showyouhaveHeadstar"},
    {"OpenBigMenuMysteryBox", "ClicBuyMysteryBox", 500, nullptr, nullptr},
};

TEST_F(ShopConsoleTest, AConsumableOneCoinShortChangesNothingAndItsPriceBuysOne) {
  for (const Consumable& c : kConsumables) {
    SCOPED_TRACE(c.buy);
    // Each consumable gets its own profile, so coins and counts from the one before cannot carry
    // over.
    TempDir own;
    ConsoleProcess game({"--data-dir", own.Path().string()});
    game.Send("store set coin " + std::to_string(c.price - 1));
    OpenShop(game);
    if (c.count) {
      // The line for none has no colon, unlike the "You have : 1" expected after a purchase.
      EXPECT_EQ(Text(game, c.count), "You have 0");
    }
    Click(game, c.expand);
    game.Send("run 0.3");
    Click(game, c.buy);
    EXPECT_EQ(Stored(game, "coin"), c.price - 1);
    if (c.key) {
      EXPECT_EQ(Stored(game, c.key), 0);
    }
    // Checked for all three: a refused box must not open, and the other two never open one.
    EXPECT_FALSE(Active(game, "panelbox"));

    // The coins change while the shop is open and the row is still expanded, so the next press
    // must work from the stored amount, not from one read when the shop opened.
    game.Send("store set coin " + std::to_string(c.price));
    Click(game, c.buy);
    EXPECT_EQ(Stored(game, "coin"), 0);
    EXPECT_EQ(Text(game, "txtcoininshop"), "0");
    if (c.key) {
      EXPECT_EQ(Stored(game, c.key), 1);
      EXPECT_EQ(Text(game, c.count), "You have : 1");
    }
  }
}

TEST_F(ShopConsoleTest, ABoxBoughtInTheShopOpensOverItAndClosesBackToIt) {
  ConsoleProcess game = Start();
  game.Send("store set coin 500");
  OpenShop(game);
  Click(game, "OpenBigMenuMysteryBox");
  game.Send("run 0.3");
  Click(game, "ClicBuyMysteryBox");
  ASSERT_TRUE(Active(game, "panelbox"));
  EXPECT_TRUE(game.Send("click tabtothebox").ok()) << "the box is drawn over the shop, so a tap reaches it";
  game.Send("run 2.2");
  // The prize may be coins, boards or keys, so the three are added up. The box cost all 500 coins
  // and the profile was new, so anything above 0 is the prize.
  const int paid = Stored(game, "coin") + Stored(game, "van") + Stored(game, "key");
  EXPECT_GT(paid, 0) << "the box paid its prize";
  Click(game, "tabtoclosebox");
  EXPECT_FALSE(Active(game, "panelbox"));
  EXPECT_TRUE(Active(game, "shoppanel"));
  // A second is allowed to pass so that a panel opening late, after the box has closed, would also
  // be caught.
  game.Send("run 1");
  EXPECT_FALSE(Active(game, "panellost")) << "no run is over: the shop stays";
  EXPECT_TRUE(Active(game, "shoppanel"));
}

TEST_F(ShopConsoleTest, TheEarnCoinsTabSaysWhetherTheLoginCoinsWereGiven) {
  ConsoleProcess game = Start();
  OpenShop(game);
  Click(game, "onpenshopEarm");
  EXPECT_TRUE(Active(game, "panel_Earm_Coin"));
  EXPECT_FALSE(Active(game, "panel_main_shop"));
  EXPECT_EQ(Text(game, "showtextog_facebook"), "Login to get coins");
  game.Send("store set alowgetcoin 1");
  // The status line is written when the earn-coins tab opens, so the test leaves the tab and comes
  // back to see the new value.
  Click(game, "onpenshop");
  EXPECT_TRUE(Active(game, "panel_main_shop"));
  Click(game, "onpenshopEarm");
  EXPECT_EQ(Text(game, "showtextog_facebook"), "You got");
  Click(game, "CloseShop");
  EXPECT_FALSE(Active(game, "shoppanel"));
  EXPECT_TRUE(Active(game, "panelmain"));
}

TEST_F(ShopConsoleTest, TheMenuPopupSellsOneBoardAndRefreshesTheMenu) {
  ConsoleProcess game = Start();
  // One coin less than two boards at 300: the first purchase leaves 299, and the second must be
  // refused.
  game.Send("store set coin 599");
  // A count other than 0 shows that the menu's refresh writes the real number of keys.
  game.Send("store set key 2");
  ToMenu(game);
  Click(game, "btnbuyvan");
  ASSERT_TRUE(Active(game, "showbuyvaninthemain"));
  Click(game, "clicthebtnbuyvan");
  EXPECT_EQ(Stored(game, "van"), 1);
  // The menu shows the board count in two labels, and both have to follow the purchase.
  EXPECT_EQ(Text(game, "showvan"), "1");
  EXPECT_EQ(Text(game, "showvan1"), "1");
  EXPECT_EQ(Text(game, "showcoin"), "299");
  EXPECT_EQ(Text(game, "showkey"), "2");
  Click(game, "clicthebtnbuyvan");  // one coin short
  EXPECT_EQ(Stored(game, "van"), 1);
  EXPECT_EQ(Stored(game, "coin"), 299);
  Click(game, "closebuyvan");
  EXPECT_FALSE(Active(game, "showbuyvaninthemain"));
}

}  // namespace
}  // namespace lr::test
