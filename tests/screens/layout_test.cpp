// The interface on the screens it is made for: portrait phones from 9:16 to 9:21 and
// desktop windows. On each, every shown widget stays on screen, every shown button can be
// pressed where it is drawn and is large enough for a fingertip, no two buttons overlap, and
// the in-run counters and pause button keep to the top eighth.

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/screens/flow_world.h"

namespace lr::test {
namespace {

struct ScreenCase {
  int width;
  int height;
  const char* what;
};
const ScreenCase kScreens[] = {{1080, 1920, "9:16 phone"},   {1080, 2340, "9:19.5 phone"}, {1080, 2520, "9:21 phone"},
                               {540, 960, "small window"},   {1920, 1080, "desktop window"}, {1280, 1024, "square-ish window"}};

class LayoutTest : public FlowWorld {
 protected:
  // Every shown object with a widget under a screen of the interface.
  std::vector<GameObject*> ShownWidgets(const char* root) const {
    std::vector<GameObject*> out;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      // The earn-coins tab's banners wait parked above the screen until they drop in.
      if (o.name() == "showbtnss" || o.name() == "showbtnssnotinternet") return;
      if (o.GetComponent<Widget>()) out.push_back(&o);
      if (o.GetComponent<ScrollView>()) return;  // its content reaches past the window, clipped
      for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    walk(Obj(root));
    return out;
  }

  // The screen `root`, shown on top in the flow's `state`.
  void ExpectUsable(const ScreenCase& s, const char* state, const char* root) {
    Frames(1);  // laid out for this screen
    const float fingertip = 48.0f * screen.dpi / 160.0f;
    const UiRect whole{Vec2(-1.0f), Vec2(static_cast<float>(s.width) + 1.0f, static_cast<float>(s.height) + 1.0f)};
    std::vector<std::pair<GameObject*, UiRect>> buttons;
    for (GameObject* o : ShownWidgets(root)) {
      const UiRect r = o->GetComponent<Widget>()->screenRect();
      EXPECT_TRUE(whole.Contains(r.min) && whole.Contains(r.max))
          << o->name() << " leaves the " << s.what << " on the " << state;
      if (!o->GetComponent<Button>()) continue;
      if (r.size().x <= 0.0f || r.size().y <= 0.0f) continue;  // folded away, as a collapsed shop row's buy button
      EXPECT_EQ(FindClickTarget(*world, screen, o->name()).status, ClickStatus::Ok)
          << o->name() << " cannot be pressed on the " << s.what << " on the " << state;
      EXPECT_GE(std::min(r.size().x, r.size().y), fingertip) << o->name() << " on the " << s.what;
      for (const auto& [other, rect] : buttons)
        EXPECT_TRUE(r.max.x <= rect.min.x || rect.max.x <= r.min.x || r.max.y <= rect.min.y || rect.max.y <= r.min.y)
            << o->name() << " overlaps " << other->name() << " on the " << s.what;
      buttons.emplace_back(o, r);
    }
    EXPECT_FALSE(buttons.empty()) << state;
  }
};

TEST_F(LayoutTest, EveryScreenFitsPhonesAndDesktopWindows) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.what);
    screen.width = s.width;
    screen.height = s.height;
    LoadToTitle();
    ExpectUsable(s, "title", "Main");
    Click("Play_Btn");
    ExpectUsable(s, "menu", "panelmain");
    Click("cliconthesetting");
    ExpectUsable(s, "settings", "showsetting");
    Click("closeonthesetting");
    Click("btnopenshopinthemain");
    Click("ClicItemJetpack");
    Seconds(0.3f);
    ExpectUsable(s, "shop", "shoppanel");
    Click("onpenshopEarm");
    ExpectUsable(s, "earn-coins tab", "shoppanel");
    Click("CloseShop");
    Click("btnbuyvan");
    ExpectUsable(s, "board popup", "showbuyvaninthemain");
    Click("closebuyvan");
    Click("backcameratobehigh");
    ExpectUsable(s, "looks shop", "Canvatbuyshop");
    Click("gotothemain");
    Click("play");
    Seconds(1.0f);
    ExpectUsable(s, "run", "panelcoin");

    const float topEighth = static_cast<float>(s.height) * 7.0f / 8.0f;
    for (const char* name : {"pause", "cointxt", "coinmain", "coinmainicon", "gettex", "gettexcaption"})
      EXPECT_GE(Obj(name).GetComponent<Widget>()->screenRect().min.y, topEighth - 0.5f) << name;

    // The five power-up bars at once: a column at the left edge below the counters, clear of
    // the runner in the middle, each track inside its pill's straight part.
    const char* const bars[][2] = {{"panelslidervan", "timeriteam"},
                                   {"panelsliderhut", "timeriteamhut"},
                                   {"panelsliderx2", "timeriteamx2"},
                                   {"panelslidergiay", "timeriteamgiay"},
                                   {"panelsliderbay", "timeriteambay"}};
    for (const auto& bar : bars) {
      Obj(bar[0]).SetActive(true);
      Obj(bar[1]).SetActive(true);
    }
    Frames(1);
    for (const auto& bar : bars) {
      const UiRect pill = Obj(bar[0]).GetComponent<Widget>()->screenRect();
      const UiRect track = Obj(bar[1]).GetComponent<Widget>()->screenRect();
      EXPECT_LE(pill.max.y, topEighth + 0.5f) << bar[0] << " below the counters";
      EXPECT_GE(pill.min.y, 0.0f) << bar[0];
      EXPECT_GE(pill.min.x, 0.0f) << bar[0];
      EXPECT_LT(pill.max.x, static_cast<float>(s.width) * 0.36f) << bar[0] << " keeps out of the middle";
      const float round = pill.size().y / 2.0f;  // the pill's rounded ends
      EXPECT_GE(track.min.x, pill.min.x + round * 0.5f) << bar[1];
      EXPECT_LE(track.max.x, pill.max.x - round * 0.5f) << bar[1];
      EXPECT_GE(track.min.y, pill.min.y) << bar[1];
      EXPECT_LE(track.max.y, pill.max.y) << bar[1];
    }
    Playermuving::isplay = false;
  }
}

TEST_F(LayoutTest, ANotchPushesTheTopRowsBelowIt) {
  screen.safeTop = 120.0f;
  StartRun();
  Frames(1);
  for (const char* name : {"pause", "cointxt"})
    EXPECT_LE(Obj(name).GetComponent<Widget>()->screenRect().max.y, 1920.0f - 120.0f + 0.5f) << name;
}

}  // namespace
}  // namespace lr::test
