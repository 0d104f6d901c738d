#include "scenes/screens/shop_looks.h"

#include <functional>
#include <string>
#include <vector>

#include "audio_settings/GameManager.h"
#include "economy/Canvatbuyshop.h"
#include "platform/camera.h"
#include "platform/model_view.h"
#include "platform/ui.h"
#include "scenes/models/boards.h"
#include "scenes/models/characters.h"
#include "scenes/models/model_kit.h"
#include "screens/Showandhide.h"
#include "screens/UImanager.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr float kStripWidth = 1000.0f;
constexpr float kStripHeight = 300.0f;
constexpr float kIconSize = 180.0f;  // 270 when centred, inside the strip's 300
constexpr float kPreviewSize = 560.0f;
constexpr float kMenuScale = 3.0f;            // our menu's units for one of the buy-menu switch's
constexpr float kMenuViewHalfHeight = 2.8f;   // what the menu's 60 degree view shows at the character's distance
constexpr int kIconPixels = 256;     // the pictures of the models: sharp at the centred size on a 1080 wide screen
constexpr int kPreviewPixels = 512;

// ---- Pictures of the goods ------------------------------------------------------------------

// A character's figure: head, body and legs in the model's colours.
Picture CharacterPicture(int size, int who) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    static const Vec4 body[] = {{0.92f, 0.4f, 0.65f, 1.0f}, {0.2f, 0.35f, 0.8f, 1.0f}, {0.55f, 0.36f, 0.2f, 1.0f}};
    static const Vec4 legs[] = {{0.55f, 0.25f, 0.75f, 1.0f}, {0.25f, 0.25f, 0.3f, 1.0f}, {0.5f, 0.32f, 0.18f, 1.0f}};
    const Vec4 skin = who == 2 ? Vec4{0.6f, 0.4f, 0.22f, 1.0f} : Vec4{0.96f, 0.8f, 0.66f, 1.0f};
    b.FillRect({s * 0.38f, s * 0.06f}, {s * 0.48f, s * 0.36f}, legs[who], s * 0.03f);
    b.FillRect({s * 0.52f, s * 0.06f}, {s * 0.62f, s * 0.36f}, legs[who], s * 0.03f);
    b.FillRect({s * 0.32f, s * 0.32f}, {s * 0.68f, s * 0.64f}, body[who], s * 0.06f);
    b.FillCircle({s * 0.5f, s * 0.76f}, s * 0.15f, skin);
    if (who == 0) b.FillCircle({s * 0.66f, s * 0.8f}, s * 0.07f, {0.3f, 0.18f, 0.1f, 1.0f});  // the ponytail
    if (who == 1) b.FillRect({s * 0.34f, s * 0.82f}, {s * 0.66f, s * 0.92f}, kRed, s * 0.04f);  // the cap
    if (who == 2) {
      b.FillCircle({s * 0.38f, s * 0.9f}, s * 0.06f, skin);
      b.FillCircle({s * 0.62f, s * 0.9f}, s * 0.06f, skin);
      b.FillRect({s * 0.32f, s * 0.58f}, {s * 0.68f, s * 0.64f}, kGreen);  // the scarf
    }
  });
}

// ---- Models of the goods ------------------------------------------------------------------
// The icons and previews show the game's own models, built as the runner builds them, through
// a model view each. A model stands on a pivot "item" whose z is the model's height, so the
// icon's spin (about the pivot's own z) turns the model about its height; the view's camera
// looks at it from the front, a little above, with the pivot's z up.

struct Good {
  const char* name;
  bool character;
  int design;  // the character or the board design
};

constexpr float kCharacterYaw = 20.0f;  // three quarters towards the camera
constexpr float kBoardYaw = 30.0f;

void AddModel(const Kit& kit, GameObject& pivot, const Good& good) {
  World& world = kit.world;
  GameObject& stand = models::AddPart(world, pivot, "stand", Vec3(0.0f), {90.0f, 0.0f, 0.0f});  // its y along the pivot's z
  if (good.character) {
    const models::CharacterParts parts =
        models::BuildCharacter(world, stand, static_cast<models::Character>(good.design), nullptr, kCharacterYaw);
    parts.animator->SetEnabled(false);  // standing still: a picture drawn once, until it turns
  } else {
    GameObject& board = models::BuildBoard(world, stand, static_cast<models::BoardDesign>(good.design));
    board.transform().SetLocalEulerAngles({0.0f, kBoardYaw, 0.0f});
  }
}

ModelView& ViewOf(GameObject& object, const Good& good, int pixels) {
  ModelView& view = object.AddComponent<ModelView>();
  view.up = {0.0f, 0.0f, 1.0f};
  if (good.character) {  // 1.85 tall: head to toe with a little room
    view.target = {0.0f, 0.0f, 0.95f};
    view.eye = view.target + Vec3(0.0f, -7.0f, 0.5f);
    view.fieldOfView = 18.0f;
  } else {  // 1.5 long, seen from 50 degrees above
    view.target = {0.0f, 0.0f, -0.05f};
    view.eye = view.target + Vec3(0.0f, -3.2f, 3.8f);
    view.fieldOfView = 30.0f;
  }
  view.width = view.height = pixels;
  return view;
}

// The models are built when the shop is first shown: a scene load (every return home) and
// the runs that never open the shop pay nothing for them. Added to the panel before its
// icons, so it starts before them and their spin finds its pivot.
class ModelsOnFirstShow final : public Component {
 public:
  std::vector<std::function<void()>> builds;
  void OnStart() override {
    for (const auto& build : builds) build();
    builds.clear();
  }
};

// The model's pivot "item" below a model view, its model built with the shop's models. An
// icon's pivot is there from the start, as its spin's child; a preview's comes with its model.
void Model(const Kit& kit, GameObject& view, const Good& good, bool pivotNow) {
  ModelsOnFirstShow* models = view.root()->GetComponentInChildren<ModelsOnFirstShow>(true);
  GameObject* pivot = pivotNow ? &models::AddPart(kit.world, view, "item", Vec3(0.0f)) : nullptr;
  GameObject* at = &view;
  const Kit copy = kit;
  const auto build = [copy, pivot, at, good] {
    AddModel(copy, pivot ? *pivot : models::AddPart(copy.world, *at, "item", Vec3(0.0f)), good);
  };
  if (models) models->builds.push_back(build);
  else build();
}

// A strip's content: the icons a spacing apart, the first under the marker at rest.
GameObject& Strip(const Kit& kit, GameObject& window, const char* name, const std::vector<Good>& goods,
                  std::function<void(GameObject&)> onTap) {
  const float width = kStripWidth + static_cast<float>(goods.size() - 1) * kLookSpacing;
  GameObject& content = kit.Place(window, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {width, kStripHeight});
  content.GetComponent<Widget>()->pivot = {0.0f, 0.5f};
  const Picture tile = MakeRoundedRectPicture(static_cast<int>(kIconSize), static_cast<int>(kIconSize), 40.0f, kNavyLight);
  for (std::size_t i = 0; i < goods.size(); ++i) {
    GameObject& icon = kit.Place(content, goods[i].name, {0.0f, 0.5f},
                                 {kStripWidth * 0.5f + static_cast<float>(i) * kLookSpacing, 0.0f}, {kIconSize, kIconSize});
    icon.GetComponent<Widget>()->pivot = {0.5f, 0.5f};
    kit.Picture(icon, tile);
    ViewOf(icon, goods[i], kIconPixels);
    Model(kit, icon, goods[i], true);
    icon.AddComponent<rotaychilditem>();
    if (onTap) {
      GameObject* tapped = &icon;
      icon.AddComponent<Button>().onClick = [onTap, tapped] { onTap(*tapped); };
    }
  }
  return content;
}

GameObject& Previews(const Kit& kit, GameObject& area, const char* name, const std::vector<Good>& goods) {
  GameObject& holder = kit.Fill(area, name);
  for (const Good& g : goods) {
    GameObject& preview = kit.Place(holder, g.name, {0.5f, 0.5f}, {0.0f, 0.0f}, {kPreviewSize, kPreviewSize});
    ViewOf(preview, g, kPreviewPixels);
    Model(kit, preview, g, false);
    preview.SetActive(false);
  }
  return holder;
}

Label& Counter(const Kit& kit, GameObject& bar, const char* name, Vec2 at, const Picture& icon) {
  return CounterPill(kit, bar, {std::string(name) + "pill", std::string(name) + "icon", name}, {0.0f, 0.0f}, at, icon);
}

}  // namespace

void BuildLooksShop(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& panel = kit.Fill(canvas, "Canvatbuyshop");
  panel.AddComponent<Panel>().colour = kNavy;
  Canvatbuyshop& shop = panel.AddComponent<Canvatbuyshop>();
  panel.AddComponent<Boards>().BoardsScript = &shop;  // shown again, it opens on the boards
  panel.AddComponent<ModelsOnFirstShow>();

  GameObject& top = kit.Place(panel, "looksshoptop", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 260.0f});
  top.GetComponent<Widget>()->safeArea = true;
  kit.Words(kit.Place(top, "looksheading", {0.0f, 1.0f}, {0.0f, -10.0f}, {600.0f, 110.0f}), "LOOKS", "المظهر",
            kHeadingSize, kGold);
  shop.cointxt = &Counter(kit, top, "cointxtlooks", {0.0f, 10.0f}, art.coin);
  shop.keytxt = &Counter(kit, top, "keytxtlooks", {330.0f, 10.0f}, art.key);

  GameObject& tabs = kit.Place(panel, "lookstabs", {0.5f, 1.0f}, {0.0f, -340.0f}, {1000.0f, 120.0f});
  tabs.GetComponent<Widget>()->safeArea = true;
  const Picture tab = MakeRoundedRectPicture(480, 120, 40.0f, kNavyLight);
  Canvatbuyshop* target = &shop;
  // A page's strip is centred again once the new content is laid out (the scroll view says so).
  GameObject& boards = AddButton(kit, tabs, "BTNbuyvan", {0.5f, 0.5f}, {-255.0f, 0.0f}, {480.0f, 120.0f}, tab,
                                 [target] { target->BTNbuyvan(); });
  kit.Words(kit.Fill(boards, "BTNbuyvantext"), "BOARDS", "الألواح", kCaptionSize + 8.0f);
  GameObject& characters = AddButton(kit, tabs, "BTNbuyCharacter", {0.5f, 0.5f}, {255.0f, 0.0f}, {480.0f, 120.0f},
                                     tab, [target] { target->BTNbuyCharacter(); });
  kit.Words(kit.Fill(characters, "BTNbuyCharactertext"), "CHARACTERS", "الشخصيات", kCaptionSize + 8.0f);

  // The large previews, between the tabs and the strip.
  GameObject& previews = kit.Place(panel, "lookspreviews", {0.5f, 0.5f}, {0.0f, 250.0f}, {1000.0f, 600.0f});
  using models::BoardDesign;
  using models::Character;
  const std::vector<Good> boardGoods = {{"vanchinh", false, static_cast<int>(BoardDesign::Chinh)},
                                        {"vantron", false, static_cast<int>(BoardDesign::Tron)},
                                        {"vancamap", false, static_cast<int>(BoardDesign::Camap)}};
  const std::vector<Good> characterGoods = {{"nvgirl", true, static_cast<int>(Character::Girl)},
                                            {"nvchinh", true, static_cast<int>(Character::Chinh)},
                                            {"nvgau", true, static_cast<int>(Character::Bear)}};
  GameObject& boardArea = kit.Fill(previews, "charactershowvan");
  shop.playeritem = &Previews(kit, boardArea, "playeritem", boardGoods);
  GameObject& characterArea = kit.Fill(previews, "characterselecshow");
  shop.playeritemCharacter = &Previews(kit, characterArea, "playeritemCharacter", characterGoods);
  shop.charactershowvan = &boardArea;
  shop.characterselecshow = &characterArea;

  // The strip: one scroll view, its content switched between the two pages' panels.
  GameObject& window = kit.Place(panel, "panebuyall", {0.5f, 0.5f}, {0.0f, -250.0f}, {kStripWidth, kStripHeight});
  kit.Picture(window, MakeRoundedRectPicture(static_cast<int>(kStripWidth), static_cast<int>(kStripHeight), 60.0f, kShade));
  ScrollView& scroll = window.AddComponent<ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.inertia = true;
  scroll.snapSpacing = {kLookSpacing, 0.0f};
  scroll.onValueChanged = [target](Vec2) { target->CheckiteminTheList(); };
  GameObject& boardStrip = Strip(kit, window, "panebuyvan", boardGoods, {});
  GameObject& characterStrip =
      Strip(kit, window, "panebuycharacter", characterGoods, [target](GameObject& icon) { target->GetCharacTerOnClic(&icon); });
  shop.tranformlist = &boardStrip;
  shop.tranformlistcharacter = &characterStrip;
  shop.panebuyvan = &boardStrip;
  shop.panebuycharacter = &characterStrip;
  shop.panebuyall = &scroll;
  GameObject& marker = kit.Place(window, "Objectcheck", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  GameObject& pointer = kit.Place(panel, "lookspointer", {0.5f, 0.5f}, {0.0f, -250.0f - kStripHeight * 0.5f - 30.0f},
                                  {60.0f, 40.0f});
  kit.Picture(pointer, PictureBuilder::OnFirstUse(60, 40, [](PictureBuilder& b) {
                b.FillPolygon({{0.0f, 0.0f}, {60.0f, 0.0f}, {30.0f, 40.0f}}, kGold);
              }));
  shop.Objectcheck = &marker;

  GameObject& buy = AddButton(kit, panel, "ClicBuyvan", {0.5f, 0.5f}, {0.0f, -560.0f}, {520.0f, 160.0f}, art.done,
                              [target] { target->ClicBuyvan(); });
  Label& cost = kit.Text(kit.Fill(buy, "cost", 0.0f, 10.0f, 0.0f, 0.0f), "", kButtonTextSize, kNavy);
  cost.maxLines = 1;
  shop.cost = &cost;

  // In and out through the buy-menu switch: back in the menu, the new choice shows at once.
  Showandhide& to = panel.AddComponent<Showandhide>();
  to.MEnubuy = &panel;
  to.thismenu = flow.panelmain;
  // The menu camera of our scene stands about 5 from the character and draws to 300: three
  // times the switch's units. Orthographic, it keeps the size she has in the menu's view.
  if (GameObject* camera = kit.world.FindIncludingHidden("maincamera")) {
    to.cam = camera->GetComponent<Camera>();
    if (to.cam) to.cam->orthographicSize = kMenuViewHalfHeight;
  }
  to.scale = kMenuScale;
  Showandhide* switcher = &to;
  GameObject& close = AddButton(kit, top, "gotothemain", {1.0f, 1.0f}, {0.0f, 0.0f}, {130.0f, 130.0f}, art.round,
                                [switcher, menu = &flow] {
                                  switcher->gotothemain();
                                  menu->awakemainmenu();  // the counters after what was bought
                                });
  Icon(kit, close, "gotothemainicon", art.close, 30.0f);
  FocusOn(panel, &close);
  if (flow.panelmain) {
    GameObject& open = AddButton(kit, *flow.panelmain, "backcameratobehigh", {0.0f, 0.0f}, {kMargin, 640.0f},
                                 {kIconButton + 20.0f, kIconButton + 20.0f}, MakeRoundedRectPicture(170, 170, 40.0f, kNavyLight),
                                 [switcher] { switcher->backcameratobehigh(); });
    open.GetComponent<Widget>()->safeArea = true;
    kit.Picture(kit.Place(open, "backcameratobehighicon", {0.5f, 0.5f}, {0.0f, 12.0f}, {90.0f, 90.0f}),
                CharacterPicture(90, 0));
    kit.Words(kit.Place(open, "backcameratobehightext", {0.5f, 0.0f}, {0.0f, 22.0f}, {180.0f, 40.0f}), "LOOKS", "المظهر",
              kCaptionSize - 8.0f, kWhite);
    // The character-select screen, a scene of its own.
    GameObject& pick = AddButton(kit, *flow.panelmain, "CharacterScreen", {1.0f, 0.0f}, {-kMargin, 470.0f},
                                 {kIconButton + 20.0f, kIconButton + 20.0f}, MakeRoundedRectPicture(170, 170, 40.0f, kNavyLight),
                                 [] {
                                   if (GameManager* selections = GameManager::instance.get()) selections->CharacterScreen();
                                 });
    pick.GetComponent<Widget>()->safeArea = true;
    kit.Picture(kit.Place(pick, "CharacterScreenicon", {0.5f, 0.5f}, {0.0f, 12.0f}, {90.0f, 90.0f}), CharacterPicture(90, 2));
    kit.Words(kit.Place(pick, "CharacterScreentext", {0.5f, 0.0f}, {0.0f, 22.0f}, {180.0f, 40.0f}), "RUNNERS", "العدّاؤون",
              kCaptionSize - 8.0f, kWhite);
  }
  panel.SetActive(false);
}

}  // namespace scenes::screens
