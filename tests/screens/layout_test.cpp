// The interface on the screens it is made for: portrait phones from 9:16 to 9:21 and
// desktop windows. On each, every shown widget stays on screen, every shown button can be
// pressed where it is drawn and is large enough for a fingertip, no two buttons overlap, and
// the in-run counters and pause button keep to the top eighth.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/text.h"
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

  // Every screen of the game scene in turn, from the title to a run, each checked on top.
  void Tour(const ScreenCase& s, const std::function<void(const char* state, const char* root)>& check) {
    screen.width = s.width;
    screen.height = s.height;
    LoadToTitle();
    check("title", "Main");
    Click("Play_Btn");
    check("menu", "panelmain");
    Click("cliconthesetting");
    check("settings", "showsetting");
    Click("settingstabcomfort");
    check("settings' accessibility page", "showsetting");
    Click("settingstabsound");
    Click("closeonthesetting");
    Click("btnopenshopinthemain");
    Click("ClicItemJetpack");
    Seconds(0.3f);
    check("shop", "shoppanel");
    Click("onpenshopEarm");
    check("earn-coins tab", "shoppanel");
    Click("CloseShop");
    Click("btnbuyvan");
    check("board popup", "showbuyvaninthemain");
    Click("closebuyvan");
    Click("backcameratobehigh");
    check("looks shop", "Canvatbuyshop");
    Click("gotothemain");
    Click("play");
    Seconds(1.0f);
    check("run", "panelcoin");
  }
};

TEST_F(LayoutTest, EveryScreenFitsPhonesAndDesktopWindows) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.what);
    Tour(s, [&](const char* state, const char* root) { ExpectUsable(s, state, root); });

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

// At the largest text size on the two ends of the phones: every screen still fits as above,
// and every shown label's text fits its rect, drawn larger wherever the rect has room.
TEST_F(LayoutTest, AtTheLargestTextEveryLabelStillFitsOnPhonesFrom9x16To9x21) {
  std::string error;
  const std::unique_ptr<TextEngine> text = TextEngine::Create(&error);
  ASSERT_TRUE(text) << error;
  // This world lays labels out only where it draws; this stage measures them.
  UiSystem measure(*world, engine->input(), screen, text.get());
  store->SetInt("textsize", 150);
  for (const ScreenCase& s : {kScreens[0], kScreens[2]}) {
    SCOPED_TRACE(s.what);
    int grown = 0, labels = 0;
    Tour(s, [&](const char* state, const char* root) {
      ExpectUsable(s, state, root);
      EXPECT_FLOAT_EQ(screen.textScale, 1.5f);
      measure.BuildDrawList();
      for (GameObject* o : ShownWidgets(root)) {
        const Label* label = o->GetComponent<Label>();
        if (!label || !label->enabled() || label->text.empty()) continue;
        ++labels;
        const Vec2 room = o->GetComponent<Widget>()->rect().size();
        if (label->drawnSize() > label->fontSize + 0.01f) {
          ++grown;
          EXPECT_LE(label->textExtent().x, room.x + 1.0f) << o->name() << " on the " << state;
          EXPECT_LE(label->textExtent().y, room.y + 1.0f) << o->name() << " on the " << state;
        } else {
          // Not grown: then it had no room even for a little more than its own size.
          EXPECT_FLOAT_EQ(label->drawnSize(), label->fontSize) << o->name();
        }
      }
    });
    Playermuving::isplay = false;
    EXPECT_GT(grown, labels / 2) << "most labels are drawn larger (" << grown << " of " << labels << ")";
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
