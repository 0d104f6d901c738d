// The three reward scenes: a background, a title, the panel and its popup, a way back.

#include <string>

#include "audio_settings/GameManager.h"
#include "economy/managerdata.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "rewards/RewardActive.h"
#include "rewards/RewardManager.h"
#include "rewards/TimeRewardManager.h"
#include "scenes/rewards/reward_kit.h"
#include "scenes/rewards/rewards.h"

namespace scenes::rewards {

using namespace lr;
using screens::GetArt;
using screens::Kit;

namespace {

// Entry d belongs to day d + 1. The same figure appears on the day's tile, in the claim button's
// words and in the amount passed to `ButtonTime`, so changing it here keeps the three in step. If
// `kDays` grew without new entries, the added days would pay 0.
constexpr int kDayAmounts[RewardManager::kDays] = {10, 20, 30, 40, 50, 100};  // "money" a streak day pays

// What a scene builder needs after the frame is made. The kit is held by value because the one in
// `BuildFrame` is a local.
struct RewardScene {
  Kit kit;
  GameObject& screen;  // the background, under everything else
};

// The profile store and the language first, then the canvas with its background, the
// scene's title and caption, and the way back to the game scene.
RewardScene BuildFrame(World& world, const char* name, std::string_view title, std::string_view titleArabic,
                       std::string_view caption, std::string_view captionArabic) {
  world.CreateObject("managerdata").AddComponent<managerdata>();
  GameManager& language = world.CreateObject("GameManager").AddComponent<GameManager>();
  // The kit keeps a pointer to the language component, so that has to be created before any words
  // are placed.
  const Kit kit{world, &language};

  GameObject& root = world.CreateObject(name);
  Canvas& canvas = root.AddComponent<Canvas>();
  // Places and sizes in these scenes are in units of this portrait layout. The widest row of day
  // tiles, for example, spans 930 of the 1080.
  canvas.referenceSize = {1080.0f, 1920.0f};
  canvas.scaling = CanvasScaling::Expand;
  // The builders hang their reward component and popups on this object, which stays shown while
  // the popups come and go.
  GameObject& screen = kit.Fill(root, std::string(name) + "background");
  screen.AddComponent<Panel>().colour = screens::kNavy;
  kit.Picture(kit.Place(screen, std::string(name) + "emblem", {0.5f, 1.0f}, {0.0f, -200.0f}, {200.0f, 200.0f}),
              GiftPicture());
  kit.Words(kit.Place(screen, std::string(name) + "title", {0.5f, 1.0f}, {0.0f, -420.0f}, {1000.0f, 140.0f}), title,
            titleArabic, screens::kHeadingSize + 20.0f, screens::kGold);
  Label& words = kit.Words(kit.Place(screen, std::string(name) + "caption", {0.5f, 1.0f}, {0.0f, -570.0f},
                                     {940.0f, 110.0f}),
                           caption, captionArabic, screens::kCaptionSize + 4.0f, screens::kMuted);
  words.maxLines = 2;

  // The handler keeps a reference to `world`, which must outlive the button. The scene name has to
  // match the one it is registered under.
  GameObject& back = ActionButton(kit, screen, "Back", {0.0f, 1.0f}, {screens::kMargin, -50.0f}, {280.0f, 120.0f}, "BACK",
                                  "رجوع", [&world] { world.LoadScene("mainlv"); });
  screens::WidgetOf(back).safeArea = true;
  screens::FocusOn(screen, &back);
  return {kit, screen};
}

// A label of the balance or the counter, big and centred.
Label& Readout(const Kit& kit, GameObject& parent, const char* name, float y, float size, Vec4 colour) {
  // The box is 1.6 times as high as the text, so a size of 50 gets a box of 80.
  Label& label = kit.Text(kit.Place(parent, name, {0.5f, 0.5f}, {0.0f, y}, {960.0f, size * 1.6f}), "", size, colour);
  label.maxLines = 1;
  return label;
}

// The elapsed counter with its caption.
Label& ElapsedReadout(const Kit& kit, GameObject& screen, float y) {
  // The caption sits 80 above the counter: with `y` at 0 it lands at 80, below the balance that
  // the builders place at 200.
  kit.Words(kit.Place(screen, "timecaption", {0.5f, 0.5f}, {0.0f, y + 80.0f}, {900.0f, 60.0f}), "TIME ON THIS SCREEN",
            "الوقت في هذه الشاشة", screens::kCaptionSize, screens::kMuted);
  return Readout(kit, screen, "time", y, screens::kHeadingSize, screens::kWhite);
}

// A popup: a dim layer and a card with a heading; hidden until its reward is due.
GameObject& Popup(const Kit& kit, GameObject& screen, GameObject*& layer, const char* name, std::string_view heading,
                  std::string_view headingArabic) {
  // `layer` is filled in by `Card`. The caller passes it to its reward component, which shows it,
  // and puts the claim button on the returned card.
  GameObject& card = Card(kit, screen, layer, name, {900.0f, 760.0f});
  kit.Picture(kit.Place(card, std::string(name) + "gift", {0.5f, 1.0f}, {0.0f, -60.0f}, {180.0f, 180.0f}),
              GiftPicture());
  kit.Words(kit.Place(card, std::string(name) + "heading", {0.5f, 1.0f}, {0.0f, -260.0f}, {820.0f, 110.0f}), heading,
            headingArabic, screens::kHeadingSize, screens::kGold);
  layer->SetActive(false);
  return card;
}

}  // namespace

// Places the frame, connects the balance and the counter to `RewardManager`, lays out a tile for
// each day and then builds one popup holding a claim button per day.
void BuildRewardDaily(World& world) {
  RewardScene s = BuildFrame(world, "rewarddaily", "DAILY STREAK", "سلسلة المكافآت اليومية",
                             "A reward every 24 hours. Stay away two days and the streak starts over.",
                             "مكافأة كل 24 ساعة. إذا غبت يومين تبدأ السلسلة من جديد.");
  // On the background and not on the popup, so the component stays active while the popup is
  // hidden.
  RewardManager& panel = s.screen.AddComponent<RewardManager>();
  panel.Money = &Readout(s.kit, s.screen, "Money", 200.0f, screens::kHeadingSize, screens::kGold);
  panel.time = &ElapsedReadout(s.kit, s.screen, 0.0f);

  // The six days and what each pays.
  for (int d = 0; d < RewardManager::kDays; ++d) {
    // Three tiles to a row: `d % 3 - 1` gives columns -1, 0 and 1, and `d / 3` the row. Day 5 (d =
    // 4) lands at x = 0, y = -480. Steps of 320 and 280 leave 30 between tiles of 290 by 250.
    const float x = static_cast<float>(d % 3 - 1) * 320.0f;
    const float y = -200.0f - static_cast<float>(d / 3) * 280.0f;
    GameObject& tile = s.kit.Place(s.screen, "day" + std::to_string(d + 1), {0.5f, 0.5f}, {x, y}, {290.0f, 250.0f});
    s.kit.Picture(tile, GetArt().row);
    s.kit.Words(s.kit.Place(tile, "day" + std::to_string(d + 1) + "name", {0.5f, 1.0f}, {0.0f, -30.0f}, {270.0f, 80.0f}),
                "DAY " + std::to_string(d + 1), "اليوم " + std::to_string(d + 1), screens::kCounterSize,
                screens::kWhite);
    // Plain text and not a pair of words, because the figure reads the same in both languages.
    s.kit.Text(s.kit.Place(tile, "day" + std::to_string(d + 1) + "amount", {0.5f, 0.0f}, {0.0f, 30.0f}, {270.0f, 100.0f}),
               std::to_string(kDayAmounts[d]) + "$", screens::kHeadingSize, screens::kGold);
  }

  GameObject* layer = nullptr;
  GameObject& card = Popup(s.kit, s.screen, layer, "DailyRewardG", "YOUR DAY'S REWARD", "مكافأة يومك");
  panel.DailyRewardG = layer;
  // The claim buttons share one spot on the card, so they start hidden and no more than one should
  // be shown at a time.
  for (int d = 0; d < RewardManager::kDays; ++d) {
    // The first button has no number: the names run `ButtonTime`, `ButtonTime_2` and so on to
    // `ButtonTime_6`.
    const std::string name = d == 0 ? "ButtonTime" : "ButtonTime_" + std::to_string(d + 1);
    // Copied into the handler, so each button keeps its own day's amount after the loop has moved
    // on.
    const int amount = kDayAmounts[d];
    // The name and the joined words live no longer than this pass of the loop, so nothing may keep
    // a view of them.
    GameObject& button =
        ActionButton(s.kit, card, name.c_str(), {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 170.0f},
                     "CLAIM DAY " + std::to_string(d + 1) + ": " + std::to_string(amount) + "$",
                     "استلم اليوم " + std::to_string(d + 1) + ": " + std::to_string(amount) + "$",
                     [&panel, amount] { panel.ButtonTime(amount); });
    button.SetActive(false);
    // Pushed in day order: index d of the list is the button of day d + 1.
    panel.buttonsDaily.push_back(&button);
  }
}

// The same frame as the streak scene, with a single reward and so a single claim button.
void BuildRewardActive(World& world) {
  RewardScene s = BuildFrame(world, "rewardactive", "PLAY TIME", "وقت اللعب",
                             "Keep this screen open for 15 minutes and earn 50$.",
                             "أبقِ هذه الشاشة مفتوحة 15 دقيقة واربح 50$.");
  RewardActive& panel = s.screen.AddComponent<RewardActive>();
  panel.Money = &Readout(s.kit, s.screen, "Money", 200.0f, screens::kHeadingSize, screens::kGold);
  panel.time = &ElapsedReadout(s.kit, s.screen, 0.0f);

  GameObject* layer = nullptr;
  GameObject& card = Popup(s.kit, s.screen, layer, "TimeReward", "15 MINUTES PLAYED", "لعبت 15 دقيقة");
  panel.TimeReward = layer;
  // No amount is passed, so the 50$ and the 15 minutes in the words here must be kept equal to
  // what `RewardActive` uses.
  ActionButton(s.kit, card, "ButtonTime", {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 170.0f}, "CLAIM 50$", "استلم 50$",
               [&panel] { panel.ButtonTime(); });
}

// Uses two popups: one to claim the reward, and one with a message that `TimeRewardManager` fills
// in.
void BuildRewardTime(World& world) {
  RewardScene s = BuildFrame(world, "rewardtime", "TIMED REWARD", "مكافأة الوقت",
                             "200 coins every 10 hours, open or closed.",
                             "200 عملة كل 10 ساعات، واللعبة مفتوحة أو مغلقة.");
  TimeRewardManager& panel = s.screen.AddComponent<TimeRewardManager>();
  GameObject& coins = s.kit.Place(s.screen, "coins", {0.5f, 0.5f}, {0.0f, 200.0f}, {520.0f, 140.0f});
  s.kit.Picture(coins, GetArt().counter);
  s.kit.Picture(s.kit.Place(coins, "coinsicon", {0.0f, 0.5f}, {20.0f, 0.0f}, {100.0f, 100.0f}), GetArt().coin);
  panel.CoinAmount = &s.kit.Text(s.kit.Fill(coins, "CoinAmount", 130.0f, 0.0f, 30.0f, 0.0f), "0", screens::kHeadingSize,
                                 screens::kGold);
  s.kit.Words(s.kit.Place(s.screen, "waitcaption", {0.5f, 0.5f}, {0.0f, -20.0f}, {900.0f, 120.0f}),
              "The next reward opens here when its time is up.", "تظهر المكافأة التالية هنا عندما يحين وقتها.",
              screens::kCaptionSize + 4.0f, screens::kWhite)
      .maxLines = 2;

  GameObject* layer = nullptr;
  GameObject& card = Popup(s.kit, s.screen, layer, "TimeReward", "10 HOURS ARE UP", "مرت 10 ساعات");
  panel.TimeReward = layer;
  // The amount comes from `kPays`, but the 200 in the words is typed in: change the two together,
  // along with the caption above.
  ActionButton(s.kit, card, "ButtonTime", {0.5f, 0.0f}, {0.0f, 150.0f}, {640.0f, 170.0f}, "CLAIM 200 COINS",
               "استلم 200 عملة", [&panel] { panel.ButtonTime(TimeRewardManager::kPays); });

  GameObject* paid = nullptr;
  // Made with `Card` because it needs neither a heading nor a gift. Unlike `Popup`, `Card` leaves
  // the layer shown, so it is hidden by hand below.
  GameObject& paidCard = Card(s.kit, s.screen, paid, "Reward_Screen", {900.0f, 640.0f});
  Label& message = s.kit.Text(s.kit.Place(paidCard, "YourReward", {0.5f, 1.0f}, {0.0f, -80.0f}, {800.0f, 260.0f}), "",
                              screens::kHeadingSize, screens::kWhite);
  message.maxLines = 2;
  // The label starts blank and belongs to the message card; the component only holds its address.
  panel.YourReward = &message;
  GameObject* paidLayer = paid;
  ActionButton(s.kit, paidCard, "CloseReward_Screen", {0.5f, 0.0f}, {0.0f, 60.0f}, {480.0f, 150.0f}, "OK", "حسناً",
               [paidLayer] { paidLayer->SetActive(false); });
  paid->SetActive(false);
  panel.Reward_Screen = paid;
}

}  // namespace scenes::rewards
