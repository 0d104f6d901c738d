// The run's end screens on the screens the interface is made for, portrait phones from 9:16
// to 9:21 and desktop windows: every shown widget stays on screen, every shown button can be
// pressed where it is drawn, is large enough for a fingertip and overlaps no other.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "tests/screens/run_end_world.h"

namespace lr::test {
namespace {

struct ScreenCase {
  int width;
  int height;
  const char* what;
};
const ScreenCase kScreens[] = {{1080, 1920, "9:16 phone"}, {1080, 2520, "9:21 phone"}, {540, 960, "small window"},
                               {1920, 1080, "desktop window"}};

class RunEndLayoutTest : public RunEndWorld {
 protected:
  // `root` and what is shown under it, the buttons checked against each other.
  void ExpectUsable(const ScreenCase& s, const char* root) {
    Frames(1);
    const float fingertip = 48.0f * screen.dpi / 160.0f;
    const UiRect whole{Vec2(-1.0f), Vec2(static_cast<float>(s.width) + 1.0f, static_cast<float>(s.height) + 1.0f)};
    std::vector<std::pair<GameObject*, UiRect>> buttons;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      if (const Widget* widget = o.GetComponent<Widget>()) {
        const UiRect r = widget->screenRect();
        EXPECT_TRUE(whole.Contains(r.min) && whole.Contains(r.max)) << o.name() << " leaves the " << s.what;
        if (o.GetComponent<Button>()) {
          EXPECT_EQ(FindClickTarget(*world, screen, o.name()).status, ClickStatus::Ok)
              << o.name() << " cannot be pressed on the " << s.what;
          EXPECT_GE(std::min(r.size().x, r.size().y), fingertip) << o.name() << " on the " << s.what;
          for (const auto& [other, rect] : buttons)
            EXPECT_TRUE(r.max.x <= rect.min.x || rect.max.x <= r.min.x || r.max.y <= rect.min.y || rect.max.y <= r.min.y)
                << o.name() << " overlaps " << other->name() << " on the " << s.what;
          buttons.emplace_back(&o, r);
        }
      }
      for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    walk(Obj(root));
    EXPECT_FALSE(buttons.empty()) << root;
  }
};

TEST_F(RunEndLayoutTest, TheOfferTheNoticeTheNewHighScoreAndGameOverFitEveryScreen) {
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(s.what);
    screen.width = s.width;
    screen.height = s.height;
    store->SetInt("coinmuving", 0);  // each screen's run a new record
    StartGameRun();
    store->SetInt("key", 0);
    DieIntoOffer(900, 3);
    ExpectUsable(s, "panelseleckey");
    Click("ontheseleckey");
    GameSeconds(0.2f);
    ASSERT_TRUE(Shown("notinapkey"));
    ExpectUsable(s, "notinapkey");
    Click("Hidenotinnapkey");
    ASSERT_GT(GameSecondsUntilShown("newcoinmaxmung", 9.0f), 0.0f);
    ExpectUsable(s, "newcoinmaxmung");
    Seconds(1.2f);
    Click("tabtabcontinued");
    Seconds(2.5f);
    ExpectUsable(s, "panellost");
  }
}

}  // namespace
}  // namespace lr::test
