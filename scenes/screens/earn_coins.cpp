/*
 * Builds the earn-coins tab in one pass and hands its changing widgets to a `BuyADS` component,
 * which the buttons then call. The service settings decide the video's coins and the rows of the
 * promotion list; without them the tab still gets built, with zero coins and no rows. The two
 * banners come last, share one animation controller and wait far above the screen until their
 * animators play.
 */
#include "scenes/screens/earn_coins.h"

#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/service_settings.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "services/BuyADS.h"

namespace scenes::screens {

using namespace lr;

namespace {

// A row and the gap under it: rows are made 20 shorter, so 150 high in steps of 170.
constexpr float kRowHeight = 170.0f;
// A banner hangs from its bottom edge, so that parked at the screen's top it is wholly above it.
constexpr float kBannerShown = -400.0f;   // over the offer, below the counters
constexpr float kBannerAbove = 10.0f;     // just above the tab's top edge, where a slide starts and ends
constexpr float kBannerAway = 4000.0f;    // off any screen while idle
constexpr float kSlide = 0.4f;

// An unknown or empty name gets the coin, so a row always has a picture. The result refers into
// `art` and is not a copy.
const Picture& EntryPicture(const Art& art, std::string_view name) {
  if (name == "rocket") return art.rocket;
  if (name == "board") return art.board;
  if (name == "star") return art.star;
  if (name == "key") return art.key;
  return art.coin;
}

// "open" slides the banner down from the top edge and holds it; the bool "open" sends it back.
std::shared_ptr<const AnimatorController> BannerController() {
  auto controller = std::make_shared<AnimatorController>("banner");
  // The state and the bool share a name but pull opposite ways: the state `open` brings the banner
  // down, the bool set to true ends it.
  controller->AddBool("open");
  AnimationClip idle("idle", 0.0f, false);
  idle.AddPropertyKey("", AnimatedProperty::PositionY, 0.0f, kBannerAway);
  AnimationClip open("open", kSlide, false);
  open.AddPropertyKey("", AnimatedProperty::PositionY, 0.0f, kBannerAbove)
      .AddPropertyKey("", AnimatedProperty::PositionY, kSlide, kBannerShown);
  // Two moves in one clip: by 0.4 the banner has slid from -400 to 10, and in the last 0.05 it
  // goes on to 4000, already out of sight. Without the middle key the slide would become one rush
  // to 4000.
  AnimationClip close("close", kSlide + 0.05f, false);
  close.AddPropertyKey("", AnimatedProperty::PositionY, 0.0f, kBannerShown)
      .AddPropertyKey("", AnimatedProperty::PositionY, kSlide, kBannerAbove)
      .AddPropertyKey("", AnimatedProperty::PositionY, kSlide + 0.05f, kBannerAway);
  controller->AddState("idle", std::move(idle));
  controller->AddState("open", std::move(open));
  controller->AddState("close", std::move(close));
  controller->SetDefaultState("idle");
  // The only transition. None leads from idle to open, so a banner is shown by playing the state
  // `open` directly, and a bool still true from the last time would send it straight back.
  controller->AddTransition("open", "close").When("open", true);
  return controller;
}

// The animator goes back through a reference to the caller's pointer, so a field of `BuyADS` can
// be filled directly. The controller is built at the first call and shared; it is const, and each
// banner has its own animator on it.
GameObject& Banner(const Kit& kit, GameObject& tab, const char* name, Animator*& animator) {
  static const std::shared_ptr<const AnimatorController> controller = BannerController();
  GameObject& banner = kit.Place(tab, name, {0.5f, 1.0f}, {0.0f, kBannerAway}, {960.0f, 200.0f});
  // PositionY now means the height of the bottom edge from the tab's top: at -400 the 200-high
  // banner covers -400 to -200, at 10 it is wholly above the tab.
  banner.GetComponent<Widget>()->pivot = {0.5f, 0.0f};
  banner.AddComponent<Panel>().picture = GetArt().card;
  animator = &banner.AddComponent<Animator>(controller);
  return banner;
}

}  // namespace

BuyADS& BuildEarnCoins(const Kit& kit, GameObject& tab, Label* coins, Label* keys) {
  const Art& art = GetArt();
  const ServiceSettings* settings = kit.world.services().settings;
  GameObject& root = kit.Fill(tab, "BuyADS");
  BuyADS& ads = root.AddComponent<BuyADS>();
  ads.shopearm = &tab;
  ads.videocoins = settings ? settings->videoCoins : 0;

  // Counters: the host's own when it shows them already, else a pair of the tab's.
  ads.texcoin = coins;
  ads.textkey = keys;
  // Zero only when both counters are given. With one missing, its pill is still built and
  // everything below moves down by 160: the login offer from -80 to -240, the video from -250 to
  // -410.
  const float below = coins && keys ? 0.0f : 160.0f;  // the offers start under the counters
  // `label` is a reference to the field in `ads`, so setting `c.label` in the loop fills
  // `ads.texcoin` or `ads.textkey`, even though the entries are const.
  const struct {
    const char* name;
    float x;
    const Picture& icon;
    Label*& label;
  } counters[] = {{"texcoin", -250.0f, art.coin, ads.texcoin}, {"textkey", 250.0f, art.key, ads.textkey}};
  for (const auto& c : counters) {
    if (c.label) continue;
    GameObject& pill = kit.Place(root, std::string(c.name) + "back", {0.5f, 1.0f}, {c.x, -80.0f}, {420.0f, 110.0f});
    kit.Picture(pill, art.counter);
    kit.Picture(kit.Place(pill, std::string(c.name) + "icon", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f}), c.icon);
    c.label = &kit.Text(kit.Place(pill, c.name, {0.5f, 0.5f}, {40.0f, 0.0f}, {300.0f, 90.0f}), "0", kCounterSize);
  }

  // The social-login offer.
  GameObject& offer = kit.Place(root, "showbtn", {0.5f, 1.0f}, {0.0f, -80.0f - below}, {900.0f, 140.0f});
  // The button actions keep this pointer after the function returns. The component sits on `root`,
  // above the buttons that use it.
  BuyADS* tabAds = &ads;
  kit.Press(offer, art.done, [tabAds] {
    tabAds->Showtxt(false);
    tabAds->StartAddcoinToLogFacebook("Social login comes in a later version");
  });
  kit.Words(kit.Fill(offer, "showbtntext", 0.0f, 8.0f, 0.0f, 0.0f), "Login to get coins", "سجّل الدخول واربح العملات",
            kCaptionSize + 8.0f, kNavy);
  ads.showbtn = &offer;

  // The video.
  GameObject& video = kit.Place(root, "Earm_tovide", {0.5f, 1.0f}, {0.0f, -250.0f - below}, {900.0f, 140.0f});
  kit.Press(video, art.done, [tabAds] { tabAds->Earm_tovide(); });
  // Fixed when the tab is built: 50 coins read "WATCH A VIDEO +50", and a later change of
  // `videocoins` does not alter the words.
  const std::string reward = " +" + std::to_string(ads.videocoins);
  kit.Words(kit.Fill(video, "Earm_tovidetext", 0.0f, 8.0f, 0.0f, 0.0f), "WATCH A VIDEO" + reward, "شاهد فيديو" + reward,
            kCaptionSize + 8.0f, kNavy);

  // The promotion list.
  kit.Words(kit.Place(root, "lisappcaption", {0.5f, 1.0f}, {0.0f, -390.0f - below}, {900.0f, 70.0f}), "MORE GAMES", "ألعاب أخرى",
            kCaptionSize, kMuted);
  GameObject& window = kit.Fill(root, "lisapp", 60.0f, 40.0f, 60.0f, 440.0f + below);
  ScrollView& scroll = window.AddComponent<ScrollView>();
  // An empty list with a name, so that `entries` can refer to something for the whole loop when
  // there are no settings.
  const std::vector<PromotionEntry> none;
  const std::vector<PromotionEntry>& entries = settings ? settings->promotions : none;
  GameObject& content = kit.Place(window, "lisappcontent", {0.5f, 1.0f}, {0.0f, 0.0f},
                                  {960.0f, kRowHeight * static_cast<float>(entries.size())});
  // Hung from its top edge, so a longer list grows downward from the window's top: three entries
  // make it 510 high.
  content.GetComponent<Widget>()->pivot = {0.5f, 1.0f};
  scroll.content = &content;
  int buttons = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PromotionEntry& e = entries[i];
    GameObject& row = kit.Place(content, "app" + std::to_string(i + 1), {0.5f, 1.0f},
                                {0.0f, -kRowHeight * (static_cast<float>(i) + 0.5f)}, {940.0f, kRowHeight - 20.0f});
    row.SetTag(e.tag.empty() ? "app" : e.tag);
    kit.Picture(row, art.row);
    kit.Picture(kit.Place(row, "apppicture", {0.0f, 0.5f}, {60.0f, 0.0f}, {110.0f, 110.0f}), EntryPicture(art, e.picture));
    Label& title = kit.Text(kit.Place(row, "apptitle", {0.0f, 0.5f}, {230.0f, 24.0f}, {440.0f, 70.0f}), e.title, kCaptionSize);
    title.alignment = LabelAlign::Left;
    kit.Picture(kit.Place(row, "appcoinicon", {0.0f, 0.5f}, {230.0f, -34.0f}, {50.0f, 50.0f}), art.coin);
    Label& coins = kit.Text(kit.Place(row, "appcoins", {0.0f, 0.5f}, {295.0f, -34.0f}, {240.0f, 60.0f}), e.coins,
                            kCaptionSize, kGold);
    coins.alignment = LabelAlign::Left;
    // `buttons` is raised before the name is put together: the first row sees 0 and gets the plain
    // name, the second leaves it at 2 and becomes "jumptolink_2".
    const std::string name = buttons++ == 0 ? "jumptolink" : "jumptolink_" + std::to_string(buttons);
    GameObject& open = kit.Place(row, name, {1.0f, 0.5f}, {-30.0f, 0.0f}, {220.0f, 100.0f});
    const std::string link = e.link;
    // `coins` here is this row's label, not the function's parameter. It is captured as the label
    // itself, which stays valid after the loop, while the link is copied into the action.
    kit.Press(open, art.done, [tabAds, &coins, link] {
      tabAds->Getvaluue(&coins);
      tabAds->jumptolink(link);
    });
    kit.Words(kit.Fill(open, name + "text", 0.0f, 6.0f, 0.0f, 0.0f), "OPEN", "افتح", kCaptionSize, kNavy);
    ads.lisapp.push_back(&row);
  }

  // The banners, over the rest.
  GameObject& info = Banner(kit, root, "showbtnss", ads.amin);
  ads.GetEarm = &kit.Text(kit.Place(info, "GetEarm", {0.5f, 0.5f}, {0.0f, 45.0f}, {900.0f, 80.0f}), "You Got",
                          kCaptionSize + 10.0f, kGold);
  ads.Information = &kit.Text(kit.Place(info, "Information", {0.5f, 0.5f}, {0.0f, -45.0f}, {900.0f, 80.0f}), "",
                              kCaptionSize);
  ads.showbtnss = &info;
  GameObject& offline = Banner(kit, root, "showbtnssnotinternet", ads.aminnotinternet);
  kit.Words(kit.Place(offline, "notinternettitle", {0.5f, 0.5f}, {0.0f, 45.0f}, {900.0f, 80.0f}),
            "No internet connection", "لا يوجد اتصال بالإنترنت", kCaptionSize + 10.0f, kRed);
  kit.Words(kit.Place(offline, "notinternettext", {0.5f, 0.5f}, {0.0f, -45.0f}, {900.0f, 80.0f}),
            "Check your connection and try again", "تحقق من اتصالك وحاول مجددًا", kCaptionSize, kWhite);
  ads.showbtnssnotinternet = &offline;
  return ads;
}

}  // namespace scenes::screens
