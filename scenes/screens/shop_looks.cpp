#include "scenes/screens/shop_looks.h"

#include <functional>
#include <string>
#include <vector>

#include "audio_settings/GameManager.h"
#include "economy/Canvatbuyshop.h"
#include "platform/ui.h"
#include "screens/Showandhide.h"
#include "screens/UImanager.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr float kStripWidth = 1000.0f;
constexpr float kStripHeight = 300.0f;
constexpr float kIconSize = 180.0f;  // 270 when centred, inside the strip's 300

// ---- Pictures of the goods ------------------------------------------------------------------

struct LookArt {
  Vec4 colour;
  Vec4 trim;
};

// A board seen from above: a classic long deck, a round disc, a shark with fins.
Picture BoardPicture(int size, int design) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    if (design == 0) {
      b.FillRect({s * 0.34f, s * 0.06f}, {s * 0.66f, s * 0.94f}, kGold, s * 0.16f);
      b.FillRect({s * 0.47f, s * 0.1f}, {s * 0.53f, s * 0.9f}, kRed);
    } else if (design == 1) {
      b.FillCircle({s * 0.5f, s * 0.5f}, s * 0.44f, kWhite);
      b.FillCircle({s * 0.5f, s * 0.5f}, s * 0.38f, {0.1f, 0.65f, 0.65f, 1.0f});
    } else {
      const Vec4 grey{0.55f, 0.6f, 0.66f, 1.0f};
      b.FillPolygon({{s * 0.5f, s * 0.96f}, {s * 0.66f, s * 0.7f}, {s * 0.64f, s * 0.2f}, {s * 0.5f, s * 0.06f},
                     {s * 0.36f, s * 0.2f}, {s * 0.34f, s * 0.7f}},
                    grey);
      b.FillPolygon({{s * 0.64f, s * 0.55f}, {s * 0.9f, s * 0.4f}, {s * 0.64f, s * 0.42f}}, grey);
      b.FillPolygon({{s * 0.36f, s * 0.55f}, {s * 0.1f, s * 0.4f}, {s * 0.36f, s * 0.42f}}, grey);
      b.FillCircle({s * 0.44f, s * 0.8f}, s * 0.025f, kNavy);
      b.FillCircle({s * 0.56f, s * 0.8f}, s * 0.025f, kNavy);
    }
  });
}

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

struct Good {
  const char* name;
  Picture picture;
  Picture large;
};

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
    kit.Picture(kit.Fill(icon, "item", 20.0f, 20.0f, 20.0f, 20.0f), goods[i].picture);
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
    GameObject& preview = kit.Place(holder, g.name, {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 560.0f});
    kit.Picture(preview, g.large);
    preview.SetActive(false);
  }
  return holder;
}

Label& Counter(const Kit& kit, GameObject& bar, const char* name, Vec2 at, const Picture& icon) {
  GameObject& pill = kit.Place(bar, std::string(name) + "pill", {0.0f, 0.0f}, at, {300.0f, 110.0f});
  kit.Picture(pill, GetArt().counter);
  kit.Picture(kit.Place(pill, std::string(name) + "icon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), icon);
  Label& count = kit.Text(kit.Fill(pill, name, 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);
  count.maxLines = 1;
  return count;
}

}  // namespace

void BuildLooksShop(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& panel = kit.Fill(canvas, "Canvatbuyshop");
  panel.AddComponent<Panel>().colour = kNavy;
  Canvatbuyshop& shop = panel.AddComponent<Canvatbuyshop>();
  panel.AddComponent<Boards>().BoardsScript = &shop;  // shown again, it opens on the boards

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
  const std::vector<Good> boardGoods = {{"vanchinh", BoardPicture(160, 0), BoardPicture(480, 0)},
                                        {"vantron", BoardPicture(160, 1), BoardPicture(480, 1)},
                                        {"vancamap", BoardPicture(160, 2), BoardPicture(480, 2)}};
  const std::vector<Good> characterGoods = {{"nvgirl", CharacterPicture(160, 0), CharacterPicture(480, 0)},
                                            {"nvchinh", CharacterPicture(160, 1), CharacterPicture(480, 1)},
                                            {"nvgau", CharacterPicture(160, 2), CharacterPicture(480, 2)}};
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
