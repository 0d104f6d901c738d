// Creation, enabling and start order; hidden objects; references across destroys and reloads.

#include <gtest/gtest.h>

#include "platform/world.h"
#include "tests/core/world_fixture.h"

namespace lr::test {
namespace {

// Runs small worlds and compares the hooks their components receive, and the references left
// afterwards, with the order and state expected. Logged components write each hook to the
// fixture's journal under their id. They use that pointer unchecked, so AddLogged is called from
// scene and template builders or under a hidden parent, where the create hook waits until journal
// and id are set. Frames then drives starting, frame hooks and scene changes that were asked for
// during play.
struct Logged : Component {
  Journal* journal = nullptr;
  std::string id;
  void OnCreate() override { journal->Add(id + ".create"); }
  void OnEnable() override { journal->Add(id + ".enable"); }
  void OnDisable() override { journal->Add(id + ".disable"); }
  void OnStart() override { journal->Add(id + ".start"); }
  void OnFrame() override {
    // Written for the first frame hook only, so a test that runs several frames still gets one
    // line to compare.
    if (!framed) journal->Add(id + ".frame");
    framed = true;
  }
  void OnDestroy() override { journal->Add(id + ".destroy"); }
  // A test may clear this to find out whether another frame hook arrives.
  bool framed = false;
};

// Fills in journal and id after the component is attached, so the create hook must not run inside
// AddComponent.
Logged& AddLogged(GameObject& o, Journal& journal, std::string id) {
  auto& c = o.AddComponent<Logged>();
  c.journal = &journal;
  c.id = std::move(id);
  return c;
}

class Lifecycle : public WorldTest, public ::testing::Test {};

TEST_F(Lifecycle, ASceneLoadCreatesAllThenEnablesAllThenStartsBeforeFrames) {
  world.RegisterScene("mainlv", [&](World& w) {
    AddLogged(w.CreateObject("store"), journal, "a");
    GameObject& runner = w.CreateObject("runner");
    AddLogged(runner, journal, "b");
    AddLogged(w.CreateObject("head", &runner), journal, "c");
  });
  world.LoadNow("mainlv");
  Frames(1);
  // Grouped by hook, not by object: a, b and c all pass one hook before any of them gets the next.
  const std::vector<std::string> expected{"a.create", "b.create", "c.create", "a.enable", "b.enable", "c.enable",
                                          "a.start",  "b.start",  "c.start",  "a.frame",  "b.frame",  "c.frame"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(world.sceneName(), "mainlv");
}

TEST_F(Lifecycle, AnObjectCreatedInPlayIsCreatedAtOnceAndStartedBeforeItsNextFrame) {
  world.RegisterTemplate("coin", [&](GameObject& root) {
    AddLogged(root, journal, "coin");
    AddLogged(world.CreateObject("Coincon", &root), journal, "spin");
  });
  Frames(1);
  GameObject* coin = world.Instantiate(world.FindTemplate("coin"), {0, 1, 50}, kIdentityRotation);
  ASSERT_NE(coin, nullptr);
  // No frame has run since Instantiate, so create and enable happened inside that call, both
  // creates before the first enable.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"coin.create", "spin.create", "coin.enable", "spin.enable"}));
  EXPECT_EQ(coin->transform().position(), Vec3(0, 1, 50));
  // The child has no offset of its own, so it stands exactly where the root was placed.
  EXPECT_EQ(coin->FindChild("Coincon")->transform().position(), Vec3(0, 1, 50));
  Frames(1);
  EXPECT_TRUE(journal.Has("coin.start"));
  EXPECT_TRUE(journal.Has("spin.frame"));
}

TEST_F(Lifecycle, HiddenObjectsWaitForTheirFirstShowingAndGetNoFrames) {
  GameObject& panel = world.CreateObject("panel");
  // Hidden before the label exists, so the label's create hook is held back along with its enable
  // and start.
  panel.SetActive(false);
  Logged& label = AddLogged(world.CreateObject("label", &panel), journal, "label");
  Frames(2);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_FALSE(label.gameObject().activeInHierarchy());
  // The label's own switch is still on; it is hidden through its parent alone.
  EXPECT_TRUE(label.gameObject().activeSelf());

  panel.SetActive(true);
  Frames(1);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"label.create", "label.enable", "label.start", "label.frame"}));
  panel.SetActive(false);
  // Checked with no frame in between: hiding the parent runs the child's disable hook at once.
  EXPECT_TRUE(journal.Has("label.disable"));
  EXPECT_EQ(world.Find("label"), nullptr);
  EXPECT_EQ(world.FindIncludingHidden("label"), &label.gameObject());

  label.framed = false;
  Frames(1);
  EXPECT_FALSE(label.framed);
  // Switched off while hidden, so showing the panel again must not bring the component back.
  label.SetEnabled(false);
  panel.SetActive(true);
  Frames(1);
  EXPECT_FALSE(label.framed) << "a switched-off component gets no frame hook";
}

// The Ref is refilled by each new runner's create hook and empties when its target is destroyed,
// while the plain float keeps its value across scenes, and across later tests in the same process.
struct Runner : Component {
  static inline Ref<Runner> player;
  static inline float speedmuving = 15.0f;
  void OnCreate() override { player = this; }
};

TEST_F(Lifecycle, ReferencesEmptyOnDestroyAndReloadWhileOtherStaticsSurvive) {
  world.RegisterScene("mainlv", [](World& w) { w.CreateObject("runner").AddComponent<Runner>(); });
  world.LoadNow("mainlv");
  // A copy that stays with the old runner; Runner::player itself is overwritten when the reload
  // creates the new one.
  Ref<Runner> first = Runner::player;
  ASSERT_TRUE(first);
  Runner::speedmuving = 30.0f;

  world.ReloadScene();
  Frames(1);
  ASSERT_TRUE(Runner::player);
  EXPECT_FALSE(first) << "the old scene's runner is gone";
  EXPECT_FALSE(Runner::player->destroyed()) << "the new scene's runner takes the place";
  EXPECT_EQ(Runner::speedmuving, 30.0f);

  Ref<Runner> held = Runner::player;
  // Both Refs are empty straight after this call, without waiting for a frame.
  world.Destroy(&Runner::player->gameObject());
  EXPECT_FALSE(held);
  EXPECT_FALSE(Runner::player);

  world.RegisterScene("empty", [](World&) {});
  // Loads a fresh runner, since the last one was just destroyed.
  world.LoadNow("mainlv");
  Ref<GameObject> runnerObject = world.Find("runner");
  world.LoadScene("empty");
  EXPECT_TRUE(runnerObject) << "a load takes effect at the end of the frame";
  Frames(1);
  EXPECT_FALSE(runnerObject);
  // The empty scene creates no runner, so nothing refills the static Ref.
  EXPECT_FALSE(Runner::player);
}

TEST_F(Lifecycle, KeptObjectsSurviveLoadsAndDestroyingRunsDisableThenDestroy) {
  world.RegisterScene("mainlv", [&](World& w) {
    GameObject& keep = w.CreateObject("DonDestroi");
    AddLogged(keep, journal, "keep");
    w.KeepAcrossLoads(keep);
    AddLogged(w.CreateObject("temp"), journal, "temp");
  });
  world.LoadNow("mainlv");
  journal.lines.clear();
  // The reload runs the builder again, so a second DonDestroi joins the one that was kept, while
  // the old temp is destroyed and replaced: 2 + 1 = 3 objects.
  world.ReloadScene();
  Frames(1);
  EXPECT_TRUE(journal.Has("temp.disable"));
  EXPECT_TRUE(journal.Has("temp.destroy"));
  EXPECT_FALSE(journal.Has("keep.destroy"));
  EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 3u) << "two kept objects (old and new) and one scene object";
}

TEST_F(Lifecycle, LoadingInTheBackgroundReportsProgress) {
  world.RegisterScene("mainlv", [](World& w) { w.CreateObject("a"); });
  world.RegisterScene("character", [](World& w) { w.CreateObject("b"); });
  world.LoadNow("mainlv");
  auto load = world.LoadSceneInBackground("character");
  EXPECT_FALSE(load->done);
  Frames(2);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(world.sceneName(), "character");
  // Scenes are numbered from 0 in the order they were registered, so the second one is 1.
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_NE(world.Find("b"), nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
  // With two scenes registered, index 7 names none of them and the load is refused.
  EXPECT_FALSE(world.LoadScene(7));
}

TEST_F(Lifecycle, TheObjectTree) {
  GameObject& root = world.CreateObject("GameManager");
  GameObject& players = world.CreateObject("Players", &root);
  GameObject& boy = world.CreateObject("Boy", &players);
  world.CreateObject("nvgau", &players);
  EXPECT_EQ(players.childCount(), 2);
  EXPECT_EQ(players.child(1)->name(), "nvgau");
  EXPECT_EQ(players.child(2), nullptr);
  EXPECT_EQ(root.FindChild("Players/Boy"), &boy);
  // FindChild follows a path one level at a time, so a grandchild's bare name finds nothing;
  // FindInChildren searches deeper.
  EXPECT_EQ(root.FindChild("Boy"), nullptr);
  EXPECT_EQ(root.FindInChildren("Boy"), &boy);
  EXPECT_EQ(boy.root(), &root);
  boy.SetTag("Player");
  EXPECT_EQ(world.FindWithTag("Player"), &boy);
  // Without a parent the object becomes its own root, and the count of its former parent drops
  // from 2 to 1.
  boy.SetParent(nullptr);
  EXPECT_EQ(players.childCount(), 1);
  EXPECT_EQ(boy.root(), &boy);
}

}  // namespace
}  // namespace lr::test
