// Scroll views: drags slide the content within bounds and report the new position; the
// content is clipped to the window, and only what shows there can be clicked.

#include <cmath>

#include "engine/ui/ui_query.h"
#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

class UiScroll : public UiTest {
 protected:
  // A window 600 x 800 at (100, 400) onto a list 2400 tall, its top at the window's top, with
  // a button near the top of the list.
  UiScroll() {
    GameObject& canvas = MakeCanvas().gameObject();
    Widget& window = Place(canvas, "panebuyall", {0, 0}, {100, 400}, {600, 800});
    window.gameObject().AddComponent<Panel>();
    view = &window.gameObject().AddComponent<ScrollView>();
    view->onValueChanged = [this](Vec2 p) { reports.push_back(p); };
    content = &Place(window.gameObject(), "panebuyvan", {0.5f, 1}, {0, 0}, {0, 2400});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    view->content = &content->gameObject();
    item = &MakeButton(content->gameObject(), "vantron", {50, -200}, {200, 100}, &clicks);  // 150..350 x 1000..1100
    item->gameObject().GetComponent<Widget>()->anchorMin = item->gameObject().GetComponent<Widget>()->anchorMax = {0, 1};
    Frames(1);
  }

  ScrollView* view = nullptr;
  Widget* content = nullptr;
  Button* item = nullptr;
  int clicks = 0;
  std::vector<Vec2> reports;
};

TEST_F(UiScroll, DragSlidesTheContentAndReportsEachMove) {
  EXPECT_TRUE(reports.empty()) << "laying out the first time is no change";
  EXPECT_EQ(view->normalizedPosition(), Vec2(0, 1));

  Drag({600, 600}, {600, 900});  // up by 300, away from the button
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
  ASSERT_FALSE(reports.empty());
  EXPECT_NEAR(reports.back().y, 1.0f - 300.0f / 1600.0f, 1e-5f);
  EXPECT_EQ(reports.size(), 4u) << "one report a frame the content moved";
  EXPECT_FALSE(view->dragging());
  EXPECT_EQ(clicks, 0);

  Drag({600, 410}, {600, 1900}, 2);  // far past the end (leaving the window on the way): held
  EXPECT_NEAR(content->anchoredPosition.y, 1600, 1e-3f);
  EXPECT_NEAR(view->normalizedPosition().y, 0.0f, 1e-5f);

  Drag({600, 500}, {900, 200}, 2);  // sideways moves do nothing on a vertical list
  EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-5f);
  EXPECT_NEAR(content->anchoredPosition.y, 1300, 1e-3f);

  reports.clear();
  view->SetNormalizedPosition({0, 1});  // set by code: reported too
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0], Vec2(0, 1));
}

TEST_F(UiScroll, ContentIsClippedToTheWindow) {
  ui.BuildDrawList();
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.commands.size(), 2u);  // the window's panel, then the button in the list
  EXPECT_LT(list.commands[0].clipMax.x, list.commands[0].clipMin.x) << "the window itself is not clipped";
  EXPECT_EQ(list.commands[1].clipMin, Vec2(100, 400));
  EXPECT_EQ(list.commands[1].clipMax, Vec2(700, 1200));

  content->gameObject().SetActive(false);  // nothing under the window: the clip rect goes with it
  ui.BuildDrawList();
  EXPECT_EQ(list.commands.size(), 1u);
}

TEST_F(UiScroll, OnlyWhatShowsInTheWindowCanBeClicked) {
  Tap({200, 1050});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FindClickTarget(world, screen, "vantron").status, ClickStatus::Ok);

  Drag({600, 500}, {600, 800});  // the button moves above the window's top
  EXPECT_GT(item->gameObject().GetComponent<Widget>()->screenRect().min.y, 1200);
  const Vec2 there = item->gameObject().GetComponent<Widget>()->screenRect().centre();
  Tap(there);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(FindClickTarget(world, screen, "vantron").status, ClickStatus::OffScreen);
}

TEST_F(UiScroll, PressOnAButtonInTheListBecomesADragOnceItMoves) {
  PointerEvent down{PointerAction::Down, {200, 1050}};
  input.Script({down, {PointerAction::Move, {200, 1055}}});  // under the threshold: still a press
  Frames(2);
  EXPECT_TRUE(item->pressed());
  EXPECT_TRUE(input.pointerTakenByUi());
  input.Script({{PointerAction::Move, {200, 900}}, {PointerAction::Move, {200, 800}}, {PointerAction::Up, {200, 800}}});
  Frames(1);
  EXPECT_FALSE(item->pressed());
  EXPECT_TRUE(view->dragging());
  Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f) << "a drag down at the top is held";

  Drag({200, 1050}, {200, 1350});  // the same press dragged up scrolls from where it went down
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1e-3f);
}

TEST_F(UiScroll, AFlingGlidesOnSlowsDownAndRestsOnASpacing) {
  view->inertia = true;
  view->snapSpacing = {0.0f, 100.0f};
  Drag({600, 500}, {600, 730}, 2);  // 230 in two frames: a fling
  const float released = content->anchoredPosition.y;
  EXPECT_GT(released, 230.0f) << "it carries on from the frame of the release";
  Frames(3);
  const float gliding = content->anchoredPosition.y;
  EXPECT_GT(gliding, released) << "it carries on after the release";
  EXPECT_GT(view->velocity().y, 0.0f);
  Frames(240);
  EXPECT_EQ(view->velocity(), Vec2(0.0f));
  const float rest = content->anchoredPosition.y;
  EXPECT_GT(rest, gliding);
  EXPECT_NEAR(std::fmod(rest, 100.0f), 0.0f, 0.011f) << rest;
  reports.clear();
  Frames(5);
  EXPECT_TRUE(reports.empty()) << "at rest, nothing more to report";

  // A slow drag has no glide: it settles on the nearer spacing, here back down.
  const float before = content->anchoredPosition.y;
  Drag({600, 500}, {600, 530}, 30);
  Frames(240);
  EXPECT_NEAR(content->anchoredPosition.y, before, 0.011f);

  // A press catches a glide where it is.
  Drag({600, 500}, {600, 760}, 2);
  Frames(2);
  input.Script({{PointerAction::Down, {600, 500}}});
  Frames(1);
  const float caught = content->anchoredPosition.y;
  Frames(10);
  EXPECT_EQ(content->anchoredPosition.y, caught);
  EXPECT_TRUE(view->dragging());
}

}  // namespace
}  // namespace lr::test
