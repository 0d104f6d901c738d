// A purchase is one store transaction: the coins paid and the goods added reach the disk
// together or not at all, through a refused write and through a killed process.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "economy/managerdata.h"
#include "tests/app/console_process.h"
#include "tests/store/store_files.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

class PurchaseTest : public GameWorld {
 protected:
  PurchaseTest() {
    world->RegisterScene("mainlv", [](World& w) { w.CreateObject("managerdata").AddComponent<managerdata>(); });
    world->LoadNow("mainlv");
  }
  managerdata& profile() { return *managerdata::manager; }
};

TEST_F(PurchaseTest, ABatchReadsItsOwnWritesAndStoresThemTogether) {
  profile().savecoin(1000);
  const bool stored = profile().Together([&] {
    profile().savecoin(-300);
    profile().savecoin(-200);  // reads the -300 before it
    profile().Savevantron(1);
    profile().Savevanuser("vantron");
    EXPECT_EQ(profile().Getcoin(), 500);
    EXPECT_EQ(profile().Getvanuser(), "vantron");
  });
  EXPECT_TRUE(stored);
  ReopenStore();
  EXPECT_EQ(store->GetInt("coin"), 500);
  EXPECT_EQ(store->GetInt("vantron"), 1);
  EXPECT_EQ(store->GetString("selectedvan"), "vantron");
}

TEST_F(PurchaseTest, ABatchTheDiskRefusesChangesNothingInMemoryOrOnDisk) {
  profile().savecoin(1000);
  const std::string big(1 << 20, 'n');
  {
    FileSizeLimit limit(256 * 1024);
    const bool stored = profile().Together([&] {
      profile().savecoin(-300);
      profile().savevan(1);
      profile().Setnowcharacter(big);  // too large for the disk: the whole batch fails
    });
    EXPECT_FALSE(stored);
  }
  EXPECT_EQ(profile().Getcoin(), 1000);
  EXPECT_EQ(profile().getvan(), 0);
  EXPECT_EQ(profile().Getnowcharacter(), "nvgirl");
  EXPECT_TRUE(store->Flush()) << "nothing of the batch is left waiting";
  ReopenStore();
  EXPECT_EQ(store->GetInt("coin"), 1000);
  EXPECT_EQ(store->GetInt("van"), 0);
}

// ---- Through the game, killed ----

class PurchaseKillTest : public ::testing::Test {
 protected:
  static int Stored(ConsoleProcess& game, const std::string& key) {
    return static_cast<int>(game.Send("store get " + key)["value"].number);
  }
  // The menu, the shop and its board row open, ready to buy.
  static void ToBoardRow(ConsoleProcess& game) {
    game.Send("run 5.3");
    game.Send("click Play_Btn");
    game.Send("step 3");
    game.Send("click btnopenshopinthemain");
    game.Send("step 3");
    game.Send("click OpenBigMenuHoverboard");
    game.Send("run 0.3");
  }
};

TEST_F(PurchaseKillTest, AProcessKilledRightAfterAPurchaseKeepsThePaymentAndTheGoods) {
  TempDir data;
  {
    ConsoleProcess game({"--data-dir", data.Path().string()});
    game.Send("store set coin 2300");
    ToBoardRow(game);
    ASSERT_TRUE(game.Send("click ClicBuyHoverboardInShop").ok());
    game.Send("step 2");
    ASSERT_TRUE(game.Send("click OpenBigMenuHeadstart").ok());
    game.Send("run 0.3");
    ASSERT_TRUE(game.Send("click ClicBuyHesdstart").ok());
    game.Send("step 2");  // its reply comes after the frame that bought
    game.Kill();
  }
  ConsoleProcess again({"--data-dir", data.Path().string()});
  EXPECT_EQ(Stored(again, "coin"), 0);
  EXPECT_EQ(Stored(again, "van"), 1);
  EXPECT_EQ(Stored(again, "fly"), 1);
}

TEST_F(PurchaseKillTest, AProcessKilledAmidPurchasesKeepsEachWholeOrNotAtAll) {
  constexpr int kStart = 300 * 200;
  int amid = 0;  // rounds whose kill came with some of the purchases made and some not
  for (const int waitMs : {40, 90, 150, 230, 320}) {
    SCOPED_TRACE(waitMs);
    TempDir data;
    {
      ConsoleProcess game({"--data-dir", data.Path().string()});
      game.Send("store set coin " + std::to_string(kStart));
      ToBoardRow(game);
      std::string presses;
      for (int i = 0; i < 200; ++i) presses += "click ClicBuyHoverboardInShop\nstep 1\n";
      game.SendAhead(presses);
      std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
      game.Kill();
    }
    ConsoleProcess again({"--data-dir", data.Path().string()});
    const int coins = Stored(again, "coin");
    const int boards = Stored(again, "van");
    EXPECT_EQ(coins + 300 * boards, kStart) << boards << " boards, " << coins << " coins";
    if (boards > 0 && boards < 200) ++amid;
  }
  EXPECT_GT(amid, 0) << "no kill came while the purchases were being made";
}

}  // namespace
}  // namespace lr::test
