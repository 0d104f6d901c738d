// The character the runner shows, and the points the camera and the chaser take from the
// scene selections for it.

#include <gtest/gtest.h>

#include "tests/player/runner_world.h"

namespace lr::test {
namespace {

class RunnerModels : public RunnerWorld {};

TEST_F(RunnerModels, TheStoredIndexPicksTheModelAndItsLookAtAndNeckPoints) {
  struct Case {
    const char* character;  // the profile's character, stored with its index
    bool dropIndex;         // "Player" deleted before the load
    const char* selected;   // the character object the selections point into
    const char* model;      // the runner's model
  };
  const Case cases[] = {
      {"nvgau", false, "nvgau", "nvgau"},
      {"nvgirl", false, "nvgirl", "Boy"},
      {"nvgau", true, "nvchinh", "nvgau"},  // no index stored: the selections take the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    LoadScene({0.0f, 0.8f, 0.0f}, c.character);
    if (c.dropIndex) {
      store->DeleteKey("Player");
      world->LoadNow("mainlv");
      Frames(1);
    }
    const GameManager& selections = *GameManager::instance;
    GameObject& selected = Obj(c.selected);
    EXPECT_EQ(selections.currentPlayer(), &selected);
    EXPECT_TRUE(selected.activeSelf());
    EXPECT_EQ(selections.currentLookAt(), &Obj((std::string(c.selected) + "look").c_str())) << "the camera's point";
    EXPECT_EQ(selections.currentNeck(), &Obj((std::string(c.selected) + "neck").c_str())) << "the chaser's point";
    EXPECT_EQ(runner().playermodol, &Obj(c.model));
    EXPECT_TRUE(runner().playermodol->activeInHierarchy());
    EXPECT_EQ(runner().animationPlayer, runner().playermodol->GetComponent<Animator>());
  }
}

}  // namespace
}  // namespace lr::test
