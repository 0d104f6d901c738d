// Drawing: fill shapes, the draw list of a small canvas, labels in both directions, and
// pictures made in code.

#include <cmath>
#include <string_view>

#include "engine/ui/draw_builder.h"
#include "engine/ui/ui_access.h"
#include "engine/ui/ui_text.h"
#include "tests/ui/ui_fixture.h"

namespace lr::test {
namespace {

// Checks the interface's drawing by its geometry. Triangles made for a fill are measured by area
// and probed with points, and a draw list is read back through the vertex range of each command.
// The canvas tests build a widget tree with the fixture, then either run frames with drawing
// switched on or call BuildDrawList directly, and compare the bounds of the emitted quads with the
// rects the widgets were given. The picture tests sample pixels of finished pictures by their
// alpha. Positions and pixel rows count from the bottom left, so a larger y is higher up.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f; }

// Sums the triangles of a plain list, three vertices each, with no regard to winding. Overlapping
// triangles count twice, so a fill that covered a part twice would show up as too large a share.
float Area(const std::vector<FillVertex>& v) {
  float area = 0.0f;
  // Written as i + 2 < size so that an empty list ends the loop at once; size() - 2 would wrap
  // round to a huge unsigned number.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) area += TriangleArea(v[i].position, v[i + 1].position, v[i + 2].position);
  return area;
}

// A point lies in a triangle when the three triangles it forms with the sides add up to the whole;
// from outside they add up to more. The tolerance is relative to the triangle's area, so probe
// points should keep clear of the edges, where a point just outside would still count.
bool Covers(const std::vector<FillVertex>& v, Vec2 p) {
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const float whole = TriangleArea(v[i].position, v[i + 1].position, v[i + 2].position);
    const float parts = TriangleArea(p, v[i + 1].position, v[i + 2].position) +
                        TriangleArea(v[i].position, p, v[i + 2].position) + TriangleArea(v[i].position, v[i + 1].position, p);
    // A triangle without area is passed over: it covers nothing, and its tolerance would be zero.
    if (whole > 0.0f && std::abs(parts - whole) < 1e-3f * whole) return true;
  }
  return false;
}

TEST(UiFill, ShapesCoverTheirShareOfTheRect) {
  // From the centre (100, 50), an eighth clockwise from the top is the triangle to (100, 100) and
  // (200, 100): 2500 of 20000, exactly 0.125. The sweep's angle is thus measured in the rect
  // stretched to a square, not in true degrees.
  const UiRect rect{{0, 0}, {200, 100}};  // not square: a sweep's eighth still ends at a corner
  struct Case {
    const char* what;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    // Unchecked for the sweep of 0.3, which ends between corners: there the area is not in step
    // with the amount. It comes to about 0.29 of the rect, a quarter plus a thin triangle on the
    // right edge.
    float share;  // of the rect's area; < 0: not checked
    // Probe points on either side of the fill's edge. For 0.3 from the left the edge is at x = 60,
    // between 50 and 70. For the sweep of 0.3 it crosses x = 190 at about y = 35, between 40 and
    // 27.5; a sweep by true angle would cross near 21 and wrongly take in the second point.
    Vec2 inside, outside;
  };
  const Case cases[] = {
      {"whole", FillMethod::None, FillOrigin::Left, true, 0.3f, 1.0f, {199, 1}, {201, 50}},
      {"strip from left", FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f, {50, 50}, {70, 50}},
      {"strip from right", FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, 0.3f, {190, 50}, {130, 50}},
      {"strip from bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {100, 40}, {100, 60}},
      {"sweep to the corner", FillMethod::Radial, FillOrigin::Top, true, 0.125f, 0.125f, {120, 95}, {80, 95}},
      {"sweep a quarter", FillMethod::Radial, FillOrigin::Top, true, 0.25f, 0.25f, {190, 60}, {190, 40}},
      {"sweep a half", FillMethod::Radial, FillOrigin::Top, true, 0.5f, 0.5f, {150, 20}, {50, 20}},
      {"sweep anticlockwise", FillMethod::Radial, FillOrigin::Top, false, 0.25f, 0.25f, {10, 60}, {190, 60}},
      {"sweep from the bottom", FillMethod::Radial, FillOrigin::Bottom, true, 0.25f, 0.25f, {10, 40}, {190, 40}},
      {"sweep between corners", FillMethod::Radial, FillOrigin::Top, true, 0.3f, -1.0f, {190, 40}, {190, 27.5f}},
      {"sweep full", FillMethod::Radial, FillOrigin::Top, true, 1.0f, 1.0f, {99, 99}, {201, 50}},
      {"sweep over full is full", FillMethod::Radial, FillOrigin::Left, true, 7.0f, 1.0f, {1, 1}, {-1, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FillVertex> v = FillTriangles(rect, c.method, c.origin, c.clockwise, c.amount);
    // Area and Covers skip an incomplete triangle at the end, so a stray vertex has to be caught
    // here.
    ASSERT_EQ(v.size() % 3, 0u);
    if (c.share >= 0.0f) {
      EXPECT_NEAR(Area(v) / (200.0f * 100.0f), c.share, 1e-4f);
    }
    EXPECT_TRUE(Covers(v, c.inside));
    EXPECT_FALSE(Covers(v, c.outside));
    for (const FillVertex& f : v) {  // the picture maps onto the rect, whatever part is shown
      // The rect starts at the origin, so dividing a position by the size gives its place in the
      // whole picture. A strip of 0.3 from the left therefore ends at u = 0.3, and the picture is
      // cut off, not squeezed.
      EXPECT_NEAR(f.uv.x, f.position.x / 200.0f, 1e-5f);
      EXPECT_NEAR(f.uv.y, f.position.y / 100.0f, 1e-5f);
    }
  }
  for (const FillMethod m : {FillMethod::Horizontal, FillMethod::Radial})
    EXPECT_TRUE(FillTriangles(rect, m, FillOrigin::Top, true, 0.0f).empty());
}

using UiDraw = UiTest;

// Copies the positions of one command. All commands share the list's vertex array, and each one
// owns the run of vertexCount entries from firstVertex.
std::vector<Vec2> VerticesOf(const UiDrawList& list, const UiDrawCommand& c) {
  std::vector<Vec2> out;
  for (std::uint32_t i = 0; i < c.vertexCount; ++i) out.push_back(list.vertices[c.firstVertex + i].position);
  return out;
}

// Starts from the first point, not from zero, so that the origin does not leak into the bounds. At
// least one point is needed: at(0) throws on an empty vector.
UiRect BoundsOf(const std::vector<Vec2>& points) {
  UiRect r{points.at(0), points.at(0)};
  for (const Vec2 p : points) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

TEST_F(UiDraw, SmallCanvasGivesTheExpectedCommands) {
  const Picture round = MakeRoundedRectPicture(64, 32, 8, Vec4(1));
  GameObject& canvas = MakeCanvas().gameObject();
  Panel& back = world.CreateObject("panelmain", &canvas).AddComponent<Panel>();
  // This picture is also given to the button further down. The flat bar and the text are drawn
  // between the two, so the panel and the button cannot share a command.
  back.picture = round;
  Place(canvas, "bar", {0, 0}, {100, 100}, {300, 50}).gameObject().AddComponent<Image>().colour = {1, 0, 0, 1};
  Widget& title = Place(canvas, "title", {0.5f, 0.5f}, {0, 0}, {600, 100});
  title.gameObject().AddComponent<Label>().text = "Lane Rush";
  int clicks = 0;
  Button& grey = MakeButton(canvas, "play", {400, 400}, {200, 100}, &clicks);
  grey.gameObject().GetComponent<Image>()->picture = round;
  grey.interactable = false;
  Widget& hidden = Place(canvas, "notinapkey", {0, 0}, {0, 0}, {50, 50});
  hidden.gameObject().AddComponent<Image>();
  // An inactive object adds no command, which is why five placed children give four commands
  // below.
  hidden.gameObject().SetActive(false);
  Frames(2);
  EXPECT_TRUE(ui.drawList().commands.empty()) << "no drawing until it is switched on";

  ui.SetDrawing(true);
  Frames(1);
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.commands.size(), 4u);
  const UiPicture* text = ui.textPicture();
  // In order of creation: the panel, the bar, the title, the button. The null stands for flat
  // colour without a picture.
  const UiPicture* expected[] = {round.pixels(), nullptr, text, round.pixels()};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(list.commands[i].picture, expected[i]) << i;
    // A clip rect whose max is below its min means that the command is not clipped.
    EXPECT_LT(list.commands[i].clipMax.x, list.commands[i].clipMin.x) << "nothing here clips";
  }
  EXPECT_EQ(list.commands[0].vertexCount, 6u);
  const UiRect screenRect = BoundsOf(VerticesOf(list, list.commands[0]));
  // The panel was never placed, yet it fills the whole screen.
  EXPECT_EQ(screenRect.max, Vec2(1080, 1920));
  const UiRect bar = BoundsOf(VerticesOf(list, list.commands[1]));
  // Anchor and pivot are both the bottom-left corner, so the position is the rect's min and the
  // max follows by adding the size of 300 by 50.
  EXPECT_EQ(bar.min, Vec2(100, 100));
  EXPECT_EQ(bar.max, Vec2(400, 150));
  EXPECT_EQ(list.commands[2].vertexCount, 6u * 8u) << "a quad a visible glyph (the space has none)";
  EXPECT_TRUE(text->alphaOnly);
  EXPECT_GT(text->version, 1u) << "glyphs reached the picture";
  // The tint travels in the vertices, not in the command, so widgets of different colours can
  // still be drawn together.
  EXPECT_EQ(list.vertices[list.commands[3].firstVertex].colour, grey.disabledTint) << "the disabled look";

  // Two images of one picture in a row share a command.
  Place(canvas, "coin1", {0, 0}, {700, 100}, {50, 50}).gameObject().AddComponent<Image>().picture = round;
  // The coins come straight after the button, which uses the same picture, so all three quads fall
  // into the last command: 3 times 6 is 18 vertices.
  Place(canvas, "coin2", {0, 0}, {800, 100}, {50, 50}).gameObject().AddComponent<Image>().picture = round;
  Frames(1);
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[3].vertexCount, 18u);
}

TEST_F(UiDraw, SliderDrawsItsValueAsABar) {
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& w = Place(canvas, "timeriteamhut", {0, 0}, {100, 100}, {400, 40});
  Slider& slider = w.gameObject().AddComponent<Slider>();
  slider.SetMaxValue(160);
  // 40 of 160 is a quarter: 100 of the 400 across, or 10 of the 40 upwards. The expected bars
  // below are that quarter, laid against the side where the direction starts.
  slider.SetValue(40);
  slider.SetEnabled(false);  // a disabled bar still shows
  ui.SetDrawing(true);
  struct Case {
    SliderDirection direction;
    UiRect bar;
  };
  for (const Case c : {Case{SliderDirection::LeftToRight, {{100, 100}, {200, 140}}},
                       Case{SliderDirection::RightToLeft, {{400, 100}, {500, 140}}},
                       Case{SliderDirection::BottomToTop, {{100, 100}, {500, 110}}},
                       Case{SliderDirection::TopToBottom, {{100, 130}, {500, 140}}}}) {
    slider.direction = c.direction;
    Frames(1);
    const UiDrawList& list = ui.drawList();
    ASSERT_EQ(list.commands.size(), 1u) << "background and fill are flat colour: one command";
    ASSERT_EQ(list.commands[0].vertexCount, 12u);
    // A command made by hand to pick out the second quad. Vertices 0 to 5 are the background and 6
    // to 11 the fill, which the merged command does not tell apart.
    const UiDrawCommand fill{nullptr, 6, 6};
    const UiRect drawn = BoundsOf(VerticesOf(list, fill));
    EXPECT_EQ(drawn.min, c.bar.min) << static_cast<int>(c.direction);
    EXPECT_EQ(drawn.max, c.bar.max) << static_cast<int>(c.direction);
  }
  slider.SetValue(0);
  Frames(1);
  EXPECT_EQ(ui.drawList().commands[0].vertexCount, 6u) << "an empty bar draws its background only";
}

struct LabelBox {
  UiRect drawn;  // bounds of the glyph quads on screen
  // Borrowed from the label, and null when no text was drawn. It does not keep the layout alive,
  // so read it before the label is laid out again.
  const LabelLayout* layout;
};

// Builds a fresh draw list, which works without SetDrawing, and bounds the first command that uses
// the text picture. Those bounds take in every glyph of the command, so the label asked about
// should be the one visible label.
LabelBox DrawnLabel(UiSystem& ui, const Label& label) {
  const UiDrawList& list = ui.BuildDrawList();
  for (const UiDrawCommand& c : list.commands)
    if (c.picture == ui.textPicture()) return {BoundsOf(VerticesOf(list, c)), UiAccess::layout(const_cast<Label&>(label)).get()};
  ADD_FAILURE() << "no text drawn";
  return {};
}

TEST_F(UiDraw, ArabicLabelReadsRightToLeftFromTheRightEdge) {
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& w = Place(canvas, "showsown", {0, 0}, {100, 500}, {800, 120});
  Label& label = w.gameObject().AddComponent<Label>();
  ArabicShaper& shaper = w.gameObject().AddComponent<ArabicShaper>();
  label.text = "Sound On";
  Frames(1);
  LabelBox english = DrawnLabel(ui, label);
  // The rect runs from x = 100 to 900. The slack of 6 leaves room for the gap between a glyph's
  // quad and the edge of the line.
  EXPECT_NEAR(english.drawn.min.x, 100, 6) << "natural alignment is left for English";
  EXPECT_LT(english.drawn.max.x, 600);

  shaper.text = "الصوت يعمل";  // picked up by the shaper at the next frame
  EXPECT_EQ(label.text, "Sound On");
  Frames(1);
  EXPECT_EQ(label.text, shaper.text);
  EXPECT_EQ(label.direction, LabelDirection::RightToLeft);
  const LabelBox arabic = DrawnLabel(ui, label);
  EXPECT_NEAR(arabic.drawn.max.x, 900, 6) << "natural alignment is right for Arabic";
  EXPECT_GT(arabic.drawn.min.x, 400);
  ASSERT_NE(arabic.layout, nullptr);
  // Screen bounds show only that the text sits on the right. The order of the letters has to be
  // read from the shaped glyphs.
  const ShapedText& s = arabic.layout->shaped;
  ASSERT_TRUE(s.lines.at(0).rtl);
  // The first letter is the rightmost glyph, the last letter the leftmost.
  const auto byCluster = [&](uint32_t cluster) {
    for (const PositionedGlyph& g : s.glyphs)
      if (g.cluster == cluster) return g.x;
    // Stands for a cluster that has no glyph.
    return -1.0f;
  };
  // Clusters are byte offsets into the UTF-8 text. An Arabic letter takes two bytes, so the last
  // one begins at size() - 2.
  EXPECT_GT(byCluster(0), byCluster(static_cast<uint32_t>(shaper.text.size() - 2)));

  // Back to English on demand, at once.
  shaper.text = "Sound On";
  // No frame runs between here and the checks, so Refresh itself must carry the text over and put
  // the direction back to Auto.
  shaper.Refresh();
  EXPECT_EQ(label.text, "Sound On");
  EXPECT_EQ(label.direction, LabelDirection::Auto);
  english = DrawnLabel(ui, label);
  EXPECT_NEAR(english.drawn.min.x, 100, 6);
}

TEST_F(UiDraw, LabelsWrapInTheirRectAndKeepMaxLines) {
  GameObject& canvas = MakeCanvas().gameObject();
  Widget& w = Place(canvas, "howtoplay", {0, 0}, {100, 100}, {300, 600});
  Label& label = w.gameObject().AddComponent<Label>();
  label.text = "Swipe left or right to change lane, up to jump and down to roll";
  // No frame runs in this test: building the draw list is enough to bring lineCount() up to date,
  // so it is repeated after every change to the label.
  ui.BuildDrawList();
  EXPECT_GE(label.lineCount(), 4);
  const UiRect all = DrawnLabel(ui, label).drawn;
  // The rect spans x = 100 to 400; one unit of slack on each side allows for quads slightly larger
  // than their glyphs.
  EXPECT_GE(all.min.x, 99);
  EXPECT_LE(all.max.x, 401);
  label.maxLines = 2;
  ui.BuildDrawList();
  EXPECT_EQ(label.lineCount(), 2);
  label.wrap = false;
  ui.BuildDrawList();
  EXPECT_EQ(label.lineCount(), 1);
  EXPECT_GT(DrawnLabel(ui, label).drawn.size().x, 300) << "unwrapped text runs past the rect";
}

// The player's text size: a label with room grows by the whole scale; one in a tight rect
// grows as far as the rect holds its text, never below its own size; the glyphs drawn grow
// with the size they are drawn at.
TEST_F(UiDraw, TheTextScaleGrowsLabelsAsFarAsTheirRectsHoldThem) {
  GameObject& canvas = MakeCanvas().gameObject();
  struct Case {
    const char* what;
    Vec2 size;
    bool wrap;
    // 1.45 as the highest, below the full 1.5, proves that the rect held the label back: at most
    // 69.6 instead of 72 for a size of 48. Equal bounds ask for an exact size.
    float lowest, highest;  // drawn size at scale 1.5, times the label's own
  };
  const Case cases[] = {
      {"plenty of room", {900, 400}, true, 1.5f, 1.5f},
      {"a tight width, one line", {520, 200}, false, 1.0f, 1.45f},
      {"a tight height, wrapping", {600, 90}, true, 1.0f, 1.45f},
      {"too small even at its own size", {60, 20}, true, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Widget& w = Place(canvas, c.what, {0, 0}, {100, 500}, c.size);
    Label& label = w.gameObject().AddComponent<Label>();
    label.text = "Sound On, effects";
    label.fontSize = 48.0f;
    label.wrap = c.wrap;
    screen.textScale = 1.0f;
    // Measured at scale 1 first, so that the growth of the quads can be compared with the growth
    // of drawnSize().
    const float plainWidth = DrawnLabel(ui, label).drawn.size().x;
    EXPECT_FLOAT_EQ(label.drawnSize(), 48.0f);

    screen.textScale = 1.5f;
    const float grownWidth = DrawnLabel(ui, label).drawn.size().x;
    EXPECT_GE(label.drawnSize(), 48.0f * c.lowest - 1e-3f);
    EXPECT_LE(label.drawnSize(), 48.0f * c.highest + 1e-3f);
    // Left out for the 60 by 20 rect: its text does not fit even at 48, and the label keeps that
    // size rather than shrink.
    if (c.highest > 1.0f) {
      EXPECT_GT(label.drawnSize(), 48.0f) << "it grows as far as it may";
      EXPECT_LE(label.textExtent().x, c.size.x + 0.5f);
      EXPECT_LE(label.textExtent().y, c.size.y + 0.5f);
      // The ratio is loose because glyph quads do not scale exactly with the font size.
      EXPECT_NEAR(grownWidth / plainWidth, label.drawnSize() / 48.0f, 0.08f) << "the glyphs drawn grow with it";
    }
    // Takes this label out of the next case's draw list, where its glyphs would widen the bounds
    // that DrawnLabel returns.
    w.gameObject().SetActive(false);
  }
  screen.textScale = 1.0f;
}

TEST(UiPictures, ShapesLandWherePainted) {
  const auto alpha = [](const Picture& p, float fx, float fy) {
    const UiPicture& px = *p.pixels();
    // The min keeps a fraction of 1 on the last pixel instead of one past it.
    const int x = std::min(px.width - 1, static_cast<int>(fx * px.width));
    const int y = std::min(px.height - 1, static_cast<int>(fy * px.height));
    // Four bytes a pixel with alpha last, hence the + 3.
    return px.Pixels()[(static_cast<std::size_t>(y) * px.width + x) * 4 + 3] / 255.0f;
  };
  struct Case {
    const char* what;
    Picture picture;
    // Each pair is chosen to tell the shape from a near miss. The ring is solid at its rim and
    // clear in the middle, and at x = 0.8 the play icon is solid only near mid-height, as a tip
    // pointing right must be.
    Vec2 solid, clear;  // fractions of the picture, from the bottom left
  };
  const Case cases[] = {
      {"rounded rect", MakeRoundedRectPicture(100, 50, 20, Vec4(1)), {0.5f, 0.02f}, {0.0f, 0.0f}},
      {"circle", MakeCirclePicture(64, Vec4(1)), {0.5f, 0.5f}, {0.05f, 0.05f}},
      {"ring", MakeRingPicture(64, 8, Vec4(1)), {0.5f, 0.97f}, {0.5f, 0.5f}},
      {"play points right", MakePlayIconPicture(64, Vec4(1)), {0.8f, 0.5f}, {0.8f, 0.85f}},
      {"pause has a gap", MakePauseIconPicture(64, Vec4(1)), {0.3f, 0.5f}, {0.5f, 0.5f}},
      {"coin", MakeCoinPicture(64), {0.3f, 0.5f}, {0.03f, 0.03f}},
      {"key", MakeKeyIconPicture(64, Vec4(1)), {0.7f, 0.5f}, {0.28f, 0.5f}},
      {"star points up", MakeStarPicture(64, Vec4(1)), {0.5f, 0.8f}, {0.1f, 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.picture.empty());
    EXPECT_EQ(c.picture.pixels()->Pixels().size(), std::size_t(c.picture.width() * c.picture.height() * 4));
    EXPECT_GT(alpha(c.picture, c.solid.x, c.solid.y), 0.9f);
    EXPECT_LT(alpha(c.picture, c.clear.x, c.clear.y), 0.1f);
  }

  // Shapes blend over each other; edges are soft.
  PictureBuilder b(10, 10);
  // The blue rect ends at y = 5.5, half way through row 5. Rows 0 to 4 take its full alpha of 0.5,
  // row 5 takes 0.5 times 0.5 = 0.25, and the rows above stay pure red.
  b.FillRect({0, 0}, {10, 10}, {1, 0, 0, 1}).FillRect({0, 0}, {10, 5.5f}, {0, 0, 1, 0.5f});
  EXPECT_NEAR(b.PixelAt(2, 2).x, 0.5f, 0.01f);
  EXPECT_NEAR(b.PixelAt(2, 2).z, 0.5f, 0.01f);
  EXPECT_EQ(b.PixelAt(2, 8), Vec4(1, 0, 0, 1));
  EXPECT_NEAR(b.PixelAt(2, 5).z, 0.25f, 0.01f) << "half covered";
}

TEST_F(UiDraw, TextPictureRunsBottomToTop) {
  const Picture t = MakeTextPicture(Text(), "T", 64, Vec4(1));
  ASSERT_FALSE(t.empty());
  const UiPicture& p = *t.pixels();
  // Total alpha of one row, a measure of how much ink it holds.
  const auto rowCoverage = [&](int y) {
    int sum = 0;
    for (int x = 0; x < p.width; ++x) sum += p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3];
    return sum;
  };
  int top = 0, bottom = 0;
  // With an odd height the middle row counts as top: of 5 rows, 2 to 4 are top, 0 and 1 bottom.
  for (int y = 0; y < p.height; ++y) (y >= p.height / 2 ? top : bottom) += rowCoverage(y);
  EXPECT_GT(top, bottom) << "the bar of the T is at the top";
  EXPECT_TRUE(MakeTextPicture(Text(), "", 64, Vec4(1)).empty());
}

}  // namespace
}  // namespace lr::test
