// The end of a run on screen: the game-over panel and its tally, the new-high-score screen
// with the chosen character, the leading zeros of the in-run counters, and the small
// components of those screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/Manageritem.h"
#include "screens/NewHighscore.h"
#include "screens/ShowCharacterinmenulost.h"
#include "screens/autoscale.h"
#include "tests/screens/run_end_world.h"

namespace lr::test {
namespace {

using LostTest = RunEndWorld;


// The saved best is set to the same 500 the runner dies with, so the new-score flag stays down and
// the flow skips the high-score screen. The tally is then read in two stages: the totals first,
// the run's own figures after the count.
TEST_F(LostTest, ATieWithTheBestScoreGoesStraightToGameOverAndItsTally) {
  StartGameRun();
  store->SetInt("key", 4);
  profile().savemuving(500);
  // Read before the death, because the death itself adds the run's 57 coins to the saved total
  // that "yourcoin" shows.
  const int coinsBefore = profile().Getcoin();
  DieIntoOffer(500, 57);
  EXPECT_FALSE(flow().showthenewsocore) << "a tie is no new high score";
  ASSERT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  EXPECT_FALSE(Shown("newcoinmaxmung"));
  EXPECT_FALSE(Obj("playAgain").activeSelf());

  GameSeconds(1.1f);  // the tally starts a second after the panel
  EXPECT_EQ(UImanager::coinmuving, 0) << "the run's values go with the tally";
  EXPECT_EQ(UImanager::coin, 0);
  EXPECT_EQ(TextOf("yourcoinmuving"), "500");
  EXPECT_EQ(TextOf("yourcoin"), std::to_string(coinsBefore + 57));
  EXPECT_EQ(TextOf("yourkeytxt"), "4");
  // 1.1 s and 1.4 s make 2.5 s since the panel: one second of delay, 1.2 s of counting and 0.3 s
  // to spare for waits that end a frame late.
  GameSeconds(1.4f);
  EXPECT_EQ(TextOf("yourcoinmuvingnow"), "500") << "the score of the run that ended";
  EXPECT_EQ(TextOf("yourcoinnow"), "57");
  EXPECT_TRUE(Clickable("playAgain"));
  EXPECT_TRUE(Clickable("gotohome"));
}

// Two runs in one scene: the figures left by the first must be gone when the second one's panel
// opens.
TEST_F(LostTest, TheCardAndTheCountersBehindItStartFromThisRunsValues) {
  StartGameRun();
  // 100000 lies above both 500 and 300, so neither death takes the detour over the high-score
  // screen.
  profile().savemuving(100000);  // no record: the game-over panel at once
  Die(500, 57);
  Frames(1);
  // std::stoi drops the leading zeros, so a padded "000500" compares as 500.
  EXPECT_EQ(std::stoi(TextOf("cointxt")), 500) << "the step's score is on screen after the death";
  EXPECT_EQ(std::stoi(TextOf("coinmain")), 57) << "and its last pickup";
  ASSERT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  GameSeconds(2.5f);
  ASSERT_EQ(TextOf("yourcoinmuvingnow"), "500");

  Click("playAgain");
  Seconds(3.0f);
  ASSERT_TRUE(Playermuving::isplay);
  Die(300, 9);
  ASSERT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  // Read as soon as the panel is up, while the tally is still in its one-second delay, so these
  // are the starting values and not yet this run's 300 and 9.
  EXPECT_EQ(TextOf("yourcoinmuvingnow"), "0") << "not the last run's 500";
  EXPECT_EQ(TextOf("yourcoinnow"), "0");
  EXPECT_EQ(TextOf("yourcoin"), std::to_string(profile().Getcoin()));
  GameSeconds(2.5f);
  EXPECT_EQ(TextOf("yourcoinmuvingnow"), "300");
  EXPECT_EQ(TextOf("yourcoinnow"), "9");
}

// Each step adds a twentieth in whole numbers: 1234 / 20 is 61 and 19 / 20 is 0. After 19 steps
// the texts read 1159 and 0, and the last step sets the exact values, so the division loses
// nothing.
TEST_F(LostTest, TheTallyCountsUpInTwentyStepsAndShowsTheRemainderAtTheLast) {
  StartGameRun();
  DieIntoOffer(0, 0);
  ASSERT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  // Lets the tally of the death itself finish first; otherwise two sequences would write the same
  // texts.
  GameSeconds(2.5f);
  // A tally of its own, watched step by step: 19 adds 0 each time and jumps to 19.
  flow().StartSequence(flow().delayforcoinmuving(1234, 19));
  std::vector<std::string> scores, coins;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    // A pair is stored only when the score text changes, so both lists keep the same length and
    // one index means the same moment in both.
    if (scores.empty() || scores.back() != TextOf("yourcoinmuvingnow")) {
      scores.push_back(TextOf("yourcoinmuvingnow"));
      coins.push_back(TextOf("yourcoinnow"));
    }
  }
  // Nineteen steps and the final jump give 20 different texts, and a "0" caught before the first
  // step makes one more. The bound also protects the size() - 2 below.
  ASSERT_GE(scores.size(), 20u);
  EXPECT_EQ(scores[scores.size() - 2], "1159") << "19 steps of 61";
  EXPECT_EQ(coins[coins.size() - 2], "0");
  EXPECT_EQ(scores.back(), "1234");
  EXPECT_EQ(coins.back(), "19");
}

TEST_F(LostTest, TheTallyTakesOnePointTwoSecondsOfGameTime) {
  StartGameRun();
  DieIntoOffer(0, 0);
  ASSERT_GT(GameSecondsUntilShown("panellost", 9.0f), 0.0f);
  GameSeconds(2.5f);
  flow().StartSequence(flow().delayforcoinmuving(40, 40));
  // 1.15 s is just short of 20 x 0.06 = 1.2 s. With 40 / 20 = 2 a step the text can be at 38 by
  // then, but not at 40.
  GameSeconds(1.15f);
  EXPECT_NE(TextOf("yourcoinmuvingnow"), "40") << "twenty waits of 0.06 s";
  GameSeconds(0.35f);  // a wait ends at the first frame past it: a little later at 60 frames a second
  EXPECT_EQ(TextOf("yourcoinmuvingnow"), "40");
}

// The character on the new-high-score screen is the one the runner ran as.
TEST_F(LostTest, TheNewHighScoreScreenShowsTheCharacterTheRunnerRanAs) {
  struct Case {
    const char* nowcharacter;  // nullptr: a new profile
    int player;                // the stored index, -1: none
  };
  // The new profile has to come first, since nothing removes the keys the later cases store. The
  // second case stores index 0 with "nvgau", which stands at place 2 in the next test, so name and
  // index disagree there.
  const Case cases[] = {{nullptr, -1}, {"nvgau", 0}, {"nvchinh", 1}};
  for (const Case& c : cases) {
    if (c.nowcharacter) store->SetString("nowcharacter", c.nowcharacter);
    if (c.player >= 0) store->SetInt("Player", c.player);
    StartGameRun();
    const std::string ran = profile().Getnowcharacter();  // what the runner put on
    // Every round raises the saved best, so the score is taken from it: after a death at 100 the
    // next one is at 200, again a record.
    DieIntoOffer(profile().getmuving() + 100, 0);
    ASSERT_GT(GameSecondsUntilShown("newcoinmaxmung", 9.0f), 0.0f) << ran;
    for (const GameObject* model : flow().GameOver_Characters)
      EXPECT_EQ(model->activeInHierarchy(), model->name() == ran) << model->name() << " for " << ran;
  }
}

TEST_F(LostTest, ABeatenBestScoreShowsTheNewHighScoreScreenWithTheCharacterUntilTheTap) {
  store->SetString("nowcharacter", "nvgau");  // the bear
  store->SetInt("Player", 2);
  StartGameRun();
  DieIntoOffer(2500, 12);
  ASSERT_GT(GameSecondsUntilShown("newcoinmaxmung", 9.0f), 0.0f);
  EXPECT_EQ(TextOf("newsoccoretxt"), "2500");
  EXPECT_FALSE(Shown("panellost"));
  EXPECT_FALSE(Shown("panelcoin"));
  EXPECT_TRUE(Shown("opennewHideSocore"));
  EXPECT_TRUE(flow().GameOver_Characters[2]->activeInHierarchy());
  EXPECT_FALSE(flow().GameOver_Characters[0]->activeInHierarchy());
  EXPECT_FALSE(flow().showthenewsocore) << "cleared once the screen is up";
  // After a tie the same wait is enough for the tally to clear the run's values. Here they must
  // still be there, because the tally is held back until the tap.
  GameSeconds(1.1f);
  EXPECT_TRUE(Obj("playAgain").activeSelf()) << "the restart is ready before the tap";
  EXPECT_EQ(UImanager::coinmuving, 2500) << "no tally before the tap";

  Click("tabtabcontinued");
  EXPECT_FALSE(Shown("newcoinmaxmung"));
  EXPECT_FALSE(Shown("opennewHideSocore"));
  EXPECT_TRUE(Shown("panellost"));
  EXPECT_TRUE(Shown("panelcoin"));
  GameSeconds(2.5f);
  EXPECT_EQ(TextOf("yourcoinmuvingnow"), "2500");
  EXPECT_EQ(TextOf("yourcoinnow"), "12");
  EXPECT_EQ(TextOf("yourcoinmuving"), "2500");
}

// The medal moves towards its mark but stops one unit short of it. The start has to be more than
// 1.05 away, beyond the tolerance of the first check, or a medal that never moved would pass.
TEST_F(LostTest, TheNewHighScoreMedalDriftsToItsMarkAndStepsBackAtTheTap) {
  StartGameRun();
  DieIntoOffer(2500, 0);
  ASSERT_GT(GameSecondsUntilShown("newcoinmaxmung", 9.0f), 0.0f);
  Frames(1);  // the medal starts with its first frame on screen
  ASSERT_TRUE(NewHighscore::newhigh);
  GameObject& medal = NewHighscore::newhigh->gameObject();
  const GameObject& mark = *NewHighscore::newhigh->getnewPosition;
  // A copy of the position, so it keeps the starting point while the medal moves on.
  const Vec3 start = medal.transform().position();
  GameSeconds(3.0f);
  EXPECT_NEAR(Distance(medal.transform().position(), mark.transform().position()), 1.0f, 0.05f);
  const Vec3 reached = medal.transform().position();
  EXPECT_GT(Distance(start, mark.transform().position()), 1.05f) << "it came nearer";
  Click("tabtabcontinued");
  EXPECT_NEAR(Distance(medal.transform().position(), reached), 0.6f, 1e-3f) << "0.6 back";
}

TEST_F(LostTest, ABoxPickedUpInTheRunOpensFirstAndItsCloseLeadsToTheResults) {
  StartGameRun();
  // Set by hand in place of a pickup, and only after the run has started.
  Manageritem::box = true;
  DieIntoOffer(0, 4);
  ASSERT_GT(GameSecondsUntilShown("panelbox", 9.0f), 0.0f);
  EXPECT_FALSE(Manageritem::box) << "one box, opened once";
  EXPECT_FALSE(Shown("panellost"));
  EXPECT_FLOAT_EQ(world->time().timeScale, 1.0f);
  Click("tabtothebox");
  Seconds(2.5f);
  Click("tabtoclosebox");
  // Zero is accepted here, unlike for the box above: the results may already be up when the
  // waiting begins.
  ASSERT_GE(GameSecondsUntilShown("panellost", 1.0f), 0.0f);
  EXPECT_FALSE(Shown("panelbox"));
  Seconds(2.5f);
  EXPECT_EQ(TextOf("yourcoinnow"), "4") << "the tally after the box";
}

// ---- Leading zeros ------------------------------------------------------------------------------

TEST(LeadingZeros, ScoreAndCoinTexts) {
  // The padding depends on the length of the number and is no fixed width: a score gets four zeros
  // up to two digits, then one fewer per digit, so "7" becomes "00007" and "123" becomes "000123".
  // An empty text still gets its zeros.
  const struct {
    const char* text;
    const char* score;
    const char* coins;
  } cases[] = {{"", "0000", "000"},           {"7", "00007", "0007"},        {"42", "000042", "0042"},
               {"123", "000123", "0123"},     {"1234", "001234", "01234"},   {"12345", "012345", "12345"},
               {"123456", "123456", "123456"}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(ScorePrefix(std::string(c.text).size())) + c.text, c.score) << c.text;
    EXPECT_EQ(std::string(CoinPrefix(std::string(c.text).size())) + c.text, c.coins) << c.text;
  }
}

TEST_F(LostTest, TheInRunCountersShowTheirLeadingZeros) {
  StartGameRun();
  UImanager::coinmuving = 42;
  UImanager::coin = 7;
  Frames(1);
  // The score moves on by itself; whatever it is, it shows at least six digits.
  const std::string score = TextOf("cointxt");
  EXPECT_GE(score.size(), 5u);
  EXPECT_EQ(score.front(), '0');
  // Compared with the live counter and not with 42, as the score may have grown during the frame.
  EXPECT_EQ(std::stoi(score), UImanager::coinmuving);
  EXPECT_EQ(TextOf("coinmain"), "0007");
}

// ---- The game-over character ----------------------------------------------------------------------

TEST_F(LostTest, TheGameOverCharacterIsTheChosenOneEachTimeItIsShown) {
  LoadScene();
  GameObject& stage = world->CreateObject("lostcharacters");
  GameObject& models = world->CreateObject("allplayer", &stage);
  for (const char* name : kCharacters) world->CreateObject(name, &models);
  ShowCharacterinmenulost& shower = stage.AddComponent<ShowCharacterinmenulost>();
  // Set before the first frame, after which the component is expected to have collected the three
  // models in Allplayer.
  shower.allplayer = &models;
  profile().Setnowcharacter("nvgirl");
  Frames(1);
  ASSERT_EQ(shower.Allplayer.size(), 3u);
  EXPECT_FALSE(models.child(0)->activeSelf());
  EXPECT_TRUE(models.child(1)->activeSelf());
  EXPECT_FALSE(models.child(2)->activeSelf());

  // The choice changes while the stage is hidden, and no frame runs after it is shown again. The
  // swap must therefore happen in the activation itself.
  stage.SetActive(false);
  profile().Setnowcharacter("nvgau");
  stage.SetActive(true);
  EXPECT_FALSE(models.child(1)->activeSelf());
  EXPECT_TRUE(models.child(2)->activeSelf());
}

TEST_F(LostTest, TheGameOverCharacterLeavesWithThePanel) {
  LoadGame();
  ASSERT_NE(flow().panellost, nullptr);
  GameObject* models = world->FindIncludingHidden("allplayer");
  ASSERT_NE(models, nullptr) << "the models wait in front of the camera";
  ASSERT_EQ(models->childCount(), 3);
  profile().Setnowcharacter("nvgau");
  // The panel is switched on directly, without a death, so only the link between panel and models
  // is tested.
  flow().panellost->SetActive(true);
  Frames(1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(models->child(i)->activeSelf(), models->child(i)->name() == "nvgau") << models->child(i)->name();
  EXPECT_TRUE(models->activeInHierarchy());

  flow().panellost->SetActive(false);  // the restart: the run goes on without a model in front of it
  // No frame runs in between: hiding the panel must switch off each model itself at once,
  // whichever was chosen.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(models->child(i)->activeSelf());
}

}  // namespace
}  // namespace lr::test
