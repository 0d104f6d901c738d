// The interface lays out again only after something it lays out changed: each kind of change
// shows in the next frame, and a frame after it (or with nothing changed) lays nothing out.

#include <functional>
#include <string>

#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

class UiRelayout : public UiTest {
 protected:
  long long Passes() const { return ui.layoutPasses(); }
};

bool Near(Vec2 a, Vec2 b) { return glm::length(a - b) < 0.01f; }

// A button 200 x 100 at (100, 100), below a plain object below the canvas; beside it an
// empty holder at (600, 1000); under the canvas, another one with a cover over the whole
// screen. Each case changes one thing, and one frame later the laid-out result shows it.
TEST_F(UiRelayout, EachChangeShowsInTheNextFrameAndTheFrameAfterLaysNothingOut) {
  struct Scene {
    Canvas* canvas;
    Canvas* under;
    GameObject* group;
    Button* button;
    Widget* widget;
    Widget* holder;
  };
  const Vec2 centre{200, 150};
  const auto top = [&] {  // what a press at the button's first place reaches
    const GameObject* hit = ui.PickAt(centre);
    return hit ? hit->name() : std::string("nothing");
  };
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::function<bool(Scene&)> shows;
    std::function<void(Scene&)> setup = [](Scene&) {};
  };
  const Case cases[] = {
      {"size", [](Scene& s) { s.widget->sizeDelta = {400, 100}; },
       [](Scene& s) { return Near(s.widget->screenRect().size(), {400, 100}); }},
      {"anchors and pivot",
       [](Scene& s) {
         s.widget->anchorMin = s.widget->anchorMax = {1, 1};
         s.widget->pivot = {1, 1};
       },
       [](Scene& s) { return Near(s.widget->screenRect().max, {1180, 2020}); }},
      {"anchored position", [](Scene& s) { s.widget->anchoredPosition = {300, 400}; },
       [](Scene& s) { return Near(s.widget->screenRect().min, {300, 400}); }},
      {"a move of the transform by code", [](Scene& s) { s.button->transform().SetLocalPosition({500, 600, 0}); },
       [](Scene& s) { return Near(s.widget->anchoredPosition, {500, 600}) && Near(s.widget->screenRect().min, {500, 600}); }},
      {"a tween of its scale", [](Scene& s) { s.widget->SetAnimatedProperty(AnimatedProperty::ScaleX, 2.0f); },
       [](Scene& s) { return Near(s.widget->screenRect().size(), {400, 100}); }},
      {"a tween of its position", [](Scene& s) { s.widget->SetAnimatedProperty(AnimatedProperty::PositionY, 700.0f); },
       [](Scene& s) { return Near(s.widget->screenRect().min, {100, 700}); }},
      {"its parent switched off", [](Scene& s) { s.group->SetActive(false); },
       [&](Scene&) { return top() == "cover"; }},
      {"the button switched off", [](Scene& s) { s.button->SetEnabled(false); },
       [&](Scene&) { return top() == "cover"; }},
      {"moved to another parent", [](Scene& s) { s.button->gameObject().SetParent(&s.holder->gameObject(), false); },
       [](Scene& s) { return Near(s.widget->screenRect().min, {700, 1100}); }},
      {"destroyed", [&](Scene& s) { world.Destroy(&s.button->gameObject()); },
       [&](Scene&) { return top() == "cover"; }},
      {"a panel laid over it",
       [&](Scene& s) { Place(s.canvas->gameObject(), "lid", {0, 0}, {0, 0}, {1080, 1920}).gameObject().AddComponent<Panel>(); },
       [&](Scene&) { return top() == "lid"; }},
      {"a canvas laid over it",
       [&](Scene&) {
         Canvas& over = MakeCanvas("over");
         over.sortOrder = 5;
         Place(over.gameObject(), "lid", {0, 0}, {0, 0}, {1080, 1920}).gameObject().AddComponent<Panel>();
       },
       [&](Scene&) { return top() == "lid"; }},
      {"the canvases' order", [](Scene& s) { s.under->sortOrder = 5; },
       [&](Scene&) { return top() == "cover"; }},
      {"the screen's size",
       [&](Scene&) {
         screen.width = 2160;
         screen.height = 3840;
       },
       [](Scene& s) { return Near(s.widget->screenRect().min, {200, 200}); }},
      {"the canvas's scaling",
       [](Scene& s) {
         s.canvas->scaling = CanvasScaling::ConstantPixelSize;
         s.canvas->scaleFactor = 3.0f;
       },
       [](Scene& s) { return Near(s.widget->screenRect().size(), {600, 300}); }},
      {"the safe area", [](Scene& s) { s.widget->safeArea = true; },
       [](Scene& s) { return Near(s.widget->screenRect().min, {150, 100}); }, [&](Scene&) { screen.safeLeft = 50; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen = Screen{};
    Canvas& under = MakeCanvas("under");
    under.sortOrder = -1;
    Place(under.gameObject(), "cover", {0, 0}, {0, 0}, {1080, 1920}).gameObject().AddComponent<Panel>();
    Canvas& canvas = MakeCanvas();
    GameObject& group = world.CreateObject("group", &canvas.gameObject());
    int clicks = 0;
    Button& button = MakeButton(group, "button", {100, 100}, {200, 100}, &clicks);
    Widget& holder = Place(canvas.gameObject(), "holder", {0, 0}, {600, 1000}, {0, 0});
    holder.pivot = {0, 0};
    Scene scene{&canvas, &under, &group, &button, button.gameObject().GetComponent<Widget>(), &holder};
    c.setup(scene);
    Frames(2);
    ASSERT_TRUE(Near(scene.widget->screenRect().min, {100, 100}));
    ASSERT_EQ(top(), "button");

    c.change(scene);
    const long long before = Passes();
    Frames(1);
    EXPECT_GT(Passes(), before) << "the change was laid out";
    EXPECT_TRUE(c.shows(scene)) << "and shows";
    const long long settled = Passes();
    Frames(3);
    EXPECT_EQ(Passes(), settled) << "nothing changed since: nothing laid out";

    world.Destroy(&canvas.gameObject());
    world.Destroy(&under.gameObject());
    if (GameObject* over = world.Find("over")) world.Destroy(over);
    Frames(1);
  }
}

// Drawing every frame (text, images, a slider, a focus ring) lays nothing out while nothing
// moves; a text, its size and the player's text size still show at the next frame, and a
// tween of a position shows every frame.
TEST_F(UiRelayout, DrawnFramesShowTextAndTweensWithoutLayingOutWhatStands) {
  ui.SetDrawing(true);
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& box = Place(canvas, "caption", {0.5f, 0.5f}, {0, 0}, {600, 400});
  Label& label = box.gameObject().AddComponent<Label>();
  label.text = "Run";
  label.fontSize = 60;
  Place(canvas, "icon", {0, 0}, {10, 10}, {50, 50}).gameObject().AddComponent<Image>().fillMethod = FillMethod::Radial;
  Slider& bar = Place(canvas, "bar", {0, 1}, {20, -20}, {300, 30}).gameObject().AddComponent<Slider>();
  bar.interactable = true;
  bar.SetValue(0.5f);
  int clicks = 0;
  MakeButton(canvas, "go", {600, 100}, {200, 100}, &clicks);
  Frames(2);
  input.PushKey("Down");  // the focus ring shows, and is drawn from now on
  Frames(2);
  ASSERT_NE(ui.focused(), nullptr);

  const long long steady = Passes();
  Frames(30);
  EXPECT_EQ(Passes(), steady) << "thirty drawn frames with nothing changed";
  EXPECT_FALSE(ui.drawList().vertices.empty());

  const int lines = label.lineCount();
  label.text = "Run faster than the guard, along the three tracks of the long road";
  Frames(1);
  EXPECT_GT(label.lineCount(), lines) << "a new text is drawn at the next frame";
  const float size = label.drawnSize();
  label.fontSize = 30;
  Frames(1);
  EXPECT_LT(label.drawnSize(), size) << "a smaller size";
  screen.textScale = 1.5f;
  Frames(1);
  EXPECT_GT(label.drawnSize(), 30.0f) << "the player's text size";

  // A tween moves the caption every frame, and every frame shows where it is.
  for (int i = 1; i <= 5; ++i) {
    box.SetAnimatedProperty(AnimatedProperty::PositionX, 10.0f * static_cast<float>(i));
    const long long passes = Passes();
    Frames(1);
    EXPECT_EQ(Passes(), passes + 1);
    EXPECT_NEAR(box.screenRect().centre().x, 540.0f + 10.0f * static_cast<float>(i), 0.01f);
  }
}

}  // namespace
}  // namespace lr::test
