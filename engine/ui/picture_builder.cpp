// Painting pictures in code: each shape gives a coverage (0..1) per pixel centre from its
// signed distance, so edges are smooth over about one pixel. Only the pixels near an outline
// need theirs worked out: the runs between are wholly inside or outside, and are filled or
// left whole (most of a large card), with the bytes the pixel-by-pixel way would give.

#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {

// Outside the edge bands a shape's coverage is exactly 0 or 1 along the whole run: every pixel
// centre there lies at least this far from the edge, and the coverage ramp is one pixel wide.
constexpr float kBandMargin = 1.5f;

// Half the width, in a row `qy` above or below the core of a rounded box (its sides less the
// corner radius `r`, reaching `ex` across), of the points within `t` of its outline (t < 0:
// inside it by -t). Negative when no point of the row is.
float RoundedBoxHalfWidth(float ex, float qy, float r, float t) {
  const float reach = r + t;
  if (reach >= 0.0f) {
    if (qy <= 0.0f) return ex + reach;
    if (qy <= reach) return ex + std::sqrt(reach * reach - qy * qy);
    return -1.0f;
  }
  return qy <= reach ? ex + reach : -1.0f;
}

// The bands of a row across a rounded box (a circle when ex = 0 and qy is the distance from
// its centre's row): where the outline is within kBandMargin.
void RoundedBoxBands(float cx, float ex, float qy, float r, std::vector<Vec2>& bands) {
  const float outer = RoundedBoxHalfWidth(ex, qy, r, kBandMargin);
  if (outer < 0.0f) return;
  const float inner = RoundedBoxHalfWidth(ex, qy, r, -kBandMargin);
  if (inner < 0.0f) {
    bands.push_back({cx - outer, cx + outer});
  } else {
    bands.push_back({cx - outer, cx - inner});
    bands.push_back({cx + inner, cx + outer});
  }
}

}  // namespace

template <class CoverageAt, class BandsAt>
void PictureBuilder::Paint(Vec2 min, Vec2 max, Vec4 colour, CoverageAt coverageAt, BandsAt bandsAt) {
  if (!(colour.w > 0.0f)) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(max.x)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max.y)) + 1);
  const float alpha = Clamp01(colour.w);
  const float rgb[3] = {Clamp01(colour.x), Clamp01(colour.y), Clamp01(colour.z)};

  // Straight-alpha "over".
  const auto blend = [&](std::uint8_t* px, float a) {
    const float da = px[3] / 255.0f;
    const float outA = a + da * (1.0f - a);
    for (int c = 0; c < 3; ++c) {
      const float d = px[c] / 255.0f;
      px[c] = ToByte((rgb[c] * a + d * da * (1.0f - a)) / outA);
    }
    px[3] = ToByte(outA);
  };
  const auto paintExactly = [&](std::uint8_t* row, int from, int to, float py) {
    for (int x = from; x <= to; ++x) {
      const float a = alpha * coverageAt(Vec2(x + 0.5f, py));
      if (a > 0.0f) blend(row + static_cast<std::size_t>(x) * 4, a);
    }
  };
  // A run wholly inside: every pixel takes the colour at full coverage. Over an opaque colour
  // the result is the colour itself whatever lies under it; otherwise it depends only on the
  // pixel under it, which across a run is mostly the same as its neighbour's.
  const std::uint8_t solid[4] = {ToByte(rgb[0]), ToByte(rgb[1]), ToByte(rgb[2]), 255};
  const auto fillInside = [&](std::uint8_t* row, int from, int to) {
    std::uint8_t* px = row + static_cast<std::size_t>(from) * 4;
    std::uint8_t* const end = row + static_cast<std::size_t>(to + 1) * 4;
    if (alpha >= 1.0f) {
      // One pixel, then the run copied onto itself in doubling steps: a few large copies.
      const std::size_t bytes = static_cast<std::size_t>(end - px);
      std::memcpy(px, solid, 4);
      for (std::size_t done = 4; done < bytes; done *= 2) std::memcpy(px + done, px, std::min(done, bytes - done));
      return;
    }
    std::uint8_t under[4] = {0, 0, 0, 0};
    std::uint8_t over[4] = {0, 0, 0, 0};
    blend(over, alpha);
    for (; px != end; px += 4) {
      if (!std::equal(px, px + 4, under)) {
        std::copy_n(px, 4, under);
        blend(px, alpha);
        std::copy_n(px, 4, over);
      } else {
        std::copy_n(over, 4, px);
      }
    }
  };

  std::vector<Vec2> bands;  // per row: x ranges of pixel centres near the outline
  std::vector<std::pair<int, int>> runs;
  for (int y = y0; y <= y1; ++y) {
    std::uint8_t* row = &rgba_[static_cast<std::size_t>(y) * width_ * 4];
    const float py = y + 0.5f;
    bands.clear();
    bandsAt(py, bands);
    runs.clear();
    bool exact = false;
    for (const Vec2 band : bands) {
      if (!std::isfinite(band.x) || !std::isfinite(band.y)) {
        exact = true;
        break;
      }
      const float from = std::max(std::ceil(band.x - 0.5f), static_cast<float>(x0));
      const float to = std::min(std::floor(band.y - 0.5f), static_cast<float>(x1));
      if (from <= to) runs.emplace_back(static_cast<int>(from), static_cast<int>(to));
    }
    if (exact) {
      paintExactly(row, x0, x1, py);
      continue;
    }
    std::sort(runs.begin(), runs.end());
    // Between the bands the coverage holds: one pixel tells the whole run.
    const auto paintBetween = [&](int from, int to) {
      if (from > to) return;
      const float coverage = coverageAt(Vec2(from + 0.5f, py));
      if (coverage >= 1.0f)
        fillInside(row, from, to);
      else if (coverage > 0.0f)
        paintExactly(row, from, to, py);  // not reached while the bands hold the outline
    };
    int x = x0;
    for (const auto& [from, to] : runs) {
      if (to < x) continue;
      paintBetween(x, from - 1);
      paintExactly(row, std::max(from, x), to, py);
      x = to + 1;
    }
    paintBetween(x, x1);
  }
}

PictureBuilder& PictureBuilder::FillRect(Vec2 min, Vec2 max, Vec4 colour, float cornerRadius) {
  const Vec2 lo = glm::min(min, max);
  const Vec2 hi = glm::max(min, max);
  const Vec2 half = (hi - lo) * 0.5f;
  const Vec2 centre = (lo + hi) * 0.5f;
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
  Paint(
      lo, hi, colour, [&](Vec2 p) { return Coverage(RoundedBoxDistance(p, centre, half, radius)); },
      [&](float py, std::vector<Vec2>& bands) {
        RoundedBoxBands(centre.x, half.x - radius, std::abs(py - centre.y) - (half.y - radius), radius, bands);
      });
  return *this;
}

PictureBuilder& PictureBuilder::FillCircle(Vec2 centre, float radius, Vec4 colour) {
  Paint(
      centre - Vec2(radius), centre + Vec2(radius), colour,
      [&](Vec2 p) { return Coverage(glm::length(p - centre) - radius); },
      [&](float py, std::vector<Vec2>& bands) { RoundedBoxBands(centre.x, 0.0f, std::abs(py - centre.y), radius, bands); });
  return *this;
}

PictureBuilder& PictureBuilder::FillRing(Vec2 centre, float outerRadius, float innerRadius, Vec4 colour) {
  Paint(
      centre - Vec2(outerRadius), centre + Vec2(outerRadius), colour,
      [&](Vec2 p) {
        const float r = glm::length(p - centre);
        return Coverage(std::max(r - outerRadius, innerRadius - r));
      },
      [&](float py, std::vector<Vec2>& bands) {
        const float qy = std::abs(py - centre.y);
        RoundedBoxBands(centre.x, 0.0f, qy, outerRadius, bands);
        RoundedBoxBands(centre.x, 0.0f, qy, innerRadius, bands);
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
  Paint(
      lo, hi, colour, [&](Vec2 p) { return Coverage(PolygonDistance(p, points)); },
      [&](float py, std::vector<Vec2>& bands) {
        // A point near an edge is near a part of it within the margin of the row: the band is
        // that part's reach across, widened by the margin.
        const float bottom = py - kBandMargin, top = py + kBandMargin;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Vec2 a = points[i], b = points[j];
          if (std::max(a.y, b.y) < bottom || std::min(a.y, b.y) > top) continue;
          float from = std::min(a.x, b.x), to = std::max(a.x, b.x);
          if (a.y != b.y) {
            const float t0 = std::clamp((bottom - a.y) / (b.y - a.y), 0.0f, 1.0f);
            const float t1 = std::clamp((top - a.y) / (b.y - a.y), 0.0f, 1.0f);
            const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
            from = std::min(xa, xb);
            to = std::max(xa, xb);
          }
          bands.push_back({from - kBandMargin, to + kBandMargin});
        }
      });
  return *this;
}

Vec4 PictureBuilder::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Vec4(0.0f);
  const std::uint8_t* px = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Vec4(px[0], px[1], px[2], px[3]) / 255.0f;
}

Picture PictureBuilder::OnFirstUse(int width, int height, std::function<void(PictureBuilder&)> paint) {
  auto picture = std::make_shared<UiPicture>();
  picture->width = std::clamp(width, 1, kMaxSide);
  picture->height = std::clamp(height, 1, kMaxSide);
  picture->paint = [width, height, paint = std::move(paint)] {
    PictureBuilder b(width, height);
    if (paint) paint(b);
    return std::move(b.rgba_);
  };
  return Picture(std::move(picture));
}

bool Picture::painted() const { return !pixels_ || pixels_->painted(); }
void Picture::Paint() const {
  if (pixels_) pixels_->Pixels();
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
  return PictureBuilder::OnFirstUse(width, height, [=](PictureBuilder& b) {
    b.FillRect({0.0f, 0.0f}, {static_cast<float>(b.width()), static_cast<float>(b.height())}, colour, radius);
  });
}

Picture MakeCirclePicture(int diameter, Vec4 colour) {
  return PictureBuilder::OnFirstUse(diameter, diameter, [=](PictureBuilder& b) {
    const float r = b.width() * 0.5f;
    b.FillCircle({r, r}, r, colour);
  });
}

Picture MakeRingPicture(int diameter, float thickness, Vec4 colour) {
  return PictureBuilder::OnFirstUse(diameter, diameter, [=](PictureBuilder& b) {
    const float r = b.width() * 0.5f;
    b.FillRing({r, r}, r, std::max(0.0f, r - thickness), colour);
  });
}

Picture MakePlayIconPicture(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(b.width());
    b.FillPolygon({{s * 0.22f, s * 0.12f}, {s * 0.88f, s * 0.5f}, {s * 0.22f, s * 0.88f}}, colour);
  });
}

Picture MakePauseIconPicture(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(b.width());
    const float r = s * 0.04f;
    b.FillRect({s * 0.2f, s * 0.12f}, {s * 0.4f, s * 0.88f}, colour, r);
    b.FillRect({s * 0.6f, s * 0.12f}, {s * 0.8f, s * 0.88f}, colour, r);
  });
}

Picture MakeCoinPicture(int size) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(b.width());
    const Vec2 c{s * 0.5f, s * 0.5f};
    b.FillCircle(c, s * 0.5f, {0.80f, 0.56f, 0.10f, 1.0f});   // rim
    b.FillCircle(c, s * 0.40f, {1.00f, 0.80f, 0.20f, 1.0f});  // face
    b.FillRect({s * 0.44f, s * 0.26f}, {s * 0.56f, s * 0.74f}, {0.85f, 0.62f, 0.12f, 1.0f}, s * 0.05f);
  });
}

Picture MakeKeyIconPicture(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(b.width());
    b.FillRing({s * 0.28f, s * 0.5f}, s * 0.22f, s * 0.11f, colour);             // bow
    b.FillRect({s * 0.46f, s * 0.44f}, {s * 0.94f, s * 0.56f}, colour);          // shaft
    b.FillRect({s * 0.70f, s * 0.28f}, {s * 0.78f, s * 0.46f}, colour);          // teeth
    b.FillRect({s * 0.84f, s * 0.32f}, {s * 0.92f, s * 0.46f}, colour);
  });
}

Picture MakeStarPicture(int size, Vec4 colour) {
  return PictureBuilder::OnFirstUse(size, size, [=](PictureBuilder& b) {
    const float s = static_cast<float>(b.width());
    const Vec2 c{s * 0.5f, s * 0.48f};
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
      const float angle = std::numbers::pi_v<float> * (0.5f + i * 0.2f);
      const float r = (i % 2 == 0 ? 0.5f : 0.2f) * s;
      points.push_back(c + Vec2(std::cos(angle), std::sin(angle)) * r);
    }
    b.FillPolygon(points, colour);
  });
}

}  // namespace lr
