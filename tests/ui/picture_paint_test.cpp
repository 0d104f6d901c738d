// Painting pictures in code: the painter fills the runs away from a shape's outline whole, and
// must give every byte the plain per-pixel painting gives; pictures painted on first use wait
// for their first reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/render/ui_draw.h"
#include "platform/ui_picture.h"

namespace lr::test {
namespace {

// ---- The plain painting: each pixel of the box from its own coverage --------------------------

enum class Kind { Rect, Circle, Ring, Polygon };
// One drawing step in a form both painters can replay, so that the same list drives the plain
// painting and the builder. Fields a kind doesn't use keep their zero values.
struct Op {
  Kind kind;
  Vec2 a{0.0f}, b{0.0f};  // a rect's corners; a circle's or ring's centre (a)
  float r1 = 0.0f, r2 = 0.0f;  // a rect's corner radius; a circle's radius; a ring's outer and inner radii
  std::vector<Vec2> points;
  Vec4 colour{1.0f};
};
// These helpers fill `Op` by position, so their values must follow the order of its fields.
Op Rect(Vec2 min, Vec2 max, float radius, Vec4 colour) { return {Kind::Rect, min, max, radius, 0.0f, {}, colour}; }
Op Circle(Vec2 centre, float radius, Vec4 colour) { return {Kind::Circle, centre, {}, radius, 0.0f, {}, colour}; }
Op Ring(Vec2 centre, float outer, float inner, Vec4 colour) { return {Kind::Ring, centre, {}, outer, inner, {}, colour}; }
Op Polygon(std::vector<Vec2> points, Vec4 colour) { return {Kind::Polygon, {}, {}, 0.0f, 0.0f, std::move(points), colour}; }

// Turns a signed distance from the outline, negative inside, into coverage with a ramp one pixel
// wide: fully covered at -0.5 or deeper, half on the outline, nothing from 0.5 outwards. A
// distance of 0.2 gives 0.3.
float Cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Rounds to the nearest byte instead of cutting off: 0.62 becomes 158.1 and is stored as 158. The
// comparison is exact, so a different rounding here would show up as differences.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Projects the point onto the edge and clamps to its ends, so past an end the distance is to the
// corner. An edge of no length would divide by zero, so it counts as the point `a`.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The reference canvas: rows of RGBA bytes, transparent at first, with colour not multiplied by
// alpha. Results go back to bytes after each shape, so rounding carries into the next shape laid
// over it.
struct Plain {
  int w, h;
  std::vector<std::uint8_t> rgba;
  // The size is computed from the members `w` and `h`, which must therefore stay declared before
  // `rgba`.
  Plain(int width, int height) : w(width), h(height), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  // `coverage` is called with a pixel's centre and returns how much of that pixel the shape
  // covers. The bounds only limit the work: they are widened by a pixel because the soft edge
  // reaches half a pixel past the outline, then clipped to the canvas. A shape wholly outside
  // gives empty loops.
  template <class F>
  void Paint(Vec2 min, Vec2 max, Vec4 colour, F coverage) {
    if (!(colour.w > 0.0f)) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(max.y)) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float a = Clamp01(colour.w) * coverage(Vec2(x + 0.5f, y + 0.5f));
        // Skipping uncovered pixels also keeps `outA` above zero for the division below.
        if (a <= 0.0f) continue;
        std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        // Source-over blending. The old colour is weighted by its own alpha and by what the new
        // shape lets through, and the sum is divided by the resulting alpha. On a transparent
        // pixel the new colour is thus stored at full strength, with only the alpha reduced.
        const float da = px[3] / 255.0f;
        const float outA = a + da * (1.0f - a);
        for (int c = 0; c < 3; ++c) px[c] = Byte((Clamp01(colour[c]) * a + px[c] / 255.0f * da * (1.0f - a)) / outA);
        px[3] = Byte(outA);
      }
  }

  void Apply(const Op& op) {
    switch (op.kind) {
      case Kind::Rect: {
        // The corners may come in any order. Sorting them keeps `half` from going negative, which
        // the clamp of the radius relies on.
        const Vec2 lo = glm::min(op.a, op.b), hi = glm::max(op.a, op.b);
        const Vec2 half = (hi - lo) * 0.5f, centre = (lo + hi) * 0.5f;
        // A radius of 40 on the rect from 2,2 to 48,18 is held to 8, half its shorter side.
        const float radius = std::clamp(op.r1, 0.0f, std::min(half.x, half.y));
        Paint(lo, hi, op.colour, [&](Vec2 p) {
          // Distance to a rounded rect: shrink it by the radius, measure to what is left, then
          // take the radius off again. For the 120 by 160 card with radius 14, pixel 0,80 gives q
          // = (13.5, -65.5) and a distance of -0.5, so it is fully covered; corner pixel 0,0 is
          // about 5.1 outside and stays empty.
          const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
          return Cover(glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius);
        });
        break;
      }
      case Kind::Circle:
        // A circle smaller than a pixel still leaves a trace: with radius 0.3 at 5,5 the nearest
        // pixel centres are 0.707 away, which gives a coverage of about 0.09.
        Paint(op.a - Vec2(op.r1), op.a + Vec2(op.r1), op.colour, [&](Vec2 p) { return Cover(glm::length(p - op.a) - op.r1); });
        break;
      case Kind::Ring:
        Paint(op.a - Vec2(op.r1), op.a + Vec2(op.r1), op.colour, [&](Vec2 p) {
          const float r = glm::length(p - op.a);
          // The larger of the distances past the outer edge and into the hole decides. With outer
          // 6 and inner 10 it is at least 2 everywhere, so an inside-out ring paints nothing.
          return Cover(std::max(r - op.r1, op.r2 - r));
        });
        break;
      case Kind::Polygon: {
        const auto& pts = op.points;
        if (pts.size() < 3) return;
        Vec2 lo = pts[0], hi = pts[0];
        for (const Vec2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
        Paint(lo, hi, op.colour, [&](Vec2 p) {
          float nearest = std::numeric_limits<float>::max();
          bool inside = false;
          // `j` trails `i` by one and starts at the last point, so the closing edge is included.
          for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 a = pts[i], b = pts[j];
            nearest = std::min(nearest, SegmentDistance(p, a, b));
            // Counts the edges crossed to the right of the point; an odd count means inside, so
            // doubly enclosed areas of a crossing polygon are holes. The first test also drops
            // level edges, which would otherwise divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
          }
          return Cover(inside ? -nearest : nearest);
        });
        break;
      }
    }
  }
};

// The builder takes the colour before a rect's radius but after a circle's or ring's radii, so the
// arguments are not in the order of `Op`.
void Apply(PictureBuilder& b, const Op& op) {
  switch (op.kind) {
    case Kind::Rect: b.FillRect(op.a, op.b, op.colour, op.r1); break;
    case Kind::Circle: b.FillCircle(op.a, op.r1, op.colour); break;
    case Kind::Ring: b.FillRing(op.a, op.r1, op.r2, op.colour); break;
    case Kind::Polygon: b.FillPolygon(op.points, op.colour); break;
  }
}

// The first pixel where the painter and the plain painting part, or "" when none does.
std::string FirstDifference(int w, int h, const std::vector<Op>& ops) {
  Plain plain(w, h);
  PictureBuilder b(w, h);
  for (const Op& op : ops) {
    plain.Apply(op);
    Apply(b, op);
  }
  const Picture picture = b.Build();
  const std::vector<std::uint8_t>& painted = picture.pixels()->Pixels();
  // Four bytes make a pixel and `w` pixels a row: at width 40, byte 335 is pixel 83, reported as
  // 3,2 channel 3.
  for (std::size_t i = 0; i < painted.size(); ++i)
    if (painted[i] != plain.rgba[i])
      return "pixel " + std::to_string(i / 4 % w) + "," + std::to_string(i / 4 / w) + " channel " +
             std::to_string(i % 4) + ": " + std::to_string(painted[i]) + " instead of " + std::to_string(plain.rgba[i]);
  return "";
}

TEST(PicturePainting, EveryByteAsThePlainPerPixelPaintingGives) {
  const Vec4 gold{1.0f, 0.78f, 0.16f, 1.0f}, shade{0.05f, 0.07f, 0.16f, 0.62f}, faint{1.0f, 0.78f, 0.16f, 0.16f};
  struct Case {
    const char* what;
    int w, h;
    std::vector<Op> ops;
  };
  const Case cases[] = {
      {"a card: a border and its face over it", 120, 160,
       {Rect({0, 0}, {120, 160}, 14, {0.16f, 0.22f, 0.42f, 1}), Rect({8, 8}, {112, 152}, 6, {0.07f, 0.1f, 0.22f, 1})}},
      {"a pill, see-through", 90, 30, {Rect({0, 0}, {90, 30}, 15, shade)}},
      {"a square rect off pixel edges, over another", 40, 40,
       {Rect({0, 0}, {40, 40}, 0, gold), Rect({3.3f, 5.7f}, {31.2f, 20.05f}, 0, shade)}},
      {"corners wider than the rect allows", 50, 20, {Rect({2, 2}, {48, 18}, 40, gold)}},
      {"a rect reaching past the canvas", 30, 30, {Rect({-10, 5}, {45, 50}, 6, gold)}},
      {"a thin and a zero-sized rect", 30, 30, {Rect({4, 10}, {26, 10.4f}, 0, gold), Rect({5, 5}, {5, 5}, 0, gold)}},
      {"circles: large, small and off-centre", 64, 64,
       {Circle({32, 32}, 32, gold), Circle({10.3f, 50.8f}, 2.2f, shade), Circle({60, 3}, 20, faint)}},
      {"a circle of no size", 10, 10, {Circle({5, 5}, 0.3f, gold), Circle({5, 5}, -0.2f, gold)}},
      {"rings: open, shut and inside out", 64, 64,
       {Ring({32, 32}, 30, 22, gold), Ring({20, 20}, 12, 0, shade), Ring({40, 44}, 6, 10, gold)}},
      {"a triangle and a star", 64, 64,
       {Polygon({{14, 8}, {56, 32}, {14, 56}}, gold),
        Polygon({{32, 62}, {39, 40}, {62, 40}, {43, 27}, {50, 4}, {32, 18}, {14, 4}, {21, 27}, {2, 40}, {25, 40}}, shade)}},
      {"a crossing polygon, a flat edge and points on pixel centres", 40, 40,
       {Polygon({{2, 2}, {38, 38}, {38, 2}, {2, 38}}, gold), Polygon({{5.5f, 5.5f}, {30.5f, 5.5f}, {30.5f, 20.5f}}, shade)}},
      {"overlapping see-through fans", 120, 120,
       {Polygon({{60, 60}, {120, 54}, {120, 66}}, faint), Polygon({{60, 60}, {110, 90}, {104, 100}}, faint),
        Circle({60, 60}, 31, faint)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing with an empty string instead of a bool puts the differing pixel into the failure
    // message.
    EXPECT_EQ(FirstDifference(c.w, c.h, c.ops), "");
  }

  // And a few hundred shapes at random, each over what came before.
  std::mt19937 random(7);
  // Draws advance the one shared generator, so adding or reordering a call changes the shapes that
  // follow.
  const auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  for (int round = 0; round < 40; ++round) {
    const int w = 20 + static_cast<int>(real(0, 140)), h = 20 + static_cast<int>(real(0, 140));
    std::vector<Op> ops;
    for (int i = 0; i < 8; ++i) {
      // Braces evaluate their values from left to right, which fixes the order of the draws. About
      // half the colours are opaque.
      const Vec4 colour{real(0, 1), real(0, 1), real(0, 1), real(0, 1) < 0.5f ? 1.0f : real(0.05f, 1.0f)};
      // Points may fall up to 10 pixels off the canvas, and `b` may lie before `a`, so clipping
      // and corner sorting are exercised too.
      const Vec2 a{real(-10, w + 10.0f), real(-10, h + 10.0f)}, b{real(-10, w + 10.0f), real(-10, h + 10.0f)};
      switch (i % 4) {
        case 0: ops.push_back(Rect(a, b, real(0, 40), colour)); break;
        case 1: ops.push_back(Circle(a, real(0, 50), colour)); break;
        case 2: {
          const float outer = real(0, 50);
          // The factor runs from below 0 to above 1, so some rings have no hole and others are
          // inside out.
          ops.push_back(Ring(a, outer, outer * real(-0.2f, 1.1f), colour));
          break;
        }
        default: {
          std::vector<Vec2> points;
          // Three to eight points in no order, so edges often cross. The count is drawn once, when
          // the loop starts.
          for (int k = 3 + static_cast<int>(real(0, 6)); k > 0; --k) points.push_back({real(-10, w + 10.0f), real(-10, h + 10.0f)});
          ops.push_back(Polygon(points, colour));
        }
      }
    }
    SCOPED_TRACE("random round " + std::to_string(round));
    EXPECT_EQ(FirstDifference(w, h, ops), "");
  }
}

// The painter counts its calls through a captured reference, which shows both when the painting
// happens and that it isn't repeated.
TEST(PicturePainting, OnFirstUseWaitsForItsFirstReaderAndPaintsOnce) {
  int paints = 0;
  const Picture later = PictureBuilder::OnFirstUse(40, 20, [&paints](PictureBuilder& b) {
    ++paints;
    b.FillRect({0, 0}, {40, 20}, {1, 0, 0, 1}, 10);
  });
  EXPECT_EQ(later.width(), 40);
  EXPECT_EQ(later.height(), 20);
  EXPECT_FALSE(later.painted());
  EXPECT_EQ(paints, 0) << "making it paints nothing";

  const Picture copy = later;  // copies share the painting
  PictureBuilder now(40, 20);
  now.FillRect({0, 0}, {40, 20}, {1, 0, 0, 1}, 10);
  const Picture painted = now.Build();
  // Reading through the copy does the painting, and the original then reports itself painted as
  // well. The explicit `Paint` that follows must leave the count at 1.
  EXPECT_EQ(copy.pixels()->Pixels(), painted.pixels()->Pixels());
  EXPECT_TRUE(later.painted());
  later.Paint();
  EXPECT_EQ(paints, 1);

  const Picture ahead = MakeCirclePicture(16, Vec4(1));
  EXPECT_FALSE(ahead.painted());
  // The buffer is read directly below, not through `Pixels()`, so the painting has to be asked for
  // first.
  ahead.Paint();
  EXPECT_TRUE(ahead.painted());
  EXPECT_EQ(ahead.pixels()->rgba.size(), 16u * 16u * 4u);

  // The width of 0 is raised to 1 and the height cut to `kMaxSide`, which leaves `kMaxSide` pixels
  // of 4 bytes. With no painter given, reading the pixels must still work.
  const Picture tooLarge = PictureBuilder::OnFirstUse(0, PictureBuilder::kMaxSide + 5, nullptr);
  EXPECT_EQ(tooLarge.width(), 1) << "sides held as the builder holds them";
  EXPECT_EQ(tooLarge.pixels()->Pixels().size(), std::size_t{PictureBuilder::kMaxSide} * 4) << "and transparent";
  EXPECT_TRUE(Picture().painted());
}

}  // namespace
}  // namespace lr::test
