/*
 * Builds the interface canvas with the `UImanager` that runs it, then lets one builder after
 * another add a screen and store its widgets in that controller's fields. Buttons hold a reference
 * to the controller and call its operations. The title, the menu and the run display start hidden,
 * while the loading screen is left showing over them. The order of the calls matters twice: it is
 * the drawing order, and some builders read fields that earlier ones have filled. Objects such as
 * the camera rig and the sound sources are looked up by name, so they have to exist before.
 */
#include "scenes/screens/interface.h"

#include "audio_settings/GameManager.h"
#include "audio_settings/Soundmanager.h"
#include "platform/audio.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "screens/Controls.h"
#include "screens/UImanager.h"
#include "scenes/rewards/rewards.h"
#include "scenes/screens/controls_panel.h"
#include "scenes/screens/earn_coins.h"
#include "scenes/screens/lost_screens.h"
#include "scenes/screens/paint_ahead.h"
#include "scenes/screens/play_panels.h"
#include "scenes/screens/settings_panel.h"
#include "scenes/screens/shop_looks.h"
#include "scenes/screens/shop_upgrades.h"
#include "scenes/screens/ui_kit.h"

namespace scenes::screens {

using namespace lr;

namespace {

constexpr int kCanvasOrder = 10;  // over the 3D scene's own labels

// ---- Loading screen ------------------------------------------------------------------------

void BuildLoading(const Kit& kit, GameObject& canvas, UImanager& flow) {
  // The one screen here that is not switched off after it is built: its solid panel hides the
  // others until the controller takes it away.
  const Art& art = GetArt();
  GameObject& screen = kit.Fill(canvas, "paneloading");
  screen.AddComponent<Panel>().colour = kNavy;
  kit.Picture(kit.Place(screen, "loadingemblem", {0.5f, 0.5f}, {0.0f, 360.0f}, {360.0f, 360.0f}), art.emblem);
  kit.Words(kit.Place(screen, "loadingtitle", {0.5f, 0.5f}, {0.0f, 40.0f}, {1000.0f, 180.0f}), "LANE RUSH",
            "سباق المسارات", kTitleSize, kGold);
  GameObject& groove = kit.Place(screen, "loadingbar", {0.5f, 0.5f}, {0.0f, -250.0f}, {760.0f, 56.0f});
  kit.Picture(groove, art.barBack);
  Image& filler = kit.Picture(kit.Fill(groove, "Filler"), art.barFill);
  filler.fillMethod = FillMethod::Horizontal;
  filler.fillOrigin = FillOrigin::Left;
  // The bar starts empty and grows from the left as the controller raises `fillAmount` through
  // `flow.Filler`.
  filler.fillAmount = 0.0f;
  kit.Words(kit.Place(screen, "loadingtext", {0.5f, 0.5f}, {0.0f, -350.0f}, {900.0f, 80.0f}), "Loading...",
            "جارٍ التحميل...", kCaptionSize + 4.0f, kMuted);
  flow.paneloading = &screen;
  flow.Filler = &filler;
}

// ---- Title -----------------------------------------------------------------------------------

void BuildTitle(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& title = kit.Fill(canvas, "Main");
  GameObject& band = kit.Place(title, "titleband", {0.5f, 1.0f}, {0.0f, -120.0f}, {1080.0f, 420.0f});
  WidgetOf(band).safeArea = true;
  kit.Picture(band, {}, kShade);
  kit.Words(kit.Place(band, "titletext", {0.5f, 0.5f}, {0.0f, 50.0f}, {1040.0f, 190.0f}), "LANE RUSH", "سباق المسارات",
            kTitleSize, kGold);
  kit.Words(kit.Place(band, "titletagline", {0.5f, 0.5f}, {0.0f, -110.0f}, {1000.0f, 80.0f}),
            "Swipe. Dodge. Dash.", "اسحب. تفادَ. انطلق.", kCaptionSize + 6.0f, kWhite);

  GameObject* titleLayer = &title;
  // `Play_Btn` runs first and the title is hidden after it returns; the pressed button is itself
  // part of that title. The action holds the layer by pointer, copied in, because the local
  // variable is gone by the time of a press.
  GameObject& playButton = AddButton(kit, title, "Play_Btn", {0.5f, 0.0f}, {0.0f, 320.0f}, {640.0f, 190.0f}, art.pill,
                                  [&flow, titleLayer] {
                                    flow.Play_Btn();
                                    titleLayer->SetActive(false);  // the menu takes its place
                                  });
  WidgetOf(playButton).safeArea = true;
  kit.LanguagePicture(*playButton.GetComponent<Image>(), art.pill, art.pillRtl);
  kit.Words(kit.Fill(playButton, "Play_Btntext", 0.0f, 10.0f, 0.0f, 0.0f), "PLAY", "العب", kButtonTextSize, kNavy);
  // The log says why; the player learns that this session's coins will not last.
  if (const KeyValueStore* store = kit.world.services().store; store && store->ReadOnly()) {
    // Decided once, while the interface is built: a store that turned read-only later would not
    // bring the notice up. With no store at all there is no notice either.
    GameObject& notice = kit.Place(title, "savenotice", {0.5f, 0.0f}, {0.0f, 160.0f}, {1000.0f, 80.0f});
    WidgetOf(notice).safeArea = true;
    kit.Picture(notice, {}, kShade);
    kit.Words(kit.Fill(notice, "savenoticetext", 16.0f, 0.0f, 16.0f, 0.0f),
              "Progress cannot be saved: the profile is read-only", "لا يمكن حفظ التقدم: ملف اللاعب للقراءة فقط",
              kCaptionSize, kWhite);
  }
  FocusOn(title, nullptr, &playButton);
  title.SetActive(false);  // shown when loading ends
  flow.Main = &title;
}

// ---- Main menu -------------------------------------------------------------------------------

Label& Counter(const Kit& kit, GameObject& bar, const char* name, const char* label, Vec2 anchor,
               const Picture& icon) {
  // The three names are the pill's, the icon's and the label's: "menucoins" gives "menucoins",
  // "menucoinsicon" and, from the separate argument, "showcoin". The returned label is what the
  // controller writes to.
  return CounterPill(kit, bar, {name, std::string(name) + "icon", label}, anchor, {0.0f, 0.0f}, icon);
}

// Everything is attached before the menu is switched off at the end, including what the rewards
// and shop helpers add. The numbers are placeholders of "0" until the controller fills them in
// through its fields.
void BuildMenu(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& menu = kit.Fill(canvas, "panelmain");

  GameObject& bar = kit.Place(menu, "menucounters", {0.5f, 1.0f}, {0.0f, -40.0f}, {1000.0f, 110.0f});
  WidgetOf(bar).safeArea = true;
  // Left, middle and right of the same bar: the anchors 0, 0.5 and 1 spread the pills, so none
  // needs an offset.
  flow.showcoin = &Counter(kit, bar, "menucoins", "showcoin", {0.0f, 0.5f}, art.coin);
  flow.showkey = &Counter(kit, bar, "menukeys", "showkey", {0.5f, 0.5f}, art.key);
  flow.showvan = &Counter(kit, bar, "menuboards", "showvan", {1.0f, 0.5f}, art.board);

  GameObject& record = kit.Place(menu, "menurecord", {0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 200.0f});
  WidgetOf(record).safeArea = true;
  kit.Picture(record, art.record);
  kit.Words(kit.Place(record, "menubestcaption", {0.25f, 1.0f}, {0.0f, -20.0f}, {480.0f, 60.0f}), "BEST", "الأفضل",
            kCaptionSize, kMuted);
  flow.Main_High_Score =
      &kit.Text(kit.Place(record, "Main_High_Score", {0.25f, 0.0f}, {0.0f, 20.0f}, {480.0f, 110.0f}), "0", kHeadingSize);
  kit.Words(kit.Place(record, "menutotalcaption", {0.75f, 1.0f}, {0.0f, -20.0f}, {480.0f, 60.0f}), "TOTAL COINS",
            "مجموع العملات", kCaptionSize, kMuted);
  flow.Tota_Coins =
      &kit.Text(kit.Place(record, "Tota_Coins", {0.75f, 0.0f}, {0.0f, 20.0f}, {480.0f, 110.0f}), "0", kHeadingSize, kGold);

  // The sign over the character in the 3D menu.
  GameObject& sign = kit.Place(menu, "highscoresign", {0.5f, 0.5f}, {0.0f, 330.0f}, {760.0f, 120.0f});
  kit.Picture(sign, art.sign);
  kit.Picture(kit.Place(sign, "highscorestarleft", {0.0f, 0.5f}, {20.0f, 0.0f}, {80.0f, 80.0f}), art.star);
  kit.Picture(kit.Place(sign, "highscorestarright", {1.0f, 0.5f}, {-20.0f, 0.0f}, {80.0f, 80.0f}), art.star);
  Label& sign3d = kit.Text(kit.Fill(sign, "ShowHighscor3D", 110.0f, 0.0f, 110.0f, 0.0f), "High score", kCounterSize, kGold);
  // The shaper starts with the same words as the label; change the two together.
  sign3d.gameObject().AddComponent<ArabicShaper>().text = "High score";
  flow.ShowHighscor3D = &sign3d;

  GameObject& run = AddButton(kit, menu, "play", {0.5f, 0.0f}, {0.0f, 280.0f}, {640.0f, 190.0f}, art.pill, [&flow] {
    flow.play();
  });
  WidgetOf(run).safeArea = true;
  kit.LanguagePicture(*run.GetComponent<Image>(), art.pill, art.pillRtl);
  kit.Words(kit.Fill(run, "playtext", 0.0f, 10.0f, 0.0f, 0.0f), "RUN", "انطلق", kButtonTextSize, kNavy);
  flow.btnplay = &run;

  GameObject& settings = AddButton(kit, menu, "cliconthesetting", {0.0f, 0.0f}, {kMargin, 70.0f},
                                {kIconButton, kIconButton}, art.round, [&flow] { flow.cliconthesetting(); });
  WidgetOf(settings).safeArea = true;
  Icon(kit, settings, "settingsicon", art.gear, 28.0f);

  GameObject& best = AddButton(kit, menu, "bestrun", {0.5f, 0.0f}, {0.0f, 70.0f}, {360.0f, 150.0f}, art.counter,
                               [&flow] { flow.Watchbestrun(); });
  WidgetOf(best).safeArea = true;
  kit.Words(kit.Fill(best, "bestruntext"), "BEST RUN", "أفضل جولة", kCaptionSize + 6.0f);
  flow.bestrun = &best;

  GameObject& boards = kit.Place(menu, "menuboardsready", {1.0f, 0.0f}, {-kMargin, 90.0f}, {300.0f, 110.0f});
  WidgetOf(boards).safeArea = true;
  kit.Picture(boards, art.counter);
  kit.Picture(kit.Place(boards, "menuboardsreadyicon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), art.board);
  // The menu has two labels beside a board picture, `showvan` at the top and this one at the
  // bottom right. A change in the number owned has to reach both.
  flow.showvan1 = &kit.Text(kit.Fill(boards, "showvan1", 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);

  FocusOn(menu, nullptr, &run);
  rewards::BuildRewardsEntry(kit, canvas, menu);
  AddShopButtons(kit, menu, flow);
  menu.SetActive(false);
  flow.panelmain = &menu;
}

// ---- In-run display --------------------------------------------------------------------------

void BuildRunDisplay(const Kit& kit, GameObject& canvas, UImanager& flow) {
  // The widgets that change during a run all go into the controller's fields. `cointxt` and
  // `coinmain` are also read by `BuildRunEndScreens`, so this builder has to come before it.
  const Art& art = GetArt();
  GameObject& display = kit.Fill(canvas, "panelcoin");
  display.AddComponent<FocusGroup>().skip = true;  // a run's keys are its moves

  // The top eighth of the screen: swipes there are left alone, so the counters and the pause
  // button live there.
  GameObject& top = kit.world.CreateObject("panelcointop", &display);
  Widget& band = top.AddComponent<Widget>();
  // Stretched between anchors instead of given a size: from 0.875 to 1 of the height is 240 units
  // on the 1920 reference, enough for the score's back of 220. The zero `sizeDelta` adds nothing
  // to that, so the band is exactly the top eighth before the safe area is applied.
  band.anchorMin = {0.0f, 0.875f};
  band.anchorMax = {1.0f, 1.0f};
  band.sizeDelta = {0.0f, 0.0f};
  band.safeArea = true;
  kit.Picture(top, art.topBar);

  GameObject& pause = AddButton(kit, top, "pause", {0.0f, 0.5f}, {kMargin, 0.0f}, {kIconButton, kIconButton}, art.round,
                             {});  // the pause panel binds its operation here
  Icon(kit, pause, "pauseicon", art.pause, 30.0f);
  // The button has no action yet, so it must be reachable from here before the pause panel is
  // built.
  flow.BtnPause = &pause;

  // The counters sit on dark backs, so they read over a bright sky as over a dark tunnel.
  kit.Picture(kit.Place(top, "scoreback", {1.0f, 0.5f}, {-20.0f, 0.0f}, {420.0f, 220.0f}), art.scoreBack);
  kit.Picture(kit.Place(top, "gettexback", {0.5f, 0.5f}, {-150.0f, 0.0f}, {320.0f, 190.0f}), art.bestBack);
  Label& score = kit.Text(kit.Place(top, "cointxt", {1.0f, 0.5f}, {-kMargin, 45.0f}, {380.0f, 110.0f}), "0",
                          kHeadingSize + 8.0f);
  score.alignment = LabelAlign::Right;
  // A long score must not wrap: a second line would run into the coins under it.
  score.maxLines = 1;
  flow.cointxt = &score;
  kit.Picture(kit.Place(top, "coinmainicon", {1.0f, 0.5f}, {-kMargin, -50.0f}, {76.0f, 76.0f}), art.coin);
  // 92 is the icon's width of 76 and a gap of 16. Aligned right, the number ends beside the icon
  // and grows to the left, away from it.
  Label& coins = kit.Text(kit.Place(top, "coinmain", {1.0f, 0.5f}, {-kMargin - 92.0f, -50.0f}, {290.0f, 90.0f}), "0",
                          kCounterSize, kGold);
  coins.alignment = LabelAlign::Right;
  coins.maxLines = 1;
  flow.coinmain = &coins;

  kit.Words(kit.Place(top, "gettexcaption", {0.5f, 0.5f}, {-150.0f, 52.0f}, {300.0f, 56.0f}), "TO BEST", "للأفضل",
            kCaptionSize, kMuted);
  Label& toBest = kit.Text(kit.Place(top, "gettex", {0.5f, 0.5f}, {-150.0f, -30.0f}, {300.0f, 90.0f}), "000", kCounterSize);
  toBest.maxLines = 1;
  flow.gettex = &toBest;

  // The headstart button, shown during a run's first seconds while headstarts are owned.
  GameObject& headstart = AddButton(kit, display, "ClicOnFly", {1.0f, 0.0f}, {-kMargin, 360.0f}, {190.0f, 190.0f},
                                 art.round, [&flow] { flow.ClicOnFly(); });
  WidgetOf(headstart).safeArea = true;
  Icon(kit, headstart, "ClicOnFlyicon", art.rocket, 34.0f);
  GameObject& badge = kit.Place(headstart, "CountItemFlybadge", {1.0f, 1.0f}, {10.0f, 10.0f}, {80.0f, 80.0f});
  kit.Picture(badge, MakeCirclePicture(80, kGold));
  flow.CountItemFly = &kit.Text(kit.Fill(badge, "CountItemFly"), "0", kCaptionSize, kNavy);
  // Hidden until the controller shows it through `btnitemfly`; the badge with the count is its
  // child and comes and goes with it.
  headstart.SetActive(false);
  flow.btnitemfly = &headstart;

  // The frame rate, when the settings ask for it: small, on its own dark back, in a bottom corner.
  GameObject& fpsBack = kit.Place(display, "SHOWback", {0.0f, 0.0f}, {kMargin + 110.0f, 50.0f}, {220.0f, 64.0f});
  WidgetOf(fpsBack).safeArea = true;
  // Drawn once and kept for later builds of the interface. The radius of 32 is half the height of
  // 64, which makes the ends fully round.
  static const Picture fpsBackPicture = MakeRoundedRectPicture(220, 64, 32.0f, kShade);
  kit.Picture(fpsBack, fpsBackPicture);
  Label& fps = kit.Text(kit.Fill(fpsBack, "SHOW", 16.0f, 0.0f, 16.0f, 0.0f), "", 32.0f, kWhite);
  fps.maxLines = 1;
  // The back is hidden, not the label, yet `flow.SHOW` points to the label. Showing the frame rate
  // therefore takes switching on the label's parent; activating the label alone leaves it unseen.
  fpsBack.SetActive(false);
  flow.SHOW = &fps;

  display.SetActive(false);
  flow.panelcoin = &display;
}

// Null both when there is no such object and when it carries no `AudioSource`, so callers have one
// case to check.
AudioSource* SourceNamed(World& world, const char* name) {
  GameObject* object = world.FindIncludingHidden(name);
  return object ? object->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// Meant to run once per scene, after the objects it looks up by name. The returned controller
// lives on the canvas object, and the buttons under it keep references to it, so it must not be
// removed while they remain.
UImanager& BuildInterface(World& world) {
  GameObject* selections = world.FindIncludingHidden("GameManager");
  // Without a "GameManager" object `language` is null, and the step that lists the screens to
  // mirror for Arabic is skipped.
  const Kit kit{world, selections ? selections->GetComponent<GameManager>() : nullptr};

  GameObject& root = world.CreateObject("UImanager");
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.referenceSize = {1080.0f, 1920.0f};
  canvas.scaling = CanvasScaling::Expand;
  canvas.sortOrder = kCanvasOrder;
  UImanager& flow = root.AddComponent<UImanager>();

  // Drawn in this order: the run under the title, the menu and its settings, loading on top.
  BuildRunDisplay(kit, root, flow);
  // Has to follow the run display: it copies `flow.cointxt` and `flow.coinmain` into the component
  // that pads those numbers, and would copy null pointers if called first.
  BuildRunEndScreens(kit, root, flow);
  BuildTitle(kit, root, flow);
  BuildPlayPanels(kit, root, flow);
  BuildMenu(kit, root, flow);
  // Built before the settings because their card needs a reference to the controls for its button.
  // That leaves the controls underneath, which the move below puts right.
  Controls& controls = BuildControls(kit, root);
  BuildSettings(kit, root, flow, controls);
  // The controls open over the settings.
  controls.gameObject().SetParent(nullptr, false);
  // Detached and attached again, the object becomes the canvas's last child so far and is drawn
  // over the settings.
  controls.gameObject().SetParent(&root, false);
  // The earn-coins tab's offers, under the shop's header with its counters.
  GameObject& earnCoins = BuildShop(kit, root, flow);
  // The shop has to be built first, since its header supplies these two labels. If either were
  // null, the tab would make its own counter and start its offers lower.
  BuildEarnCoins(kit, earnCoins, flow.txtcoininshop, flow.txtkeyinshop);
  BuildLooksShop(kit, root, flow);
  // A box bought in the shop opens over it: the box screen moves to the end of the canvas.
  if (flow.panelbox) {
    // Done after the shop screens, to end up above them, and before the loading screen, which must
    // still cover it. A null `panelbox` means there is no box screen to move.
    flow.panelbox->SetParent(nullptr, false);
    flow.panelbox->SetParent(&root, false);
  }
  BuildLoading(kit, root, flow);

  // From the title on, the menu's art first, the run's end last.
  PaintAhead& ahead = root.AddComponent<PaintAhead>();
  // The pill is the picture of the title's PLAY button and is not used by the loading screen, so
  // it first appears with the title.
  ahead.drawn = GetArt().pill;
  ListArt(ahead.pictures);
  ListPanelArt(ahead.pictures);
  // Appends to the list, so it has to stay the last of the three calls for the run's end to come
  // last.
  ListRunEndArt(ahead.pictures);

  // Right to left in Arabic: every screen laid out in rows (not the title's letters, nor the
  // swipe hints, which point where the finger goes).
  if (kit.language)
    for (GameObject* part : {flow.panelmain, flow.showsetting, flow.panelcoin, world.FindIncludingHidden("panelsliders"),
                             flow.panelseleckey, flow.panellost, flow.newcoinmaxmung, flow.panelbox, controls.panel,
                             world.FindIncludingHidden("panelpause")})
      if (part) kit.language->Mirrored.push_back(part);

  // Null when the scene has no such object.
  flow.camerafolow = world.FindIncludingHidden("camerafolow");
  // A missing source is left out, so `Music` never receives a null entry from here. `Sounds` is a
  // single pointer and does become null when "Uiclick" is missing.
  if (AudioSource* music = SourceNamed(world, "backgroud")) flow.Music.push_back(music);
  flow.Sounds = SourceNamed(world, "Uiclick");
  return flow;
}

}  // namespace scenes::screens
