// Painting pictures in code: each shape gives a coverage (0..1) per pixel centre from its
// signed distance, so edges are smooth over about one pixel.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/ui_draw.h"
#include "platform/ui_picture.h"

namespace lr {

namespace {

float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
  const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& points) {
  float nearest = std::numeric_limits<float>::max();
  bool inside = false;
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Vec2 a = points[i];
    const Vec2 b = points[j];
    nearest = std::min(nearest, SegmentDistance(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

// Rounds half away from zero as std::lround does, byte for byte over all of 0..1, without its
// library call: four of them a pixel were a third of the cost of painting the interface at start.
std::uint8_t ToByte(float v) {
  const float x = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  const int whole = static_cast<int>(x);
  return static_cast<std::uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

PictureBuilder::PictureBuilder(int width, int height)
    : width_(std::clamp(width, 1, kMaxSide)),
      height_(std::clamp(height, 1, kMaxSide)),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

template <class CoverageAt>
void PictureBuilder::Paint(Vec2 min, Vec2 max, Vec4 colour, CoverageAt coverageAt) {
  if (!(colour.w > 0.0f)) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float a = Clamp01(colour.w) * coverageAt(Vec2(x + 0.5f, y + 0.5f));
      if (a <= 0.0f) continue;
      std::uint8_t* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      // Straight-alpha "over".
      const float da = px[3] / 255.0f;
      const float outA = a + da * (1.0f - a);
      for (int c = 0; c < 3; ++c) {
        const float d = px[c] / 255.0f;
        px[c] = ToByte((Clamp01(colour[c]) * a + d * da * (1.0f - a)) / outA);
      }
      px[3] = ToByte(outA);
    }
  }
}

PictureBuilder& PictureBuilder::FillRect(Vec2 min, Vec2 max, Vec4 colour, float cornerRadius) {
  const Vec2 lo = glm::min(min, max);
  const Vec2 hi = glm::max(min, max);
  const Vec2 half = (hi - lo) * 0.5f;
  const Vec2 centre = (lo + hi) * 0.5f;
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  Paint(lo, hi, colour, [&](Vec2 p) { return Coverage(RoundedBoxDistance(p, centre, half, radius)); });
  return *this;
}

PictureBuilder& PictureBuilder::FillCircle(Vec2 centre, float radius, Vec4 colour) {
  Paint(centre - Vec2(radius), centre + Vec2(radius), colour,
        [&](Vec2 p) { return Coverage(glm::length(p - centre) - radius); });
  return *this;
}

PictureBuilder& PictureBuilder::FillRing(Vec2 centre, float outerRadius, float innerRadius, Vec4 colour) {
  Paint(centre - Vec2(outerRadius), centre + Vec2(outerRadius), colour, [&](Vec2 p) {
    const float r = glm::length(p - centre);
    return Coverage(std::max(r - outerRadius, innerRadius - r));
  });
  return *this;
}

PictureBuilder& PictureBuilder::FillPolygon(const std::vector<Vec2>& points, Vec4 colour) {
  if (points.size() < 3) return *this;
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Paint(lo, hi, colour, [&](Vec2 p) { return Coverage(PolygonDistance(p, points)); });
  return *this;
}

Vec4 PictureBuilder::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
  const std::uint8_t* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

Picture PictureBuilder::Build() const {
  auto picture = std::make_shared<UiPicture>();
  picture->width = width_;
  picture->height = height_;
  picture->rgba = rgba_;
  return Picture(std::move(picture));
}

// ---- Ready-made pictures ------------------------------------------------------------------

Picture MakeRoundedRectPicture(int width, int height, float radius, Vec4 colour) {
  PictureBuilder b(width, height);
  return b.FillRect({0.0f, 0.0f}, {static_cast<float>(b.width()), static_cast<float>(b.height())}, colour, radius).Build();
}

Picture MakeCirclePicture(int diameter, Vec4 colour) {
  PictureBuilder b(diameter, diameter);
  const float r = b.width() * 0.5f;
  return b.FillCircle({r, r}, r, colour).Build();
}

Picture MakeRingPicture(int diameter, float thickness, Vec4 colour) {
  PictureBuilder b(diameter, diameter);
  const float r = b.width() * 0.5f;
  return b.FillRing({r, r}, r, std::max(0.0f, r - thickness), colour).Build();
}

Picture MakePlayIconPicture(int size, Vec4 colour) {
  PictureBuilder b(size, size);
  const float s = static_cast<float>(b.width());
  return b.FillPolygon({{s * 0.22f, s * 0.12f}, {s * 0.88f, s * 0.5f}, {s * 0.22f, s * 0.88f}}, colour).Build();
}

Picture MakePauseIconPicture(int size, Vec4 colour) {
  PictureBuilder b(size, size);
  const float s = static_cast<float>(b.width());
  const float r = s * 0.04f;
  b.FillRect({s * 0.2f, s * 0.12f}, {s * 0.4f, s * 0.88f}, colour, r);
  return b.FillRect({s * 0.6f, s * 0.12f}, {s * 0.8f, s * 0.88f}, colour, r).Build();
}

Picture MakeCoinPicture(int size) {
  PictureBuilder b(size, size);
  const float s = static_cast<float>(b.width());
  const Vec2 c{s * 0.5f, s * 0.5f};
  b.FillCircle(c, s * 0.5f, {0.80f, 0.56f, 0.10f, 1.0f});   // rim
  b.FillCircle(c, s * 0.40f, {1.00f, 0.80f, 0.20f, 1.0f});  // face
  return b.FillRect({s * 0.44f, s * 0.26f}, {s * 0.56f, s * 0.74f}, {0.85f, 0.62f, 0.12f, 1.0f}, s * 0.05f).Build();
}

Picture MakeKeyIconPicture(int size, Vec4 colour) {
  PictureBuilder b(size, size);
  const float s = static_cast<float>(b.width());
  b.FillRing({s * 0.28f, s * 0.5f}, s * 0.22f, s * 0.11f, colour);             // bow
  b.FillRect({s * 0.46f, s * 0.44f}, {s * 0.94f, s * 0.56f}, colour);          // shaft
  b.FillRect({s * 0.70f, s * 0.28f}, {s * 0.78f, s * 0.46f}, colour);          // teeth
  return b.FillRect({s * 0.84f, s * 0.32f}, {s * 0.92f, s * 0.46f}, colour).Build();
}

Picture MakeStarPicture(int size, Vec4 colour) {
  PictureBuilder b(size, size);
  const float s = static_cast<float>(b.width());
  const Vec2 c{s * 0.5f, s * 0.48f};
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = std::numbers::pi_v<float> * (0.5f + i * 0.2f);
    const float r = (i % 2 == 0 ? 0.5f : 0.2f) * s;
    points.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * r);
  }
  return b.FillPolygon(points, colour).Build();
}

}  // namespace lr
