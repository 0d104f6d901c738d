// The character-select scene played through the console: a model picked by a tap on it, the
// lock at the price's edge, Sorry for a locked one, and the choice the game scene then shows.

#include <gtest/gtest.h>

#include <string>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

// Where the three small models stand on the 1080 x 1920 screen, by index.
constexpr const char* kModelAt[] = {"220 560", "540 560", "860 560"};

// Plays the game as a separate process through text commands and reads the replies as JSON. The
// fixture's directory holds the stored data, so each test begins without a choice made by another.
class CharacterSelectConsoleTest : public ::testing::Test {
 protected:
  ConsoleProcess Start() { return ConsoleProcess({"--data-dir", data.Path().string()}); }
  static std::string Text(ConsoleProcess& game, const std::string& name) { return game.Send("get " + name)["text"].text; }
  // Goes through the screens in order, since each button must be on show before it can be clicked.
  // ASSERT macros return from the function they stand in, so this helper and Tap have to return
  // void.
  static void ToCharacterScreen(ConsoleProcess& game) {
    game.Send("run 5.3");
    ASSERT_TRUE(game.Send("click Play_Btn").ok());
    game.Send("step 3");
    ASSERT_TRUE(game.Send("click CharacterScreen").ok());
    game.Send("run 1");
    ASSERT_EQ(game.Send("state")["scene"].text, "character");
  }
  // The index must be 0 to 2, as it is used on kModelAt unchecked. The steps afterwards let the
  // game act on the tap before a test reads the screen.
  static void Tap(ConsoleProcess& game, int index) {
    ASSERT_TRUE(game.Send(std::string("tap ") + kModelAt[index]).ok());
    game.Send("step 3");
  }
  TempDir data;
};

TEST_F(CharacterSelectConsoleTest, ABalanceEqualToThePriceUnlocksAndOneCoinLessLocks) {
  struct Case {
    int coins;
    const char* cost;
    bool sorry;
  };
  // At exactly 66000 the label offers Select; at 65999 it shows the price instead.
  for (const Case& c : {Case{66000, "Select", false}, Case{65999, "66000", true}}) {
    SCOPED_TRACE(c.coins);
    // A directory for each case, so that coins and choices stored by one do not reach the next.
    TempDir own;
    ConsoleProcess game({"--data-dir", own.Path().string()});
    game.Send("store set coin " + std::to_string(c.coins));
    ToCharacterScreen(game);
    EXPECT_EQ(Text(game, "CoinText"), std::to_string(c.coins));
    Tap(game, 2);  // the bear
    EXPECT_EQ(Text(game, "NameText"), "Teddy");
    EXPECT_EQ(Text(game, "Cost"), c.cost);
    // The tapped model takes the stage and the other one leaves it, even when the character is
    // locked.
    EXPECT_TRUE(game.Send("get characterstage/nvgau")["active"].boolean);
    EXPECT_FALSE(game.Send("get characterstage/nvgirl")["active"].boolean);
    if (!c.sorry) continue;
    ASSERT_TRUE(game.Send("click Select_Btn").ok());
    game.Send("step 3");
    EXPECT_TRUE(game.Send("get Sorry")["active"].boolean);
    EXPECT_EQ(game.Send("state")["scene"].text, "character") << "a locked character is not taken";
    // Null means the key holds no value: the refused click stored no choice.
    EXPECT_TRUE(game.Send("store get Player")["value"].kind == JsonValue::Kind::Null);
    EXPECT_EQ(game.Send("store get coin")["value"].number, c.coins) << "nothing is ever charged here";
  }
}

TEST_F(CharacterSelectConsoleTest, TheChoiceIsStoredOnceForEveryScreenAndTheGameShowsIt) {
  ConsoleProcess game = Start();
  game.Send("store set coin 95000");
  ToCharacterScreen(game);
  Tap(game, 1);
  EXPECT_EQ(Text(game, "NameText"), "Sam");
  EXPECT_EQ(Text(game, "Cost"), "Select");
  ASSERT_TRUE(game.Send("click Select_Btn").ok());
  game.Send("step 3");
  // One click writes the choice under two keys, the index here and the model's name below.
  EXPECT_EQ(game.Send("store get Player")["value"].number, 1);
  EXPECT_EQ(game.Send("store get nowcharacter")["value"].text, "nvchinh");
  game.Send("run 1");
  EXPECT_EQ(game.Send("state")["scene"].text, "mainlv");
  // The balance only has to reach the price; choosing takes nothing from it.
  EXPECT_EQ(game.Send("store get coin")["value"].number, 95000);
  EXPECT_TRUE(game.Send("get nvchinh")["active"].boolean) << "the runner wears the new choice";
}

TEST_F(CharacterSelectConsoleTest, BackReturnsToTheGameWithNothingChanged) {
  ConsoleProcess game = Start();
  ToCharacterScreen(game);
  // A tap alone is a preview, so leaving with Back must not store the bear.
  Tap(game, 2);
  ASSERT_TRUE(game.Send("click Back_Btn").ok());
  game.Send("run 1");
  EXPECT_EQ(game.Send("state")["scene"].text, "mainlv");
  EXPECT_TRUE(game.Send("store get Player")["value"].kind == JsonValue::Kind::Null);
  // This key holds a name even though no choice was made, unlike Player, which is still empty.
  EXPECT_EQ(game.Send("store get nowcharacter")["value"].text, "nvgirl");
}

}  // namespace
}  // namespace lr::test
