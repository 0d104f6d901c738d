// The scene's selections: character, environment, and the manager that takes the place.

#include <gtest/gtest.h>

#include "audio_settings/GameManager.h"
#include "tests/support/game_world.h"

namespace lr::test {
namespace {

// Checks which character model is shown for the stored "Player" number, which manager holds
// `GameManager::instance`, and that chosen scenery stays visible. The fixture only registers the
// builder for "mainlv"; each LoadNow runs it afresh, so a test writes the store first, loads, and
// then looks its objects up again. Models and scenery are listed in creation order, which is what
// the stored numbers and the environment index count through.
class SelectionsTest : public GameWorld {
 protected:
  SelectionsTest() {
    world->RegisterScene("mainlv", [](World& w) {
      GameObject& holder = w.CreateObject("GameManager");
      GameManager& manager = holder.AddComponent<GameManager>();
      for (const char* name : {"nvchinh", "Boy", "nvgau"}) {
        GameObject& model = w.CreateObject(name);
        // Hidden from the start, so a visible model later on is one the manager has shown.
        model.SetActive(false);
        manager.Players.push_back(&model);
        // The look-at point is a child of its model, which lets a test tell whose point it is from
        // parent().
        manager.LookAt.push_back(&w.CreateObject(std::string(name) + "-look", &model));
      }
      Enviorment& shown = w.CreateObject("Enviorment").AddComponent<Enviorment>();
      for (int i = 0; i < 3; ++i) {
        GameObject& scenery = w.CreateObject("scenery" + std::to_string(i));
        // Each piece goes into two lists: the shared one here and one of the manager's three, so
        // scenery1 is index 1 here and the content of Enviorment2.
        shown.Enviorments.push_back(&scenery);
        (i == 0 ? manager.Enviorment1 : i == 1 ? manager.Enviorment2 : manager.Enviorment3).push_back(&scenery);
      }
    });
  }
  GameObject* Find(const char* name) { return world->FindIncludingHidden(name); }
};

TEST_F(SelectionsTest, TheStoredCharacterIsShownAndReadByTheOthers) {
  struct Case {
    int stored;  // -1: no key
    const char* shown;
  };
  // Numbers count from 0, so 2 is the third model. Both a lacking key and 7, which is past the
  // three models, fall back to the first.
  for (const Case c : {Case{-1, "nvchinh"}, Case{2, "nvgau"}, Case{1, "Boy"}, Case{7, "nvchinh"}}) {
    if (c.stored < 0)
      store->DeleteKey("Player");
    else
      store->SetInt("Player", c.stored);
    world->LoadNow("mainlv");
    GameManager& manager = *GameManager::instance;
    EXPECT_EQ(manager.currentPlayer(), Find(c.shown)) << c.stored;
    EXPECT_TRUE(Find(c.shown)->activeSelf()) << c.stored;
    EXPECT_EQ(manager.currentLookAt()->parent(), Find(c.shown)) << c.stored;
  }
}

TEST_F(SelectionsTest, ALaterManagerDoesNotReplaceALiveOne) {
  world->LoadNow("mainlv");
  GameManager* first = GameManager::instance.get();
  world->CreateObject("second").AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance.get(), first);
  world->LoadNow("mainlv");
  EXPECT_NE(GameManager::instance.get(), first) << "after a load the new scene's manager takes the place";
}

TEST_F(SelectionsTest, TheChosenEnvironmentStaysShown) {
  world->LoadNow("mainlv");
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Find(("scenery" + std::to_string(i)).c_str())->activeSelf());
  // Set on this manager so that the check after the second load has something to find reset.
  GameManager::instance->isPause = true;
  // The method counts from 1 and CurrentEnviorment from 0, so this choice reads back as 1.
  GameManager::instance->Enviorment_Select_2();
  Find("scenery1")->SetActive(false);  // something hides it again
  Frames(1);
  EXPECT_TRUE(Find("scenery1")->activeSelf());
  EXPECT_FALSE(Find("scenery0")->activeSelf());
  EXPECT_EQ(GameManager::instance->CurrentEnviorment, 1);

  world->LoadNow("mainlv");
  Frames(1);
  EXPECT_FALSE(GameManager::instance->isPause) << "a new manager starts unpaused";
}

}  // namespace
}  // namespace lr::test
