// The runner's models: the parts, points and props the runner and its hands look for, the
// boards under every holder, three looks apart, soles on the ground, and the runner itself
// choosing among them and fitting the shoes.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/managerdata.h"
#include "platform/animation.h"
#include "player/Playermuving.h"
#include "scenes/models/runner_animation.h"
#include "scenes/models/runner_models.h"
#include "tests/core/world_fixture.h"
#include "tests/scenes/model_probe.h"
#include "tests/scenes/profile_world.h"

namespace lr::test {
namespace {

using namespace scenes::models;

// Checks the runner's built models at two levels. ModelsTest builds them straight onto a bare
// object and compares the returned pointers with what a search by name finds, then measures the
// meshes' size, colours and decks. RunnerOnModelsTest instead loads a scene with the real runner
// component, writes a character and a board to the profile before the load, and checks what the
// component then shows, hides and attaches. The name checks matter to both, because the component
// finds parts of the models by name.
class ModelsTest : public ::testing::Test, public WorldTest {
 protected:
  // Members are set up in the order they are declared, so runner must stay above models: the
  // builder hangs the models on it.
  ModelsTest() : runner(world.CreateObject("Player")), models(BuildRunnerModels(world, runner)) {}
  GameObject& runner;
  RunnerModels models;
};

// Checks one holder and the state of its three boards. A failed ASSERT leaves only this helper, so
// the calling test goes on with its next check.
void ExpectBoardHolder(const BoardHolder& h, const std::string& name) {
  SCOPED_TRACE(name);
  ASSERT_NE(h.holder, nullptr);
  EXPECT_EQ(h.holder->name(), name);
  // Has to pass before the children are read by number. Their order is part of the check:
  // vanchinh, vantron, vancamap.
  ASSERT_EQ(h.holder->childCount(), 3);
  EXPECT_EQ(h.holder->child(0), h.vanchinh);
  EXPECT_EQ(h.holder->child(1), h.vantron);
  EXPECT_EQ(h.holder->child(2), h.vancamap);
  EXPECT_EQ(h.vanchinh->name(), "vanchinh");
  EXPECT_EQ(h.vantron->name(), "vantron");
  EXPECT_EQ(h.vancamap->name(), "vancamap");
  EXPECT_TRUE(h.vanchinh->activeSelf()) << "the first board a profile owns";
  EXPECT_FALSE(h.vantron->activeSelf());
  EXPECT_FALSE(h.vancamap->activeSelf());
}

TEST_F(ModelsTest, EachCharacterCarriesTheNamedPartsPointsAndProps) {
  struct Expected {
    Character character;
    // Names as they must appear in the object tree. They differ between characters, so a lookup by
    // name cannot land on another character's prop.
    const char *model, *magnet, *magnetPoint, *longFlight, *sprayCan, *holder;
  };
  const Expected table[] = {
      {Character::Chinh, "nvchinh", "magnet", "positionmangnetl", "baycaodai", "biinhxit", "van"},
      {Character::Girl, "Boy", "magnet1", "positionmangnetlgirl", "baycaodai1", "biinhxit1", "vangirl"},
      {Character::Bear, "nvgau", "magnet2", "positionmangnetlgau", "baycaodai2", "biinhxit2", "vangau"},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.model);
    const CharacterParts& p = models.character(e.character);
    ASSERT_NE(p.root, nullptr);
    EXPECT_EQ(p.root->name(), e.model);
    EXPECT_EQ(p.entry->name(), ProfileName(e.character)) << "the runner shows it by the profile's name";
    EXPECT_EQ(runner.FindChild(ProfileName(e.character)), p.entry) << "a child of the runner";
    // The entry is still hidden at this point, so the search has to reach inactive objects too.
    EXPECT_EQ(runner.FindInChildren(e.model), p.root) << "the runner takes the model by its name";
    EXPECT_FALSE(p.entry->activeSelf()) << "hidden until the runner shows the chosen one";
    p.entry->SetActive(true);
    EXPECT_TRUE(p.root->activeInHierarchy()) << "showing the entry shows the model";
    // Hides the entry again, so that each character is checked with the others hidden.
    p.entry->SetActive(false);
    EXPECT_EQ(p.root->FindInChildren("head"), p.head);

    // Pairs each path, read from the model's root, with the pointer the builder returned for that
    // part.
    const std::pair<std::string_view, GameObject*> parts[] = {
        {kHips, p.hips},         {kBody, p.body},         {kHead, p.head},         {kUpperArmL, p.upperArmL},
        {kForearmL, p.forearmL}, {kHandL, p.handL},       {kUpperArmR, p.upperArmR}, {kForearmR, p.forearmR},
        {kHandR, p.handR},       {kThighL, p.thighL},     {kShinL, p.shinL},       {kFootL, p.footL},
        {kThighR, p.thighR},     {kShinR, p.shinR},       {kFootR, p.footR}};
    for (const auto& [path, part] : parts) {
      // Checked apart from the lookup, since a missing part and a failed search would both be null
      // and compare equal.
      EXPECT_NE(part, nullptr) << path;
      EXPECT_EQ(p.root->FindChild(path), part) << path;
    }
    EXPECT_EQ(p.footL->FindChild("footpointL"), p.footPointL);
    EXPECT_EQ(p.footR->FindChild("footpointR"), p.footPointR);
    EXPECT_EQ(p.root->FindInChildren(e.magnetPoint), p.magnetPoint);
    EXPECT_EQ(p.body->FindChild("neck"), p.neck);
    EXPECT_EQ(p.root->FindChild("lookat"), p.lookAt);

    EXPECT_EQ(p.magnetPoint->FindChild(e.magnet), p.magnet);
    EXPECT_FALSE(p.magnet->activeSelf());
    EXPECT_EQ(p.body->FindChild(e.longFlight), p.longFlightJetpack);
    EXPECT_FALSE(p.longFlightJetpack->activeSelf());
    EXPECT_EQ(p.handR->FindChild(e.sprayCan), p.sprayCan);
    // Only this prop starts visible; the magnet, the jetpack and the board holder start hidden.
    EXPECT_TRUE(p.sprayCan->activeSelf()) << "the menu props show until a run starts";
    EXPECT_EQ(p.root->FindChild(e.holder), p.boards.holder);
    EXPECT_FALSE(p.boards.holder->activeSelf()) << "shown only while a board is in use";
    ExpectBoardHolder(p.boards, e.holder);

    ASSERT_NE(p.animator, nullptr);
    EXPECT_EQ(p.root->GetComponent<Animator>(), p.animator);
    // Compares addresses, so three equal copies of the controller would not pass.
    EXPECT_EQ(p.animator->controller(), models.controller.get()) << "one controller for all three";
  }
}

TEST_F(ModelsTest, TheRunnerCarriesTheSharedPropsHidden) {
  const std::pair<const char*, GameObject*> props[] = {{"giayleft", models.giayleft},
                                                       {"giayrigh", models.giayrigh},
                                                       {"baycao", models.baycao.baycao},
                                                       {"itemeffct", models.itemeffct},
                                                       {"downvan", models.downvan.downvan}};
  for (const auto& [name, prop] : props) {
    ASSERT_NE(prop, nullptr) << name;
    EXPECT_EQ(runner.FindChild(name), prop) << name;
    EXPECT_FALSE(prop->activeSelf()) << name;
  }
  EXPECT_EQ(models.baycao.baycao->FindChild("gripL"), models.baycao.gripL);
  EXPECT_EQ(models.baycao.baycao->FindChild("gripR"), models.baycao.gripR);
  EXPECT_EQ(models.downvan.downvan->FindChild("vantranformdown"), models.downvan.vantranformdown.holder);
  // The falling board's holder is built like those of the characters, so the same helper covers
  // it.
  ExpectBoardHolder(models.downvan.vantranformdown, "vantranformdown");

  const auto* flash = models.itemeffct->GetComponent<MeshRenderer>();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->material->blend, Blend::Additive);
  EXPECT_TRUE(flash->material->doubleSided) << "seen from behind and in front alike";
}

TEST_F(ModelsTest, ModelsStandOnTheirSolesAsTallAsTheRunnerAndInsideItsCapsule) {
  for (const Character c : kCharacters) {
    const CharacterParts& p = models.character(c);
    SCOPED_TRACE(p.root->name());
    // Measured in the root's own space, so where the runner stands does not matter. Only body
    // parts go in, which leaves props and boards out of the height and width.
    const Extent e = ExtentOf(BodyParts(p), p.root->transform());
    EXPECT_NEAR(e.low.y, 0.0f, 0.01f) << "soles at the model's y = 0";
    EXPECT_GT(e.high.y, 1.75f);
    EXPECT_LT(e.high.y, 1.95f);
    // Takes the wider side: with low.x = -0.40 and high.x = 0.42 the reach is 0.42, which fits.
    EXPECT_LT(std::max(-e.low.x, e.high.x), 0.46f) << "standing inside the capsule's radius";
  }
}

TEST_F(ModelsTest, ThreeLooksAndThreeBoardsApart) {
  std::vector<std::set<Colour>> looks;
  for (const Character c : kCharacters) looks.push_back(ColoursOf(BodyParts(models.character(c))));
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = 0; b < looks.size(); ++b) {
      // Each pair is compared both ways round, because one look may hold all the colours of
      // another and still add its own.
      if (a == b) continue;
      std::size_t own = 0;
      // Adds one for each colour the other look lacks. With four colours here and one of them
      // shared, own is 3, which just passes.
      for (const Colour& colour : looks[a]) own += looks[b].count(colour) == 0;
      EXPECT_GE(own, 3u) << "character " << a << " wears colours character " << b << " lacks";
    }
  const BoardHolder& h = models.nvchinh.boards;
  // The order fixes the indexes used below: shapes[0] is vanchinh, shapes[1] is vantron and
  // shapes[2] is vancamap.
  GameObject* const boards[] = {h.vanchinh, h.vantron, h.vancamap};
  std::vector<Extent> shapes;
  for (GameObject* board : boards) {
    SCOPED_TRACE(board->name());
    shapes.push_back(ExtentOf({board}, board->transform()));
    // Under the feet of a rider standing at the board's middle (hips 0.1 either side).
    for (const float x : {-0.1f, 0.1f})
      for (const float z : {-0.05f, 0.15f}) {
        const std::optional<float> top = SurfaceAt({board}, board->transform(), x, z);
        // Stops the test here if no triangle lies over the point, since the next line reads the
        // value.
        ASSERT_TRUE(top) << "no deck under the foot at " << x << ", " << z;
        EXPECT_NEAR(*top, 0.0f, 0.03f) << "the soles rest on the deck at " << x << ", " << z;
      }
  }
  // High minus low gives each board's size along the three axes, wherever its origin lies.
  const Vec3 classic = shapes[0].high - shapes[0].low, round = shapes[1].high - shapes[1].low,
             shark = shapes[2].high - shapes[2].low;
  EXPECT_GT(classic.z, 2.0f * classic.x) << "the classic board is long and narrow";
  EXPECT_NEAR(round.x, round.z, 0.01f) << "the round board is round";
  EXPECT_GT(shark.y, classic.y + 0.1f) << "the shark has fins";
  EXPECT_NE(ColoursOf({h.vanchinh}), ColoursOf({h.vantron}));
  EXPECT_NE(ColoursOf({h.vantron}), ColoursOf({h.vancamap}));
}

// The runner component on the built models, with a real profile: what it looks up by name
// and through its fields is there, and what it places lands where it should.
class RunnerOnModelsTest : public ::testing::Test, public ProfileWorld {
 protected:
  // Registers the builder only; nothing exists until Load runs it. The component is added first,
  // then the models are built, and only then can the two be joined. The builder writes into the
  // fixture, so after each load the models member describes the newest scene.
  RunnerOnModelsTest() {
    world->RegisterScene("mainlv", [this](World& w) {
      w.CreateObject("managerdata").AddComponent<managerdata>();
      GameObject& runner = w.CreateObject("Player");
      runner.transform().SetPosition({0.0f, 0.8f, 0.0f});
      Playermuving& p = runner.AddComponent<Playermuving>();
      models = BuildRunnerModels(w, runner);
      AttachToRunner(models, p);
    });
  }

  // The profile is written before the load, because the choice has to be there when the runner
  // starts, and one frame is run so that it has started. The scene is built anew each time, so
  // take the returned runner again after every call.
  Playermuving& Load(std::string_view character, std::string_view board) {
    store->SetString("nowcharacter", character);
    store->SetString("selectedvan", board);
    world->LoadNow("mainlv");
    world->RunFrame(kFrame);
    return *Playermuving::player;
  }

  // Empty until the first Load, and overwritten by each later one.
  RunnerModels models;
};

TEST_F(RunnerOnModelsTest, TheRunnerShowsTheProfilesCharacterAndBoardAndFitsTheShoesToItsFeet) {
  // Each character gets a different board, so a runner that ignored the profile and kept one board
  // for all would fail.
  const struct {
    Character character;
    const char* board;
  } cases[] = {{Character::Chinh, "vantron"}, {Character::Girl, "vancamap"}, {Character::Bear, "vanchinh"}};
  for (const auto& c : cases) {
    Playermuving& runner = Load(ProfileName(c.character), c.board);
    // Taken after Load, since the pointers held before it belong to the previous build.
    const CharacterParts& p = models.character(c.character);
    SCOPED_TRACE(p.root->name());
    EXPECT_EQ(runner.playermodol, p.root);
    EXPECT_EQ(runner.animationPlayer, p.animator);
    EXPECT_NE(runner.head, nullptr);
    for (const Character other : kCharacters)
      EXPECT_EQ(models.character(other).root->activeInHierarchy(), other == c.character) << ProfileName(other);

    // The chosen board is set in all four holders, including those of the hidden characters and of
    // the falling board. The holders themselves may be off, so each board's own switch is read.
    for (const BoardHolder* h : {&models.nvchinh.boards, &models.nvgirl.boards, &models.nvgau.boards,
                                 &models.downvan.vantranformdown})
      for (GameObject* board : {h->vanchinh, h->vantron, h->vancamap})
        EXPECT_EQ(board->activeSelf(), board->name() == c.board) << h->holder->name() << "/" << board->name();
    EXPECT_FALSE(p.boards.holder->activeSelf()) << "no board until one is used";
    runner.SetVan(true);
    // Needs both switches: the holder turned on by SetVan and the chosen board turned on within
    // it.
    EXPECT_TRUE(p.boards.holder->FindChild(c.board)->activeInHierarchy());
    runner.SetVan(false);

    // Each row gives a shoe, the point it must hang from and the foot it must cover.
    const std::pair<GameObject*, std::pair<GameObject*, GameObject*>> fits[] = {
        {models.giayleft, {p.footPointL, p.footL}}, {models.giayrigh, {p.footPointR, p.footR}}};
    for (const auto& [shoe, at] : fits) {
      const auto [point, foot] = at;
      EXPECT_EQ(shoe->parent(), point) << shoe->name() << " follows the foot";
      // The foot's own mesh gives the measure, so the check holds for each character's foot size.
      const Extent paw = ExtentOf({foot}, foot->transform());
      const Vec3 onFoot = foot->transform().InverseTransformPoint(shoe->transform().position());
      // Height is left out, so only the offset along the sole counts. If the foot runs from z =
      // -0.08 to 0.16, its middle is 0.04; a shoe at x = 0.01, z = 0.05 is about 0.014 away and
      // passes.
      EXPECT_LT(Distance(Vec3(onFoot.x, 0.0f, onFoot.z), Vec3(0.0f, 0.0f, (paw.low.z + paw.high.z) * 0.5f)), 0.03f)
          << shoe->name() << ": its middle over the foot";
      // Measured in the root's space, where the bare soles also stand at y = 0, so a fitted shoe
      // neither sinks nor floats.
      EXPECT_NEAR(ExtentOf({shoe}, p.root->transform()).low.y, 0.0f, 0.02f) << shoe->name() << ": its sole on the ground";
      // For unit directions 0.99 allows about 8 degrees between shoe and foot; a shoe put on
      // backwards would give about -1.
      EXPECT_GT(glm::dot(shoe->transform().forward(), foot->transform().forward()), 0.99f) << shoe->name() << ": toe ahead";
    }
  }
}

}  // namespace
}  // namespace lr::test
