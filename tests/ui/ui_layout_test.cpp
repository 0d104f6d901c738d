// Layout: anchors and canvas scaling across phone shapes and desktop windows, safe areas,
// the transform as the widget's place, turned and scaled widgets, animated properties.

#include <cmath>

#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

using UiLayout = UiTest;

// The two axes are checked apart, so a failure names the one that is off. The margin is a
// hundredth of a pixel, because the rects come out of float scaling and seldom match exactly.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// ScaleFor is asked directly, on a bare canvas and screen with no world or frame. The expected
// ratios divide by 1080 and 1920, so the test also relies on that being the canvas's default
// reference size.
TEST(CanvasScale, FollowsTheChosenRule) {
  struct Case {
    CanvasScaling scaling;
    // Counts only for MatchWidthOrHeight, from 0 (width) to 1 (height). At 0.5 a 2160 x 960 screen
    // has ratios 2 and 0.5, and the expected 1.0 is their geometric mean; a plain average would
    // give 1.25.
    float match;
    int width, height;
    float scale;
  };
  const Case cases[] = {
      {CanvasScaling::ConstantPixelSize, 0, 720, 1280, 2.0f},  // scaleFactor 2
      {CanvasScaling::ScaleWithWidth, 0, 720, 1280, 720.0f / 1080.0f},
      {CanvasScaling::ScaleWithWidth, 0, 1080, 2520, 1.0f},
      {CanvasScaling::ScaleWithHeight, 0, 1080, 2520, 2520.0f / 1920.0f},
      {CanvasScaling::MatchWidthOrHeight, 0.5f, 2160, 960, 1.0f},  // twice as wide, half as tall
      {CanvasScaling::MatchWidthOrHeight, 1.0f, 2160, 960, 0.5f},
      {CanvasScaling::Expand, 0, 1080, 2520, 1.0f},                // a taller phone: width decides
      {CanvasScaling::Expand, 0, 1280, 720, 720.0f / 1920.0f},     // a desktop window: height decides
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.scaling = c.scaling;
    canvas.match = c.match;
    // Set for every row, though only ConstantPixelSize expects it: a factor leaking into another
    // rule would double that row's result.
    canvas.scaleFactor = 2.0f;
    Screen screen;
    screen.width = c.width;
    screen.height = c.height;
    EXPECT_NEAR(canvas.ScaleFor(screen), c.scale, 1e-5f) << static_cast<int>(c.scaling) << " " << c.width << "x" << c.height;
  }
}

// One canvas and one set of widgets go through all the sizes in turn, so each case also checks
// that nothing of the previous screen or its safe area is left behind.
TEST_F(UiLayout, AnchorsKeepWidgetsPinnedFrom9By16To9By21AndOnDesktop) {
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& pause = Place(canvas, "pause", {1, 1}, {-40, -40}, {120, 120});        // top right corner
  Widget& bar = Place(canvas, "panelcoin", {0.5f, 0}, {0, 20}, {0, 100});        // along the bottom
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};
  // With the anchors stretched along the bottom edge, sizeDelta.x is added to the canvas's width.
  // 1080 units give a bar of 1040, and the pivot in the middle splits the missing 40 evenly.
  bar.sizeDelta = {-40, 100};  // 20 units from each side
  Widget& middle = Place(canvas, "panelmain", {0.5f, 0.5f}, {0, 0}, {800, 600});
  Widget& notch = Place(canvas, "coins", {0, 1}, {30, -30}, {200, 80});          // top left, clear of the notch
  // Only this widget asks for the safe area. The others are expected at the same distance from the
  // screen's real edges even when the insets are set.
  notch.safeArea = true;

  struct Case {
    int width, height;
    // In pixels, not canvas units: the expected corner below takes them off unscaled.
    float safeTop, safeLeft;
  };
  for (const Case c : {Case{1080, 1920, 0, 0}, Case{1080, 2520, 0, 0}, Case{720, 1280, 0, 0}, Case{1440, 3360, 0, 0},
                       Case{1080, 2520, 110, 24}, Case{1280, 720, 0, 0}, Case{1920, 1080, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    screen.width = c.width;
    screen.height = c.height;
    screen.safeTop = c.safeTop;
    screen.safeLeft = c.safeLeft;
    // A frame has to run before the rects are read, since it lays the widgets out for the new
    // screen.
    Frames(1);
    // The smaller ratio decides, as in the Expand rule. At 1440 x 3360 that is min(1.333, 1.75) =
    // 1.333; at 1280 x 720 it is 0.375, so the 120 unit pause button is 45 pixels wide.
    const float s = std::min(c.width / 1080.0f, c.height / 1920.0f);
    const Vec2 corner{float(c.width), float(c.height)};
    ExpectNear(pause.screenRect().max, corner - Vec2(40 * s), "pause corner");
    ExpectNear(pause.screenRect().size(), Vec2(120 * s), "pause size");
    // The pivot is the top right corner here, so the transform's position equals the rect's max
    // and not its centre.
    ExpectNear(Vec2(pause.transform().position()), corner - Vec2(40 * s), "transform holds the pivot in pixels");
    ExpectNear(bar.screenRect().min, {20 * s, 20 * s}, "bar left");
    EXPECT_NEAR(bar.screenRect().max.x, c.width - 20 * s, 0.01f);
    ExpectNear(middle.screenRect().centre(), corner * 0.5f, "centred");
    // y grows upwards, so the top left corner is min raised by the height. At 1080 x 2520 with
    // insets 110 and 24 the scale is 1 and the corner is expected at (54, 2380).
    ExpectNear(notch.screenRect().min + Vec2(0, notch.screenRect().size().y),
               {c.safeLeft + 30 * s, c.height - c.safeTop - 30 * s}, "inside the safe area");
  }
}

TEST_F(UiLayout, MovingTheTransformInCodeMovesTheAnchoredPosition) {
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& w = Place(canvas, "icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Puts the transform at its laid-out place first; the move below is relative to that position.
  Frames(1);
  // The screen is at its default size, where one unit is one pixel, so the same (50, -20) must
  // come back as the anchored position. The centre goes from (540, 960) to (590, 940).
  w.transform().SetPosition(w.transform().position() + Vec3(50, -20, 0));
  Frames(1);
  ExpectNear(w.anchoredPosition, {50, -20}, "anchored position");
  ExpectNear(w.screenRect().centre(), {590, 940}, "rect follows");
  // Now the other way round: a changed anchored position must win over the place the transform was
  // left at by the move.
  w.anchoredPosition = {0, 0};
  Frames(1);
  ExpectNear(Vec2(w.transform().position()), {540, 960}, "and back through the anchors");
}

TEST_F(UiLayout, TurnedAndScaledButtonsAreHitWhereTheyAreDrawn) {
  GameObject& canvas = MakeCanvas().gameObject();
  int clicks = 0;
  Button& b = MakeButton(canvas, "tabtothebox", {0, 0}, {400, 100}, &clicks);
  Widget& w = *b.gameObject().GetComponent<Widget>();
  w.Place({0.5f, 0.5f}, {0, 0}, {400, 100});  // 340..740 x 910..1010 at the centre

  struct Case {
    const char* what;
    Vec3 scale;
    // About the z axis, around the pivot in the middle. At 90 degrees the 400 x 100 button covers
    // 490..590 x 760..1160, so (540, 1140) hits and (700, 960), which hit before, misses.
    float degrees;
    Vec2 tap;
    bool clicks;
  };
  for (const Case c : {Case{"plain inside", {1, 1, 1}, 0, {700, 960}, true},
                       Case{"plain above", {1, 1, 1}, 0, {540, 1100}, false},
                       Case{"doubled reaches further", {2, 2, 1}, 0, {540, 1040}, true},
                       Case{"turned upright: above", {1, 1, 1}, 90, {540, 1140}, true},
                       Case{"turned upright: side", {1, 1, 1}, 90, {700, 960}, false}}) {
    SCOPED_TRACE(c.what);
    // Scale and angle are both written in every case, so none inherits the previous one's.
    // Doubled, the button reaches up to 1060, which takes in the tap at 1040.
    b.transform().SetLocalScale(c.scale);
    b.transform().SetLocalEulerAngles({0, 0, c.degrees});
    clicks = 0;
    Tap(c.tap);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
  }
}

// No frame runs in this test: a value has to be in its component as soon as SetAnimatedProperty
// returns.
TEST_F(UiLayout, AnimatedPropertiesReachTheirComponent) {
  GameObject& o = MakeCanvas().gameObject();
  GameObject& icon = world.CreateObject("icon", &o);
  Widget& w = icon.AddComponent<Widget>();
  Image& image = icon.AddComponent<Image>();
  GameObject& text = world.CreateObject("text", &o);
  Label& label = text.AddComponent<Label>();
  Slider& slider = world.CreateObject("bar", &o).AddComponent<Slider>();
  // A maximum other than 1 tells a share from a plain value: a fill of 0.5 must store 150, which
  // the read below divides by 300 again.
  slider.SetMaxValue(300);
  Panel& panel = world.CreateObject("panel", &o).AddComponent<Panel>();

  struct Case {
    const char* what;
    Animated* target;
    AnimatedProperty property;
    float value;
    bool taken;
    // Reads the value back from where the component keeps it. Rows for a property the target
    // refuses just return the expected number, so for them only the returned bool is tested.
    std::function<float()> read;
  };
  const Case cases[] = {
      {"widget x", &w, AnimatedProperty::PositionX, 12, true, [&] { return w.anchoredPosition.x; }},
      {"widget y", &w, AnimatedProperty::PositionY, -7, true, [&] { return w.anchoredPosition.y; }},
      {"widget turn", &w, AnimatedProperty::Rotation, 30, true, [&] { return icon.transform().localEulerAngles().z; }},
      {"widget scale x", &w, AnimatedProperty::ScaleX, 1.5f, true, [&] { return icon.transform().localScale().x; }},
      {"widget scale y", &w, AnimatedProperty::ScaleY, 0.5f, true, [&] { return icon.transform().localScale().y; }},
      {"widget has no alpha", &w, AnimatedProperty::Alpha, 0.5f, false, [] { return 0.5f; }},
      {"image alpha", &image, AnimatedProperty::Alpha, 0.25f, true, [&] { return image.colour.w; }},
      {"image fill", &image, AnimatedProperty::Fill, 0.4f, true, [&] { return image.fillAmount; }},
      {"image has no position", &image, AnimatedProperty::PositionX, 3, false, [] { return 3.0f; }},
      {"label alpha", &label, AnimatedProperty::Alpha, 0.75f, true, [&] { return label.colour.w; }},
      {"label has no fill", &label, AnimatedProperty::Fill, 0.5f, false, [] { return 0.5f; }},
      {"slider fill is a share of the maximum", &slider, AnimatedProperty::Fill, 0.5f, true,
       [&] { return slider.value() / 300.0f; }},
      {"panel alpha", &panel, AnimatedProperty::Alpha, 0.1f, true, [&] { return panel.colour.w; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.target->SetAnimatedProperty(c.property, c.value), c.taken) << c.what;
    EXPECT_NEAR(c.read(), c.value, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace lr::test
