/*
 * Builds the overlays that go over a run (timer bars, swipe hints, mystery box, pause panel and
 * countdown) and the title's flying words, mostly hidden at first. The builders store pointers to
 * their parts in the UImanager and in inthepanelpause, whose methods the buttons call. Icons are
 * painted by code and shared through one static set. The animator controllers find their targets
 * by object name and call components back through named events, so a renamed object or event must
 * change in both places. The title and the in-run display must already be in the UImanager, since
 * Main and BtnPause are read during the build.
 */
#include "scenes/screens/play_panels.h"

#include <cmath>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "audio_settings/Soundmanager.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "screens/Delaystart.h"
#include "screens/UImanager.h"
#include "screens/UiBoxEffct.h"
#include "screens/howtoplay.h"
#include "screens/inthepanelpause.h"
#include "screens/openitrotxt.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kSparkTemplate = "boxspark";

// A gold action button with its words.
GameObject& ActionButton(const Kit& kit, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                         std::string_view english, std::string_view arabic, std::function<void()> operation) {
  // The caller's anchor also serves as the pivot, as with the other placed objects here. The
  // operation is moved into the button, so the caller's copy is spent.
  const Art& art = GetArt();
  GameObject& button = AddButton(kit, parent, name, anchor, position, {640.0f, 190.0f}, art.pill, std::move(operation));
  // The gold pill has a separate picture for right-to-left reading, so this button needs a picture
  // for each language as well as words for each.
  kit.LanguagePicture(*button.GetComponent<Image>(), art.pill, art.pillRtl);
  kit.Words(kit.Fill(button, std::string(name) + "text", 0.0f, 10.0f, 0.0f, 0.0f), english, arabic, kButtonTextSize,
            kNavy);
  return button;
}

// A row button on a card: an icon at the start and its words.
GameObject& RowButton(const Kit& kit, GameObject& parent, const char* name, Vec2 position, const Picture& icon,
                      std::string_view english, std::string_view arabic, std::function<void()> operation) {
  const Art& art = GetArt();
  GameObject& row =
      AddButton(kit, parent, name, {0.5f, 1.0f}, position, {640.0f, 150.0f}, art.row, std::move(operation));
  // The icon covers 40 to 130 from the row's left edge, and the words below start at 150, which
  // leaves a gap of 20. A larger icon needs a larger inset for the words.
  kit.Picture(kit.Place(row, std::string(name) + "icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {90.0f, 90.0f}), icon);
  kit.Words(kit.Fill(row, std::string(name) + "text", 150.0f, 0.0f, 40.0f, 0.0f), english, arabic, kCounterSize);
  return row;
}

// ---- Pictures ------------------------------------------------------------------------------

struct PanelArt {
  // A picture added to this struct must also be made in GetPanelArt and listed in ListPanelArt. If
  // it is left out of the list, it is not painted ahead and its cost falls on the first frame that
  // shows it.
  Picture barBack;  // a timer bar's dark pill
  Picture magnet, shoe, doubleCoins, home, arrow;
  Picture boxBody, boxLid, spark, glow;
  Picture countBadge;
};

Picture Magnet(int size) {
  // The lambda copies the size because it runs at the picture's first use, after this function has
  // returned. A capture by reference would dangle. The same holds for the other painters below.
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    const Vec4 red{0.92f, 0.25f, 0.25f, 1.0f};
    // Y runs upwards, so 180 to 360 degrees is the lower half of a ring: a U that opens at the
    // top. Its radii, 0.38 and 0.18 about x = 0.5, put the left arm at 0.12 to 0.32, which is
    // where the rectangles below continue it.
    b.FillPolygon(Arc({s * 0.5f, s * 0.55f}, s * 0.38f, s * 0.18f, 180.0f, 360.0f), red);
    b.FillRect({s * 0.12f, s * 0.55f}, {s * 0.32f, s * 0.9f}, red);
    b.FillRect({s * 0.68f, s * 0.55f}, {s * 0.88f, s * 0.9f}, red);
    // The white tips repaint the top of the red arms, so they have to come after them.
    b.FillRect({s * 0.12f, s * 0.74f}, {s * 0.32f, s * 0.9f}, kWhite);
    b.FillRect({s * 0.68f, s * 0.74f}, {s * 0.88f, s * 0.9f}, kWhite);
  });
}

Picture Shoe(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    const Vec4 green{0.20f, 0.78f, 0.42f, 1.0f};
    b.FillPolygon({{s * 0.1f, s * 0.2f},
                   {s * 0.92f, s * 0.2f},
                   {s * 0.92f, s * 0.34f},
                   {s * 0.62f, s * 0.44f},
                   {s * 0.46f, s * 0.78f},
                   {s * 0.16f, s * 0.78f}},
                  green);
    // The sole starts below the green upper and overlaps it from 0.2 to 0.22 of the height, so no
    // gap shows between the two. It is painted second to give a clean white edge.
    b.FillRect({s * 0.06f, s * 0.1f}, {s * 0.96f, s * 0.22f}, kWhite, s * 0.05f);
    b.FillPolygon({{s * 0.5f, s * 0.86f},
                   {s * 0.74f, s * 0.62f},
                   {s * 0.6f, s * 0.62f},
                   {s * 0.68f, s * 0.48f},
                   {s * 0.44f, s * 0.72f},
                   {s * 0.58f, s * 0.72f}},
                  kGold);
  });
}

// Two coins, one over the other.
Picture DoubleCoins(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    // The lower left coin is painted first, so the upper right one covers part of it. With a
    // radius of 0.3 the pair spans 0.08 to 0.92 of the picture and nothing is cut off.
    for (const Vec2 at : {Vec2{s * 0.38f, s * 0.38f}, Vec2{s * 0.62f, s * 0.62f}}) {
      b.FillCircle(at, s * 0.3f, kGoldDeep);
      b.FillCircle(at, s * 0.24f, kGold);
      b.FillRect(at - Vec2{s * 0.04f, s * 0.13f}, at + Vec2{s * 0.04f, s * 0.13f}, kGoldDeep);
    }
  });
}

Picture Home(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    // The roof's base at 0.52 lies below the top of the walls at 0.56, so the two white shapes
    // join without a seam. The door comes last, since it is painted over the walls.
    b.FillPolygon({{s * 0.12f, s * 0.52f}, {s * 0.5f, s * 0.88f}, {s * 0.88f, s * 0.52f}}, kWhite);
    b.FillRect({s * 0.22f, s * 0.12f}, {s * 0.78f, s * 0.56f}, kWhite);
    b.FillRect({s * 0.42f, s * 0.12f}, {s * 0.58f, s * 0.36f}, kNavyLight);
  });
}

// A thick arrow pointing right, white on a gold edge: the swipe hint, turned to its way.
Picture Arrow(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    // Gives the outline pushed outwards by grow. The head's points move 1.6 times as far because
    // its sides slant: with grow 6 the gold there is about 6 to 7 wide, close to the shaft's 6. At
    // size 200 the grown tip reaches 184 + 9.6 = 193.6, still inside the picture.
    auto arrow = [s](float grow) {
      return std::vector<Vec2>{{s * 0.1f - grow, s * 0.4f - grow},  {s * 0.55f, s * 0.4f - grow},
                               {s * 0.55f, s * 0.2f - grow * 1.6f}, {s * 0.92f + grow * 1.6f, s * 0.5f},
                               {s * 0.55f, s * 0.8f + grow * 1.6f}, {s * 0.55f, s * 0.6f + grow},
                               {s * 0.1f - grow, s * 0.6f + grow}};
    };
    // The larger gold shape goes first and the white one covers its middle, so only the rim stays
    // gold.
    b.FillPolygon(arrow(6.0f), kGold);
    b.FillPolygon(arrow(0.0f), kWhite);
  });
}

Picture BoxBody(int width, int height) {
  return PictureBuilder::OnFirstUse(width, height, [=](PictureBuilder& b) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Vec4 purple{0.47f, 0.22f, 0.78f, 1.0f};
    const Vec4 deep{0.33f, 0.13f, 0.58f, 1.0f};
    b.FillRect({0.0f, 0.0f}, {w, h}, deep, 24.0f);
    // Inset by 10 at the sides and 14 at the bottom but not at the top, so the deeper purple shows
    // as a rim on three sides. The lid hides the top edge.
    b.FillRect({10.0f, 14.0f}, {w - 10.0f, h}, purple, 20.0f);
    b.FillRect({w * 0.42f, 0.0f}, {w * 0.58f, h}, kGold);
    // The question mark on the front.
    b.FillPolygon(Arc({w * 0.5f, h * 0.62f}, h * 0.2f, h * 0.11f, -90.0f, 200.0f), kWhite);
    // The stem reaches 0.44 of the height and the ring's lowest point is 0.62 - 0.2 = 0.42, so
    // they overlap and read as one stroke. The dot below ends at 0.23, which leaves a clear gap
    // under the stem at 0.3.
    b.FillRect({w * 0.465f, h * 0.3f}, {w * 0.535f, h * 0.44f}, kWhite);
    b.FillCircle({w * 0.5f, h * 0.18f}, h * 0.05f, kWhite);
  });
}

Picture BoxLid(int width, int height) {
  return PictureBuilder::OnFirstUse(width, height, [=](PictureBuilder& b) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    b.FillRect({0.0f, 0.0f}, {w, h * 0.62f}, {0.38f, 0.16f, 0.66f, 1.0f}, 18.0f);
    // Starts 8 higher than the darker shape beneath it, which leaves a dark lip along the lid's
    // lower edge. Both stop at 0.62 of the height to leave room for the bow.
    b.FillRect({0.0f, 8.0f}, {w, h * 0.62f}, {0.56f, 0.30f, 0.88f, 1.0f}, 18.0f);
    b.FillRect({w * 0.42f, 0.0f}, {w * 0.58f, h * 0.62f}, kGold);
    // The bow on top.
    b.FillPolygon({{w * 0.5f, h * 0.6f}, {w * 0.28f, h * 0.98f}, {w * 0.2f, h * 0.66f}}, kGold);
    b.FillPolygon({{w * 0.5f, h * 0.6f}, {w * 0.72f, h * 0.98f}, {w * 0.8f, h * 0.66f}}, kGold);
    b.FillCircle({w * 0.5f, h * 0.62f}, h * 0.08f, kGoldDeep);
  });
}

Picture Glow(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    // Twelve rays, one every 30 degrees and each 12 degrees wide, leave gaps of 18 degrees. They
    // are faint so that the box in front stays clear.
    for (int i = 0; i < 12; ++i) {
      const float a = static_cast<float>(i) * 30.0f * kPi / 180.0f;
      const float half = 6.0f * kPi / 180.0f;
      b.FillPolygon({{s * 0.5f, s * 0.5f},
                     {s * 0.5f + std::cos(a - half) * s * 0.5f, s * 0.5f + std::sin(a - half) * s * 0.5f},
                     {s * 0.5f + std::cos(a + half) * s * 0.5f, s * 0.5f + std::sin(a + half) * s * 0.5f}},
                    {kGold.x, kGold.y, kGold.z, 0.16f});
    }
    b.FillCircle({s * 0.5f, s * 0.5f}, s * 0.26f, {kGold.x, kGold.y, kGold.z, 0.14f});
  });
}

const PanelArt& GetPanelArt() {
  // A function-local static: the set is made on the first call and the same pictures are returned
  // afterwards. The screens and ListPanelArt therefore share them, and painting one ahead serves
  // the screen that uses it.
  static const PanelArt art = [] {
    PanelArt a;
    // The radius of 42 is half the height of 84, so the ends are full half circles. The timer bars
    // show it at this same size; the tutorial bands stretch it.
    a.barBack = MakeRoundedRectPicture(300, 84, 42.0f, kShade);
    a.magnet = Magnet(96);
    a.shoe = Shoe(96);
    a.doubleCoins = DoubleCoins(96);
    a.home = Home(96);
    a.arrow = Arrow(200);
    // The box, the lid and the glow are painted at the sizes BuildBox gives them on the canvas.
    // The lid is 40 wider than the body, so it overhangs by 20 on each side.
    a.boxBody = BoxBody(420, 320);
    a.boxLid = BoxLid(460, 200);
    a.spark = MakeStarPicture(48, kGold);
    a.glow = Glow(720);
    a.countBadge = MakeCirclePicture(360, kShade);
    return a;
  }();
  return art;
}

// ---- Timer bars ----------------------------------------------------------------------------

struct BarLook {
  // The object names of the bar's panel and of the slider inside it.
  const char* panel;
  const char* slider;
  // Pointers to members of UImanager: they let one loop fill five different pairs of fields, so a
  // new bar needs only a new row in the table.
  GameObject* UImanager::*panelField;
  Slider* UImanager::*sliderField;
  const Picture* icon;
  Vec4 fill;
};

GameObject& BuildBars(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  const PanelArt& look = GetPanelArt();
  // A narrow column at the left edge just below the top eighth: clear of the counters, and
  // of the runner and the guard in the middle of the screen.
  // (Hung from the top eighth's line: its own 87.5% point there, so its top is 30 below it.)
  GameObject& bars = kit.Place(canvas, "panelsliders", {0.0f, 0.875f}, {kMargin, -90.0f}, {300.0f, 480.0f});
  // Keeps the column clear of a notch or rounded screen corners.
  bars.GetComponent<Widget>()->safeArea = true;
  const BarLook looks[] = {
      {"panelslidervan", "timeriteam", &UImanager::panelslidervan, &UImanager::timeriteam, &art.board, kGold},
      {"panelsliderhut", "timeriteamhut", &UImanager::panelsliderhut, &UImanager::timeriteamhut, &look.magnet, kRed},
      {"panelsliderx2", "timeriteamx2", &UImanager::panelsliderx2, &UImanager::timeriteamx2, &look.doubleCoins, kGold},
      {"panelslidergiay", "timeriteamgiay", &UImanager::panelslidergiay, &UImanager::timeriteamgiay, &look.shoe,
       kGreen},
      {"panelsliderbay",
       "timeriteambay",
       &UImanager::panelsliderbay,
       &UImanager::timeriteambay,
       &art.rocket,
       {0.35f, 0.65f, 1.0f, 1.0f}},
  };
  // The bars hang from the column's top, one every 96: 84 of pill and 12 of gap. Five take 4 * 96
  // + 84 = 468 of the column's 480, so a sixth would need a taller column. Each bar has a fixed
  // slot, so a hidden one leaves its place empty.
  float y = 0.0f;
  for (const BarLook& bar : looks) {
    GameObject& panel = kit.Place(bars, bar.panel, {0.5f, 1.0f}, {0.0f, y}, {300.0f, 84.0f});
    kit.Picture(panel, look.barBack);
    GameObject& icon = kit.Place(panel, std::string(bar.panel) + "icon", {0.0f, 0.5f}, {12.0f, 0.0f}, {64.0f, 64.0f});
    kit.Picture(icon, *bar.icon);
    // Inside the pill's straight part: its rounded ends hold nothing.
    GameObject& sliderObject = kit.Place(panel, bar.slider, {0.0f, 0.5f}, {90.0f, 0.0f}, {170.0f, 28.0f});
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.backgroundColour = {kNavy.x, kNavy.y, kNavy.z, 0.9f};
    slider.fillColour = bar.fill;
    // The panel and its slider are switched off separately, so showing a bar means switching on
    // both. With the panel alone, only the pill and its icon would appear.
    panel.SetActive(false);
    sliderObject.SetActive(false);
    flow.*bar.panelField = &panel;
    flow.*bar.sliderField = &slider;
    y -= 96.0f;
  }
  return bars;
}

// ---- Pause panel and countdown -----------------------------------------------------------

std::shared_ptr<const AnimatorController> CountdownController() {
  // One count a second of real time: 3, 2, 1, then the game goes on. Each number pops in.
  auto controller = std::make_shared<AnimatorController>("countdown");
  // While "delay" is set the controller waits in "hold", whose clip is empty and fires no events.
  // Clearing it goes back to "count", which runs the three seconds again from the start.
  controller->AddBool("delay");
  AnimationClip count("count", 3.0f, false);
  // The event at two seconds is Getvalue, unlike the other three. These names must match the ones
  // bound in BuildCountdown.
  count.AddEvent(0.0f, "showdelaytext").AddEvent(1.0f, "showdelaytext").AddEvent(2.0f, "Getvalue");
  count.AddEvent(3.0f, "showdelaytext");
  for (const float at : {0.0f, 1.0f, 2.0f}) {
    for (const AnimatedProperty p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
      count.AddPropertyKey("delaysecon", p, at, 1.6f);
      count.AddPropertyKey("delaysecon", p, at + 0.25f, 1.0f);
      // The key at 0.99 holds the number at its normal size until just before the next second.
      // Without it the scale would creep from 1.0 back up to 1.6 between 0.25 and 1.0, and the
      // next number would not pop.
      count.AddPropertyKey("delaysecon", p, at + 0.99f, 1.0f);
    }
    count.AddPropertyKey("delaysecon", AnimatedProperty::Alpha, at, 0.2f);
    count.AddPropertyKey("delaysecon", AnimatedProperty::Alpha, at + 0.2f, 1.0f);
    count.AddPropertyKey("delaysecon", AnimatedProperty::Alpha, at + 0.99f, 1.0f);
  }
  controller->AddState("count", std::move(count));
  controller->AddState("hold", AnimationClip("hold", 0.0f, false));
  controller->SetDefaultState("count");
  controller->AddTransition("count", "hold").When("delay", true);
  controller->AddTransition("hold", "count").When("delay", false);
  return controller;
}

void BuildCountdown(const Kit& kit, GameObject& canvas, inthepanelpause& pause) {
  const PanelArt& look = GetPanelArt();
  GameObject& countdown = kit.Fill(canvas, "showtextwhait");
  kit.Picture(kit.Place(countdown, "showtextwhaitback", {0.5f, 0.5f}, {0.0f, 120.0f}, {360.0f, 360.0f}),
              look.countBadge);
  // The number is an object apart from its badge, so the pop scales the digits and not the dark
  // circle. Its name is the path that the clip's keys use from the animator's object.
  GameObject& number = kit.Place(countdown, "delaysecon", {0.5f, 0.5f}, {0.0f, 120.0f}, {360.0f, 360.0f});
  Label& count = kit.Text(number, "3", kTitleSize * 2.0f, kGold);
  count.maxLines = 1;
  Delaystart& counter = countdown.AddComponent<Delaystart>();
  counter.delaysecon = &count;
  Animator& animation = countdown.AddComponent<Animator>(CountdownController());
  animation.SetUpdateMode(AnimatorUpdateMode::Unscaled);  // the game stands still meanwhile
  Delaystart* target = &counter;
  animation.BindEvent("showdelaytext", [target] { target->showdelaytext(); });
  animation.BindEvent("Getvalue", [target] { target->Getvalue(); });
  countdown.SetActive(false);
  pause.showtextwhait = &countdown;
  pause.amindelay = &animation;
}

// Hangs the panel under the pause component's own object, which stays active while the panel is
// hidden. The in-run pause button is wired at the end, if flow.BtnPause is set by then; if it is
// not, that step is passed over.
void BuildPause(const Kit& kit, GameObject& canvas, UImanager& flow, inthepanelpause& pause) {
  const Art& art = GetArt();
  const PanelArt& look = GetPanelArt();
  GameObject& panel = kit.Fill(pause.gameObject(), "panelpause");
  panel.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(panel, "pausecard", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 980.0f});
  kit.Picture(card, art.card);
  kit.Picture(kit.Place(card, "pauseemblem", {0.5f, 1.0f}, {0.0f, -110.0f}, {130.0f, 130.0f}), art.pause);
  kit.Words(kit.Place(card, "pauseheading", {0.5f, 1.0f}, {0.0f, -250.0f}, {760.0f, 120.0f}), "PAUSED", "متوقفة مؤقتًا",
            kHeadingSize, kGold);
  inthepanelpause* panelOwner = &pause;
  GameObject& resume = ActionButton(kit, card, "Resume", {0.5f, 1.0f}, {0.0f, -450.0f}, "RESUME", "استئناف",
                                    [panelOwner] { panelOwner->Resume(); });
  FocusOn(panel, &resume, &resume);
  UImanager* controller = &flow;
  World* world = &kit.world;
  RowButton(kit, card, "OnenMenuSetting", {0.0f, -640.0f}, art.gear, "SETTINGS", "الإعدادات",
            [panelOwner, controller, world] {
              // The menu and its settings are built after this panel, over it: their parts are found now.
              panelOwner->panelmain = controller->panelmain;
              panelOwner->panelseting = controller->showsetting;
              panelOwner->tabplaymain = controller->btnplay;
              // Found by name, and with hidden objects included, because the main menu may be
              // switched off during a run and a plain search could miss it. Renaming that object
              // would break this link.
              panelOwner->btnsetinginthemain = world->FindIncludingHidden("cliconthesetting");
              panelOwner->OnenMenuSetting();
            });
  RowButton(kit, card, "gotohome_2", {0.0f, -810.0f}, look.home, "HOME", "الرئيسية",
            [controller] { controller->gotohome(); });
  panel.SetActive(false);
  pause.panelpause = &panel;

  // The in-run display's pause button, in the top eighth.
  if (flow.BtnPause)
    if (Button* button = flow.BtnPause->GetComponent<Button>())
      button->onClick = Clicking([panelOwner] { panelOwner->pause(); });
  (void)canvas;
}

// ---- Mystery box -----------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> BoxController() {
  // On the controller's object: "box" brings the box up, "mian" lifts its lid.
  auto controller = std::make_shared<AnimatorController>("box");
  // "box" says that the screen is up, and "open" that the lid has been lifted. "open" is read in
  // one transition only, the one that leads from the opened lid back to "show".
  controller->AddBool("box");
  controller->AddBool("open");
  // Paths from the animator's object down to the moving parts. They must follow the names and the
  // nesting made in BuildBox.
  constexpr const char* kStage = "panelbox/boxstage";
  constexpr const char* kLid = "panelbox/boxstage/tabtothebox/boxlid";
  AnimationClip rest("rest", 0.0f, false);
  AnimationClip show("show", 0.45f, false);
  for (const AnimatedProperty p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
    show.AddPropertyKey(kStage, p, 0.0f, 0.2f)
        .AddPropertyKey(kStage, p, 0.3f, 1.1f)
        .AddPropertyKey(kStage, p, 0.45f, 1.0f);
    rest.AddPropertyKey(kStage, p, 0.0f, 1.0f);
  }
  // "show" and "rest" both put the lid back at 150 with no turn, the place BuildBox gives it.
  // Without these keys a lid left at 300 and turned by 24 degrees could stay that way at the next
  // showing.
  show.AddPropertyKey(kLid, AnimatedProperty::PositionY, 0.0f, 150.0f)
      .AddPropertyKey(kLid, AnimatedProperty::Rotation, 0.0f, 0.0f);
  rest.AddPropertyKey(kLid, AnimatedProperty::PositionY, 0.0f, 150.0f)
      .AddPropertyKey(kLid, AnimatedProperty::Rotation, 0.0f, 0.0f);
  AnimationClip open("mian", 0.6f, false);
  // The lid jumps from 150 to 330 and settles at 300 while it tilts to 24 degrees. The stage's
  // scale is keyed at 1 as well, so a tap during the 0.45 s of "show" does not leave the box at a
  // part size.
  open.AddPropertyKey(kLid, AnimatedProperty::PositionY, 0.0f, 150.0f)
      .AddPropertyKey(kLid, AnimatedProperty::PositionY, 0.35f, 330.0f)
      .AddPropertyKey(kLid, AnimatedProperty::PositionY, 0.6f, 300.0f);
  open.AddPropertyKey(kLid, AnimatedProperty::Rotation, 0.0f, 0.0f)
      .AddPropertyKey(kLid, AnimatedProperty::Rotation, 0.6f, 24.0f);
  for (const AnimatedProperty p : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
    open.AddPropertyKey(kStage, p, 0.0f, 1.0f);
  controller->AddState("rest", std::move(rest));
  controller->AddState("show", std::move(show));
  // No transition leads into this state, so the lid lifts only when the state is played by its
  // name.
  controller->AddState("mian", std::move(open));
  controller->SetDefaultState("rest");
  controller->AddTransition("rest", "show").When("box", true);
  controller->AddTransition("show", "rest").When("box", false);
  controller->AddTransition("mian", "rest").When("box", false);
  // Switched off with its lid open, the box comes up shut at its next showing.
  controller->AddTransition("mian", "show").When("box", true).When("open", false);
  return controller;
}

// The stage holds the glow, the spark emitter and the box, and the lid is a child of the box, so
// scaling the stage moves them all together. Children are drawn in the order they are made, which
// puts the glow and the emitter behind the box.
void BuildBox(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const PanelArt& look = GetPanelArt();
  GameObject& screen = kit.Fill(canvas, "panelbox");
  screen.AddComponent<Panel>().colour = kNavy;  // the box alone: the offer under it is done
  GameObject& band = kit.Place(screen, "boxband", {0.5f, 1.0f}, {0.0f, -80.0f}, {1000.0f, 300.0f});
  band.GetComponent<Widget>()->safeArea = true;
  kit.Words(kit.Place(band, "boxheading", {0.5f, 1.0f}, {0.0f, -20.0f}, {1000.0f, 140.0f}), "MYSTERY BOX",
            "صندوق المفاجآت", kTitleSize * 0.8f, kGold);
  kit.Words(kit.Place(band, "boxhint", {0.5f, 0.0f}, {0.0f, 20.0f}, {1000.0f, 80.0f}), "Tap the box to open it",
            "اضغط على الصندوق لفتحه", kCaptionSize + 4.0f, kMuted);

  GameObject& stage = kit.Place(screen, "boxstage", {0.5f, 0.5f}, {0.0f, 120.0f}, {720.0f, 720.0f});
  kit.Picture(kit.Fill(stage, "boxglow"), look.glow);
  // The sparkle: the emitter puts sparks under itself, each drifting away for 1.5 s.
  const ObjectTemplate* spark = kit.world.FindTemplate(kSparkTemplate);
  // Looks the template up first, so that building these panels again in the same world reuses it.
  // The builder captures nothing and fetches the art itself, because it can run after this
  // function has returned.
  if (!spark)
    spark = kit.world.RegisterTemplate(kSparkTemplate, [](GameObject& root) {
      root.SetTag("bum");
      root.AddComponent<Widget>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f});
      root.AddComponent<Image>().picture = GetPanelArt().spark;
      root.AddComponent<UiBoxEffct>();
    });
  GameObject& emitter = kit.Place(stage, "imgshow", {0.5f, 0.5f}, {0.0f, 60.0f}, {10.0f, 10.0f});
  // The emitter and the sparks carry the same component. Only the emitter is given a template
  // here, and only the sparks get the tag.
  emitter.AddComponent<UiBoxEffct>().intance = spark;
  emitter.SetActive(false);
  flow.showieffcts = &emitter;

  UImanager* controller = &flow;
  GameObject& box = AddButton(kit, stage, "tabtothebox", {0.5f, 0.5f}, {0.0f, -90.0f}, {420.0f, 320.0f}, look.boxBody,
                              [controller] { controller->tabtothebox(); });
  // The lid's centre is 150 above the box's centre, so the lid spans 50 to 250. The bow starts at
  // about 174, which leaves the solid part from 50 to 174, over the box's top edge at 160.
  GameObject& lid = kit.Place(box, "boxlid", {0.5f, 0.5f}, {0.0f, 150.0f}, {460.0f, 200.0f});
  kit.Picture(lid, look.boxLid);

  GameObject& prize = kit.Place(screen, "yourrandumitembox", {0.5f, 0.5f}, {0.0f, -330.0f}, {1000.0f, 130.0f});
  // The prize is known only when the box is opened, so this is an empty label with its own Arabic
  // shaper in place of a fixed pair of words.
  Label& prizeText = kit.Text(prize, "", kHeadingSize, kGold);
  prizeText.maxLines = 1;
  prize.AddComponent<ArabicShaper>();
  prize.SetActive(false);
  flow.yourrandumitembox = &prizeText;
  GameObject& added = kit.Place(screen, "showtexbox", {0.5f, 0.5f}, {0.0f, -430.0f}, {1000.0f, 70.0f});
  flow.showtexbox = &kit.Words(added, "Added to your rewards", "أضيفت إلى مكافآتك", kCaptionSize + 4.0f, kWhite);
  added.SetActive(false);

  GameObject& close = ActionButton(kit, screen, "tabtoclosebox", {0.5f, 0.0f}, {0.0f, 230.0f}, "CONTINUE", "متابعة",
                                   [controller] { controller->tabtoclosebox(); });
  close.GetComponent<Widget>()->safeArea = true;

  // Placed on the UImanager's object and not on the screen, so hiding the screen does not switch
  // the animator off with it. The clip paths start at "panelbox", so the canvas passed in has to
  // be that same object.
  Animator& animation = flow.gameObject().AddComponent<Animator>(BoxController());
  animation.SetEnabled(false);  // the box screen switches it on
  screen.SetActive(false);
  flow.panelbox = &screen;
}

// ---- Tutorial ----------------------------------------------------------------------------------

void BuildTutorial(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const PanelArt& look = GetPanelArt();
  GameObject& overlay = kit.Fill(canvas, "UIHowToPlay");  // no panel: the swipes go through
  // Parked out of sight: from the lower left corner the arrow spans -400 to -60 both ways. Its
  // picture is a child that fills it.
  GameObject& hint = kit.Place(overlay, "stylemuving", {0.0f, 0.0f}, {-400.0f, -400.0f}, {340.0f, 340.0f});
  kit.Picture(kit.Fill(hint, "img"), look.arrow);
  howtoplay& hints = overlay.AddComponent<howtoplay>();
  // The words of each hint, large, on a dark band high over the road: the guard runs below.
  struct Words {
    const char* name;
    const char* english;
    const char* arabic;
  };
  // The order matters: a row's index is its slot in hinttexts, so 0 is right, 1 left, 2 up and 3
  // down.
  const Words words[] = {{"howtoplayright", "Swipe right", "اسحب يميناً"},
                         {"howtoplayleft", "Swipe left", "اسحب يساراً"},
                         {"howtoplayup", "Swipe up to jump", "اسحب للأعلى للقفز"},
                         {"howtoplaydown", "Swipe down to roll", "اسحب للأسفل للتدحرج"}};
  for (std::size_t i = 0; i < std::size(words); ++i) {
    GameObject& band = kit.Place(overlay, words[i].name, {0.5f, 0.5f}, {0.0f, 560.0f}, {960.0f, 170.0f});
    kit.Picture(band, look.barBack);
    kit.Words(kit.Fill(band, std::string(words[i].name) + "text", 30.0f, 0.0f, 30.0f, 0.0f), words[i].english,
              words[i].arabic, kHeadingSize, kWhite)
        .maxLines = 1;
    band.SetActive(false);
    hints.hinttexts[i] = &band;
  }
  // Looked up once, during the build, so the swipe controls must already be in the world.
  hints.swipes = kit.world.FindComponent<SwipeControls>();
  overlay.SetActive(false);
  flow.UIHowToPlay = &overlay;
}

// ---- Title letters -------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> LettersController() {
  auto controller = std::make_shared<AnimatorController>("titleletters");
  // "exir" sends the words away. Nothing leads back from "out", so the flight plays once for each
  // life of the animator.
  controller->AddBool("exir");
  AnimationClip in("in", 0.3f, false);
  // The words' flight starts from this event and not from the build, 0.3 s after the animator
  // begins. Until then their parent object stays hidden.
  in.AddEvent(0.3f, "startopen");
  // The last letter leaves a second after it starts: the title goes once they are all away.
  AnimationClip out("out", 1.0f, false);
  out.AddEvent(1.0f, "off");
  controller->AddState("in", std::move(in));
  controller->AddState("out", std::move(out));
  controller->SetDefaultState("in");
  controller->AddTransition("in", "out").When("exir", true);
  return controller;
}

// Does nothing without a main menu. The words hang under it, so they disappear along with it.
void BuildTitleLetters(const Kit& kit, UImanager& flow) {
  if (!flow.Main) return;
  GameObject& title = kit.Fill(*flow.Main, "openitrotxt");
  GameObject& letters = kit.Fill(title, "load");
  // The title's two words drop in from the top edge onto the title's own line in its band,
  // the left one first, standing in for the title's words while they fly (the title shows
  // once, and nothing crosses the Play button below); hidden until they start. In Arabic the
  // right-hand one is read first, so each place takes the word that reads there.
  struct Piece {
    const char* english;
    const char* arabic;
    float x;
    Vec4 colour;
  };
  // Each place is 500 wide and centred 255 from the middle, so the words cover -505 to -5 and 5 to
  // 505, with a gap of 10 between them.
  const Piece pieces[] = {{"LANE", "المسارات", -255.0f, kWhite}, {"RUSH", "سباق", 255.0f, kGold}};
  int index = 0;
  for (const Piece& piece : pieces) {
    GameObject& letter =
        kit.Place(letters, "letter" + std::to_string(index++), {0.5f, 1.0f}, {piece.x, -95.0f}, {500.0f, 190.0f});
    Label& text = kit.Words(letter, piece.english, piece.arabic, kTitleSize, piece.colour);  // the title's own size
    text.maxLines = 1;
    text.wrap = false;
  }
  openitrotxt& flight = title.AddComponent<openitrotxt>();
  letters.SetActive(false);
  flight.load = &letters;
  // The title's own words, found by name under the main menu, so they have to be built before this
  // runs.
  flight.still = flow.Main->FindInChildren("titletext");
  Animator& animation = title.AddComponent<Animator>(LettersController());
  flight.amin = &animation;
  openitrotxt* target = &flight;
  animation.BindEvent("startopen", [target] { target->startopen(); });
  animation.BindEvent("off", [target] { target->off(); });
}

}  // namespace

void ListPanelArt(std::vector<Picture>& out) {
  const PanelArt& a = GetPanelArt();
  // Adds to the end of the list and keeps what other screens have already put there.
  out.insert(out.end(), {a.barBack, a.magnet, a.shoe, a.doubleCoins, a.home, a.arrow, a.boxBody, a.boxLid, a.spark,
                         a.glow, a.countBadge});
}

void BuildPlayPanels(const Kit& kit, GameObject& canvas, UImanager& flow) {
  // Drawn in this order: the bars and the hints under the pause panel, the countdown on top.
  GameObject& bars = BuildBars(kit, canvas, flow);
  BuildTutorial(kit, canvas, flow);
  BuildBox(kit, canvas, flow);
  GameObject& holder = kit.world.CreateObject("inthepanelpause", &canvas);  // always shown: it publishes the panel
  inthepanelpause& pause = holder.AddComponent<inthepanelpause>();
  // The pause component gets the column's root, so it can reach the five bars as one object
  // whichever of them are showing.
  pause.panelshowitem = &bars;
  BuildPause(kit, canvas, flow, pause);
  BuildCountdown(kit, canvas, pause);
  BuildTitleLetters(kit, flow);
}

}  // namespace scenes::screens
