/*
 * Assembles the character-select scene in code around one CharacterSelect component.
 * BuildCharacterScene adds the profile store and the language object, sets up the view, and fills
 * the component's names and prices; BuildModels and BuildScreen then hand it pointers to the large
 * models, labels and panels they create. Taps, buttons and keys all lead back to that component.
 * One index, 0 to 2, stands for the same character in the names, prices, large models and tap ids,
 * so their orders must agree.
 */
#include "scenes/character.h"

#include <string>

#include "audio_settings/GameManager.h"
#include "economy/Canvatbuyshop.h"
#include "economy/CharacterSelect.h"
#include "economy/managerdata.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "scenes/models/characters.h"
#include "scenes/models/runner_animation.h"
#include "scenes/screens/ui_kit.h"

namespace scenes {

using namespace lr;

namespace {

constexpr float kRowSpacing = 0.75f;  // between the small models
constexpr float kRowScale = 0.42f;
constexpr float kStageScale = 1.3f;
constexpr Vec3 kRowAt{0.0f, 0.0f, 0.0f};
// The camera stands at z -3.5 and looks towards positive z, so the row is 3.5 in front of it and
// the stage 6.5: the small models stand before the large one.
constexpr Vec3 kStageAt{0.0f, 0.0f, 3.0f};

// Index by index, the character-select order (as the profile's "Player" counts).
models::Character ModelOf(int index) {
  // Matching by profile name lets kCharacters keep an order of its own.
  const std::string_view name = CharacterName(index);
  for (const models::Character c : models::kCharacters)
    if (models::ProfileName(c) == name) return c;
  // A name that no model carries still gets a body, so the scene can be built.
  return models::Character::Girl;
}

struct Words {
  const char* english;
  const char* arabic;
};
constexpr Words kNames[] = {{"Lina", "لينا"}, {"Sam", "سام"}, {"Teddy", "تيدي"}};
// Read at the same index as kNames: entry 1 is Sam at 95000. Another character needs an entry in
// both tables and a higher bound in the loops of BuildModels and BuildCharacterScene.
constexpr int kPrices[] = {0, 95000, 66000};

void BuildView(World& world) {
  RenderSettings& look = world.CreateObject("lighting").AddComponent<RenderSettings>();
  look.fog = false;
  GameObject& camera = world.CreateObject("charactercamera");
  camera.transform().SetPosition({0.0f, 1.5f, -3.5f});
  camera.transform().LookAt({0.0f, 1.0f, 2.0f});
  Camera& view = camera.AddComponent<Camera>();
  view.fieldOfView = 55.0f;
  view.farClipPlane = 40.0f;
  view.clearColour = {0.11f, 0.14f, 0.3f, 1.0f};
  view.depth = 1.0f;
  GameObject& floor = world.CreateObject("characterfloor");
  // The box is 0.1 high and centred at -0.05, which puts its top at y 0, the height of the row and
  // the stage.
  floor.transform().SetPosition({0.0f, -0.05f, 4.0f});
  floor.AddComponent<MeshRenderer>(MakeBox({12.0f, 0.1f, 12.0f}), MakeMaterial({0.2f, 0.25f, 0.45f, 1.0f}));
}

void BuildModels(World& world, CharacterSelect& select) {
  // One controller is made here and shared by all six models.
  const auto controller = models::MakeRunnerController();
  GameObject& row = world.CreateObject("characterrow");
  row.transform().SetPosition(kRowAt);
  GameObject& stage = world.CreateObject("characterstage");
  stage.transform().SetPosition(kStageAt);
  stage.transform().SetLocalScale(Vec3(kStageScale));
  for (int i = 0; i < 3; ++i) {
    const models::Character who = ModelOf(i);
    // The one to tap: small, in a row, with a box the tap's ray meets.
    GameObject& small = world.CreateObject(std::string(models::ProfileName(who)) + "pick", &row);
    // Centres the row on its middle model: indices 0, 1 and 2 land at x -0.75, 0 and 0.75.
    small.transform().SetLocalPosition({(static_cast<float>(i) - 1.0f) * kRowSpacing, 0.0f, 0.0f});
    small.transform().SetLocalScale(Vec3(kRowScale));
    models::BuildCharacter(world, small, who, controller, 180.0f);
    // The centre at 0.95 is half the height of 1.9, so the box stands on the small model's origin.
    small.AddComponent<BoxCollider>(Vec3(0.0f, 0.95f, 0.0f), Vec3(1.1f, 1.9f, 0.8f));
    Character& tap = small.AddComponent<Character>();
    // The same i is the position of the large model in select.Characters, which ties a tap to the
    // runner it shows.
    tap.This_Character_Id = i;
    tap.Controller = &select;
    // The one on show, large behind the row.
    GameObject& large = world.CreateObject(std::string(models::ProfileName(who)), &stage);
    models::BuildCharacter(world, large, who, controller, 180.0f);
    // The first runner starts on show. The hidden ones are still added to the list, so that its
    // positions match the ids.
    large.SetActive(i == 0);
    select.Characters.push_back(&large);
  }
}

void BuildScreen(World& world, CharacterSelect& select, GameManager* language) {
  using namespace screens;
  const screens::Kit kit{world, language};
  const Art& art = GetArt();
  GameObject& root = world.CreateObject("characterui");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceSize = {1080.0f, 1920.0f};
  canvas.scaling = CanvasScaling::Expand;
  canvas.sortOrder = 10;

  GameObject& top = kit.Place(root, "charactertop", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 300.0f});
  top.GetComponent<Widget>()->safeArea = true;
  kit.Words(kit.Place(top, "characterheading", {0.5f, 1.0f}, {0.0f, 0.0f}, {800.0f, 110.0f}), "CHOOSE YOUR RUNNER",
            "اختر عدّاءك", kHeadingSize, kGold);
  GameObject& coins = kit.Place(top, "characterCoins", {0.5f, 0.0f}, {0.0f, 20.0f}, {340.0f, 110.0f});
  kit.Picture(coins, art.counter);
  kit.Picture(kit.Place(coins, "CoinTexticon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), art.coin);
  select.CoinText = &kit.Text(kit.Fill(coins, "CoinText", 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);

  GameObject& name = kit.Place(root, "NameText", {0.5f, 0.0f}, {0.0f, 250.0f}, {900.0f, 120.0f});
  name.GetComponent<Widget>()->safeArea = true;
  select.NameText = &kit.Text(name, "", kHeadingSize, kWhite);
  // The name may be Arabic from kNames and goes through Text, not Words with its pair of
  // languages, so the label is given a shaper here.
  name.AddComponent<ArabicShaper>();

  // The handlers below run long after this function has returned. They hold the component by
  // pointer, so it has to live as long as the buttons do.
  CharacterSelect* target = &select;
  GameObject& choose = kit.Place(root, "Select_Btn", {0.5f, 0.0f}, {0.0f, 50.0f}, {640.0f, 190.0f});
  choose.GetComponent<Widget>()->safeArea = true;
  kit.Press(choose, art.done, [target] { target->Select_Btn(); });
  select.Cost = &kit.Text(kit.Fill(choose, "Cost", 0.0f, 10.0f, 0.0f, 0.0f), "Select", kButtonTextSize, kNavy);

  GameObject& back = kit.Place(root, "Back_Btn", {0.0f, 1.0f}, {kMargin, -400.0f}, {260.0f, 120.0f});
  back.GetComponent<Widget>()->safeArea = true;
  kit.Press(back, art.row, [target] { target->Back_Btn(); });
  kit.Words(kit.Fill(back, "Back_Btntext"), "BACK", "رجوع", kCounterSize);

  // By keys: left and right show the runner before or after this one.
  FocusOn(root, &back, &choose).sideways = [target](int step) {
    const int count = static_cast<int>(target->Characters.size());
    // Adding count before the second remainder keeps a step to the left in range, as % can give a
    // negative result: from 0 with step -1 and three runners, (-1 + 3) % 3 is 2. From 2 with step
    // 1 it is 0. An empty list is skipped, since % 0 is undefined.
    if (count > 0) target->Pick(((target->CurrentCharacter + step) % count + count) % count);
  };

  GameObject& sorry = kit.Place(root, "Sorry", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 300.0f});
  GameObject* sorryObject = &sorry;
  // The whole card is its own close button: pressing it hides it again.
  kit.Press(sorry, art.card, [sorryObject] { sorryObject->SetActive(false); });
  kit.Words(kit.Fill(sorry, "Sorrytext", 40.0f, 40.0f, 40.0f, 40.0f), "Sorry, you need more coins",
            "عذرًا، تحتاج إلى عملات أكثر", kCounterSize, kWhite);
  sorry.SetActive(false);
  select.Sorry = &sorry;

  GameObject& loading = kit.Fill(root, "Loading");
  loading.AddComponent<Panel>().colour = kNavy;
  kit.Words(kit.Fill(loading, "Loadingtext"), "Loading...", "جارٍ التحميل...", kHeadingSize, kGold);
  // Starts hidden, and is handed to the component through the pointer below.
  loading.SetActive(false);
  select.Loading = &loading;
}

}  // namespace

void BuildCharacterScene(World& world) {
  // The balance is read through a profile store of this scene.
  world.CreateObject("managerdata").AddComponent<managerdata>();
  // The language of the labels, as in the game scene.
  GameManager& language = world.CreateObject("GameManager").AddComponent<GameManager>();
  BuildView(world);
  GameObject& object = world.CreateObject("CharacterSelect");
  CharacterSelect& select = object.AddComponent<CharacterSelect>();
  const KeyValueStore* store = world.services().store;
  // Without a store the names are English. The choice is made once, while the scene is built,
  // whereas the labels made by Words get both texts.
  const bool arabic = store && store->GetInt("Language") == 1;
  for (int i = 0; i < 3; ++i) {
    select.PlayersNames.push_back(arabic ? kNames[i].arabic : kNames[i].english);
    select.Prices.push_back(kPrices[i]);
  }
  BuildModels(world, select);
  BuildScreen(world, select, &language);
}

}  // namespace scenes
