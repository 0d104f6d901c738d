#include "scenes/screens/lost_screens.h"

#include <string>
#include <vector>

#include "audio_settings/Soundmanager.h"
#include "platform/ui.h"
#include "scenes/chaser_camera/rig.h"
#include "scenes/models/characters.h"
#include "scenes/models/model_kit.h"
#include "scenes/models/runner_animation.h"
#include "screens/NewHighscore.h"
#include "screens/ShowCharacterinmenulost.h"
#include "screens/UImanager.h"
#include "screens/autoscale.h"

namespace scenes::screens {

using namespace lr;

namespace {

struct RunEndArt {
  Picture card;      // the offer's and the game-over card
  Picture notice;    // the too-few-keys card
  Picture video;     // the watch-video row
  Picture play;      // its mark
  Picture slot;      // a result row
  Picture badge;     // the best score's badge
  Picture home;
};

Picture Home(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(size);
    b.FillPolygon({{s * 0.12f, s * 0.52f}, {s * 0.5f, s * 0.88f}, {s * 0.88f, s * 0.52f}}, colour);  // roof
    b.FillRect({s * 0.22f, s * 0.12f}, {s * 0.78f, s * 0.56f}, colour);
    b.FillRect({s * 0.42f, s * 0.12f}, {s * 0.58f, s * 0.36f}, kNavy);  // the door
  });
}

const RunEndArt& GetRunEndArt() {
  static const RunEndArt art = [] {
    RunEndArt a;
    a.card = PictureBuilder::OnFirstUse(920, 1180, [](PictureBuilder& b) {
      b.FillRect({0.0f, 0.0f}, {920.0f, 1180.0f}, kNavyLight, 56.0f);
      b.FillRect({8.0f, 8.0f}, {912.0f, 1172.0f}, kNavy, 48.0f);
    });
    a.notice = PictureBuilder::OnFirstUse(760, 420, [](PictureBuilder& b) {
      b.FillRect({0.0f, 0.0f}, {760.0f, 420.0f}, kGold, 48.0f);
      b.FillRect({8.0f, 8.0f}, {752.0f, 412.0f}, kNavyLight, 40.0f);
    });
    a.video = MakeRoundedRectPicture(700, 170, 85.0f, kNavyLight);
    a.play = MakePlayIconPicture(80, kWhite);
    a.slot = MakeRoundedRectPicture(780, 130, 36.0f, kNavyLight);
    a.badge = MakeRoundedRectPicture(520, 110, 55.0f, kShade);
    a.home = Home(96, kWhite);
    return a;
  }();
  return art;
}

Label& Number(const Kit& kit, GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, float textSize,
              Vec4 colour = kWhite) {
  Label& label = kit.Text(kit.Place(parent, name, anchor, position, size), "0", textSize, colour);
  label.maxLines = 1;
  return label;
}

// ---- The revive offer ------------------------------------------------------------------------

void BuildReviveOffer(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  const RunEndArt& own = GetRunEndArt();
  GameObject& offer = kit.Fill(canvas, "panelseleckey");
  offer.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(offer, "seleckeycard", {0.5f, 0.5f}, {0.0f, -40.0f}, {920.0f, 1180.0f});
  kit.Picture(card, own.card);
  kit.Words(kit.Place(card, "seleckeyheading", {0.5f, 1.0f}, {0.0f, -90.0f}, {840.0f, 130.0f}), "KEEP RUNNING?",
            "تابع الركض؟", kHeadingSize, kGold);

  // The countdown: 100 ticks, drawn as a draining bar.
  GameObject& bar = kit.Place(card, "timerforkey", {0.5f, 1.0f}, {0.0f, -200.0f}, {780.0f, 44.0f});
  Slider& countdown = bar.AddComponent<Slider>();
  countdown.background = art.barBack;
  countdown.fill = art.barFill;
  countdown.backgroundColour = kWhite;
  countdown.fillColour = kWhite;
  countdown.SetMaxValue(100.0f);
  countdown.SetValue(100.0f);
  flow.timerforkey = &countdown;

  // Keys owned.
  kit.Words(kit.Place(card, "yourkeycaption", {0.5f, 1.0f}, {0.0f, -290.0f}, {780.0f, 60.0f}), "YOUR KEYS", "مفاتيحك",
            kCaptionSize, kMuted);
  GameObject& owned = kit.Place(card, "yourkeypill", {0.5f, 1.0f}, {0.0f, -380.0f}, {300.0f, 110.0f});
  kit.Picture(owned, art.counter);
  kit.Picture(kit.Place(owned, "yourkeyicon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), art.key);
  flow.yourkey = &kit.Text(kit.Fill(owned, "yourkey", 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);
  flow.yourkey->maxLines = 1;

  // Pay with keys: the price on the button itself.
  GameObject& pay = AddButton(kit, card, "ontheseleckey", {0.5f, 0.0f}, {0.0f, 450.0f}, {700.0f, 190.0f}, art.done,
                              [&flow] { flow.ontheseleckey(); });
  kit.Words(kit.Place(pay, "ontheseleckeytext", {0.0f, 0.5f}, {40.0f, 5.0f}, {380.0f, 120.0f}), "USE", "استخدم",
            kButtonTextSize, kNavy);
  kit.Picture(kit.Place(pay, "yourkeyneedicon", {1.0f, 0.5f}, {-200.0f, 5.0f}, {90.0f, 90.0f}),
              MakeKeyIconPicture(96, kNavy));
  flow.seleckeyimage = pay.GetComponent<Image>();
  flow.yourkeyneed = &Number(kit, pay, "yourkeyneed", {1.0f, 0.5f}, {-95.0f, 5.0f}, {140.0f, 120.0f}, kButtonTextSize, kNavy);

  // Or a video.
  GameObject& video = AddButton(kit, card, "ShowRewardedAd", {0.5f, 0.0f}, {0.0f, 240.0f}, {700.0f, 170.0f}, own.video,
                                [&flow] { flow.ShowRewardedAd(); });
  kit.Picture(kit.Place(video, "ShowRewardedAdicon", {0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f}), own.play);
  kit.Words(kit.Fill(video, "ShowRewardedAdtext", 150.0f, 0.0f, 40.0f, 0.0f), "WATCH A VIDEO", "شاهد فيديو",
            kCounterSize, kWhite);

  // Or neither: the run ends now rather than at the end of the countdown.
  GameObject& decline = kit.Place(card, "Nothanks", {0.5f, 0.0f}, {0.0f, 85.0f}, {460.0f, 110.0f});
  kit.Press(decline, {}, Clicking([&flow] { flow.Nothanks(); }));
  decline.GetComponent<Image>()->colour = {kNavy.x, kNavy.y, kNavy.z, 0.0f};  // words alone, on the card
  kit.Words(kit.Fill(decline, "Nothankstext"), "no thanks", "لا شكراً", kCaptionSize + 4.0f, kMuted);

  // Too few keys: a notice over the card; the countdown goes on beneath it.
  GameObject& notice = kit.Place(offer, "notinapkey", {0.5f, 0.5f}, {0.0f, -40.0f}, {760.0f, 420.0f});
  notice.AddComponent<Panel>().picture = own.notice;
  kit.Words(kit.Place(notice, "notinapkeytext", {0.5f, 1.0f}, {0.0f, -45.0f}, {700.0f, 150.0f}), "Not enough keys",
            "مفاتيحك لا تكفي", kHeadingSize - 10.0f, kWhite);
  GameObject& ok = AddButton(kit, notice, "Hidenotinnapkey", {0.5f, 0.0f}, {0.0f, 40.0f}, {400.0f, 150.0f}, art.done,
                             [&flow] { flow.Hidenotinnapkey(); });
  kit.Words(kit.Fill(ok, "Hidenotinnapkeytext", 0.0f, 10.0f, 0.0f, 0.0f), "OK", "حسناً", kButtonTextSize, kNavy);
  notice.SetActive(false);
  flow.notinapkey = &notice;

  offer.SetActive(false);
  flow.panelseleckey = &offer;
}

// ---- Game over -----------------------------------------------------------------------------------

Label& ResultRow(const Kit& kit, GameObject& card, const char* name, const char* english, const char* arabic, float y,
                 const Picture* icon, Vec4 colour) {
  const RunEndArt& own = GetRunEndArt();
  GameObject& row = kit.Place(card, std::string(name) + "row", {0.5f, 1.0f}, {0.0f, y}, {780.0f, 130.0f});
  kit.Picture(row, own.slot);
  kit.Words(kit.Place(row, std::string(name) + "caption", {0.0f, 0.5f}, {40.0f, 0.0f}, {330.0f, 90.0f}), english, arabic,
            kCaptionSize + 4.0f, kMuted);
  if (icon) kit.Picture(kit.Place(row, std::string(name) + "icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}), *icon);
  Label& number = Number(kit, row, name, {1.0f, 0.5f}, {-60.0f, 0.0f}, {300.0f, 110.0f}, kHeadingSize, colour);
  number.alignment = LabelAlign::Right;
  return number;
}

void BuildGameOver(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  const RunEndArt& own = GetRunEndArt();
  GameObject& lost = kit.Fill(canvas, "panellost");
  lost.AddComponent<Panel>().colour = kDim;
  GameObject& card = kit.Place(lost, "lostcard", {0.5f, 0.5f}, {0.0f, 110.0f}, {920.0f, 1180.0f});  // room below for the character
  kit.Picture(card, own.card);
  kit.Words(kit.Place(card, "lostheading", {0.5f, 1.0f}, {0.0f, -90.0f}, {840.0f, 130.0f}), "GAME OVER", "انتهت الجولة",
            kHeadingSize, kGold);

  GameObject& badge = kit.Place(card, "lostbestbadge", {0.5f, 1.0f}, {0.0f, -200.0f}, {520.0f, 110.0f});
  kit.Picture(badge, own.badge);
  kit.Picture(kit.Place(badge, "lostbeststar", {0.0f, 0.5f}, {20.0f, 0.0f}, {76.0f, 76.0f}), art.star);
  flow.showhighscoreinpanellost = &Number(kit, badge, "showhighscoreinpanellost", {0.5f, 0.5f}, {30.0f, 0.0f},
                                          {380.0f, 100.0f}, kCounterSize, kGold);

  flow.yourcoinmuvingnow = &ResultRow(kit, card, "yourcoinmuvingnow", "SCORE", "النتيجة", -330.0f, nullptr, kWhite);
  flow.yourcoinnow = &ResultRow(kit, card, "yourcoinnow", "COINS", "العملات", -475.0f, &art.coin, kGold);
  flow.yourcoinmuving = &ResultRow(kit, card, "yourcoinmuving", "BEST", "الأفضل", -620.0f, &art.star, kWhite);

  // What the player owns now.
  GameObject& totals = kit.Place(card, "losttotals", {0.5f, 1.0f}, {0.0f, -760.0f}, {780.0f, 110.0f});
  GameObject& coins = kit.Place(totals, "yourcoinpill", {0.0f, 0.5f}, {0.0f, 0.0f}, {370.0f, 110.0f});
  kit.Picture(coins, art.counter);
  kit.Picture(kit.Place(coins, "yourcoinicon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), art.coin);
  flow.yourcoin = &kit.Text(kit.Fill(coins, "yourcoin", 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);
  flow.yourcoin->maxLines = 1;
  GameObject& keys = kit.Place(totals, "yourkeytxtpill", {1.0f, 0.5f}, {0.0f, 0.0f}, {370.0f, 110.0f});
  kit.Picture(keys, art.counter);
  kit.Picture(kit.Place(keys, "yourkeytxticon", {0.0f, 0.5f}, {14.0f, 0.0f}, {82.0f, 82.0f}), art.key);
  flow.yourkeytxt = &kit.Text(kit.Fill(keys, "yourkeytxt", 104.0f, 0.0f, 24.0f, 0.0f), "0", kCounterSize);
  flow.yourkeytxt->maxLines = 1;

  GameObject& again = AddButton(kit, card, "playAgain", {0.5f, 0.0f}, {95.0f, 70.0f}, {640.0f, 190.0f}, art.pill,
                                [&flow] { flow.playAgain(); });
  kit.LanguagePicture(*again.GetComponent<Image>(), art.pill, art.pillRtl);
  kit.Words(kit.Fill(again, "playAgaintext", 0.0f, 10.0f, 60.0f, 0.0f), "RUN AGAIN", "اركض مجدداً", kButtonTextSize - 6.0f,
            kNavy);
  again.SetActive(false);  // shown once the results are up
  flow.Playagainshowhide = &again;

  GameObject& home = AddButton(kit, card, "gotohome", {0.0f, 0.0f}, {40.0f, 90.0f}, {kIconButton, kIconButton}, art.round,
                               [&flow] { flow.gotohome(); });
  kit.Picture(kit.Fill(home, "gotohomeicon", 28.0f, 28.0f, 28.0f, 28.0f), own.home);

  // Below the card: the run just ended, played back.
  GameObject& watch = AddButton(kit, card, "watch", {0.5f, 0.0f}, {0.0f, -170.0f}, {400.0f, 140.0f}, art.counter,
                                [&flow] { flow.Watchlastrun(); });
  kit.Words(kit.Fill(watch, "watchtext"), "watch", "شاهد", kCounterSize);

  // At the card's top, after a run at the gentler speed: its score stays out of the best.
  GameObject& gentle = kit.Place(card, "gentlerunmark", {0.5f, 1.0f}, {0.0f, -18.0f}, {780.0f, 70.0f});
  kit.Picture(gentle, {}, kShade);
  Label& gentleWords = kit.Text(gentle, "Gentler speed: its own best 0", kCaptionSize, kWhite);
  gentleWords.maxLines = 1;
  gentle.AddComponent<ArabicShaper>().text = gentleWords.text;
  gentle.SetActive(false);
  flow.gentlerunmark = &gentleWords;

  FocusOn(lost, &home, &again);
  lost.SetActive(false);
  flow.panellost = &lost;
}

// ---- New high score ----------------------------------------------------------------------------

void BuildNewHighScore(const Kit& kit, GameObject& canvas, UImanager& flow) {
  const Art& art = GetArt();
  GameObject& screen = kit.Fill(canvas, "newcoinmaxmung");
  // The whole screen is the tap that goes on; the character shows through it.
  GameObject& tap = kit.Fill(screen, "tabtabcontinued");
  kit.Press(tap, {}, Clicking([&flow] { flow.tabtabcontinued(); }));
  tap.GetComponent<Image>()->colour = {kShade.x, kShade.y, kShade.z, 0.25f};

  GameObject& top = kit.Place(screen, "newhighband", {0.5f, 1.0f}, {0.0f, -120.0f}, {1080.0f, 460.0f});
  WidgetOf(top).safeArea = true;
  kit.Picture(top, {}, kShade);
  kit.Picture(kit.Place(top, "newhighstarleft", {0.5f, 1.0f}, {-450.0f, -65.0f}, {100.0f, 100.0f}), art.star);
  kit.Picture(kit.Place(top, "newhighstarright", {0.5f, 1.0f}, {450.0f, -65.0f}, {100.0f, 100.0f}), art.star);
  kit.Words(kit.Place(top, "newhighheading", {0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 150.0f}), "NEW HIGH SCORE!",
            "رقم قياسي جديد!", kHeadingSize, kGold)
      .maxLines = 1;
  flow.newsoccoretxt =
      &Number(kit, top, "newsoccoretxt", {0.5f, 0.0f}, {0.0f, 20.0f}, {1000.0f, 220.0f}, kTitleSize, kWhite);

  // Low at the bottom edge, under the character's shoes.
  GameObject& hint = kit.Place(screen, "newhightap", {0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 90.0f});
  WidgetOf(hint).safeArea = true;
  kit.Words(hint, "TAP TO CONTINUE", "المس للمتابعة", kCounterSize, kWhite);

  screen.SetActive(false);
  flow.newcoinmaxmung = &screen;
}

// The models of the three characters on a stage in front of the following camera, all hidden
// until a screen shows one. Each model is named after its character's profile name.
GameObject* BuildModelStage(World& world, const char* name, Vec3 at, std::vector<GameObject*>* models) {
  GameObject* camera = world.FindIncludingHidden(chaser_camera::kRigCamera);
  if (!camera) return nullptr;
  GameObject& stage = world.CreateObject(name, camera);
  stage.transform().SetLocalPosition(at);  // inside the 3 units drawn at a run's end
  const auto controller = models::MakeRunnerController();
  // In the order of the character-select index ("Player"), as the scene selections list them.
  for (const models::Character character : {models::Character::Girl, models::Character::Chinh, models::Character::Bear}) {
    GameObject& holder = world.CreateObject(std::string(models::ProfileName(character)), &stage);
    models::BuildCharacter(world, holder, character, controller, 180.0f);  // facing the camera
    holder.SetActive(false);
    if (models) models->push_back(&holder);
  }
  return &stage;
}

// The player's character standing below the game-over card while the panel is up.
void BuildGameOverCharacter(World& world, GameObject& lost) {
  // Feet clear of the bottom edge, head clear of the card (raised for it).
  GameObject* stage = BuildModelStage(world, "allplayer", {0.0f, -1.52f, 2.85f}, nullptr);
  if (!stage) return;
  stage->transform().SetLocalScale(Vec3(0.32f));
  GameObject& picker = world.CreateObject("ShowCharacterinmenulost", &lost);
  picker.AddComponent<ShowCharacterinmenulost>().allplayer = stage;
}

// The player's character on the new-high-score screen, one model for each character index.
void BuildCharacterStage(World& world, UImanager& flow) {
  // Between the top band and the words at the bottom, at every screen's shape: the camera's
  // vertical view is the same on all of them.
  GameObject* built = BuildModelStage(world, "opennewHideSocore", {0.0f, -1.05f, 2.85f}, &flow.GameOver_Characters);
  if (!built) return;
  GameObject& stage = *built;
  stage.transform().SetLocalScale(Vec3(0.9f));
  // The label drifts toward the camera while the screen is up, and steps back at the tap.
  // Close enough to the centre that it stays whole on the narrowest screen (9:21) as it comes near.
  GameObject& label = models::AddPart(world, stage, "NewHighscore", {0.45f, 1.55f, 0.3f});
  models::Shape star;  // a gold medal over the character's head
  star.Rod(0.2f, 0.05f, {0.0f, 0.0f, 0.0f}, kGold, {90.0f, 0.0f, 0.0f}, 16)
      .Rod(0.14f, 0.07f, {0.0f, 0.0f, 0.0f}, kGoldDeep, {90.0f, 0.0f, 0.0f}, 16);
  models::Dress(label, star, models::MakeSolidMaterial());
  GameObject& target = world.CreateObject("getnewPosition", &stage);
  target.transform().SetLocalPosition({0.45f, 1.55f, -1.0f});
  label.AddComponent<NewHighscore>().getnewPosition = &target;
  stage.SetActive(false);
  flow.opennewHideSocore = &stage;
}

}  // namespace

void ListRunEndArt(std::vector<Picture>& out) {
  const RunEndArt& a = GetRunEndArt();
  out.insert(out.end(), {a.card, a.notice, a.video, a.play, a.slot, a.badge, a.home});
}

void BuildRunEndScreens(const Kit& kit, GameObject& canvas, UImanager& flow) {
  BuildReviveOffer(kit, canvas, flow);
  BuildGameOver(kit, canvas, flow);
  BuildNewHighScore(kit, canvas, flow);
  BuildCharacterStage(kit.world, flow);
  BuildGameOverCharacter(kit.world, *flow.panellost);

  // After the controller, so the padding comes after its plain numbers in each frame.
  GameObject& zeros = kit.world.CreateObject("autoscale", &canvas);
  autoscale& padding = zeros.AddComponent<autoscale>();
  padding.distance = flow.cointxt;
  padding.valuecointxt = flow.coinmain;
}

}  // namespace scenes::screens
