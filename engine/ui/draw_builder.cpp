/*
 * Builds textured triangles for widgets and appends them to a shared draw list. Fill shapes are
 * made first in the widget's own frame, as a strip or a sweep, and the builder then maps them
 * through a ScreenMap into vertices. Each append extends the last command when picture, view and
 * clip all match and opens a new one otherwise, so vertices and commands keep the order of the
 * calls. Later calls must therefore be the ones meant to come later in the list.
 */
#include "engine/ui/draw_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lr {

namespace {

// A point on the edge of the square [-1, 1]² in the direction of `degrees` (0 = +x, counter-clockwise).
Vec2 SquareEdge(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 d{std::cos(r), std::sin(r)};
  // Dividing by the larger component pushes the circle point out to the square: 45 degrees gives
  // (0.707, 0.707), which becomes (1, 1).
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Position and uv are cut by the same share, so the picture is uncovered, not squeezed. With x
// from 10 to 30, fromMax and amount 0.25, the strip runs from 25 to 30 and its uv from 0.75 to 1.
void Strip(const UiRect& rect, int axis, bool fromMax, float amount, std::vector<FillVertex>& out) {
  UiRect part = rect;
  UiRect uv{Vec2(0.0f), Vec2(1.0f)};
  const float length = rect.max[axis] - rect.min[axis];
  if (fromMax) {
    part.min[axis] = rect.max[axis] - length * amount;
    uv.min[axis] = 1.0f - amount;
  } else {
    part.max[axis] = rect.min[axis] + length * amount;
    uv.max[axis] = amount;
  }
  const FillVertex a{part.min, uv.min}, b{{part.max.x, part.min.y}, {uv.max.x, uv.min.y}};
  const FillVertex c{part.max, uv.max}, d{{part.min.x, part.max.y}, {uv.min.x, uv.max.y}};
  for (const FillVertex& v : {a, b, c, a, c, d}) out.push_back(v);
}

void Sweep(const UiRect& rect, FillOrigin origin, bool clockwise, float amount, std::vector<FillVertex>& out) {
  float start = 90.0f;
  switch (origin) {
    case FillOrigin::Right: start = 0.0f; break;
    case FillOrigin::Top: start = 90.0f; break;
    case FillOrigin::Left: start = 180.0f; break;
    case FillOrigin::Bottom: start = 270.0f; break;
  }
  const float dir = clockwise ? -1.0f : 1.0f;
  // Clockwise from the top with amount 0.25 runs from 90 to 0 degrees, and the corner at 45 splits
  // it into two triangles.
  const float end = start + dir * 360.0f * amount;
  // Break the sweep at the square's corners so each piece is a triangle under one edge.
  // A whole turn passes at most four corners: the start, four corners and the end.
  float angles[6];
  std::size_t count = 0;
  angles[count++] = start;
  float a = start;
  for (;;) {
    // Ceil minus one and floor plus one step strictly past the current angle, so the loop advances
    // even from a corner: clockwise from 45 gives -45.
    const float corner = clockwise ? 45.0f + 90.0f * (std::ceil((a - 45.0f) / 90.0f) - 1.0f)
                                   : 45.0f + 90.0f * (std::floor((a - 45.0f) / 90.0f) + 1.0f);
    // A corner equal to the end is left out, which avoids a triangle with no area. Stopping at
    // five entries keeps the last slot for the end angle.
    if ((corner - end) * dir >= 0.0f || count == 5) break;
    angles[count++] = corner;
    a = corner;
  }
  angles[count++] = end;
  const Vec2 centre = rect.centre();
  const Vec2 half = rect.size() * 0.5f;
  const auto at = [&](Vec2 q) { return FillVertex{centre + q * half, Vec2(0.5f) + q * 0.5f}; };
  for (std::size_t i = 0; i + 1 < count; ++i) {
    out.push_back(at(Vec2(0.0f)));
    out.push_back(at(SquareEdge(angles[i])));
    out.push_back(at(SquareEdge(angles[i + 1])));
  }
}

}  // namespace

void FillTriangles(const UiRect& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
                   std::vector<FillVertex>& out) {
  out.clear();
  // An amount that is NaN or infinite draws nothing, while None ignores the amount and covers the
  // whole rect.
  const float fill = method == FillMethod::None ? 1.0f : (std::isfinite(amount) ? Clamp01(amount) : 0.0f);
  if (fill <= 0.0f) return;
  switch (method) {
    case FillMethod::None: Strip(rect, 0, false, 1.0f, out); return;
    case FillMethod::Horizontal: Strip(rect, 0, origin == FillOrigin::Right, fill, out); return;
    case FillMethod::Vertical: Strip(rect, 1, origin == FillOrigin::Top, fill, out); return;
    case FillMethod::Radial: Sweep(rect, origin, clockwise, fill, out); return;
  }
}

std::vector<FillVertex> FillTriangles(const UiRect& rect, FillMethod method, FillOrigin origin, bool clockwise,
                                      float amount) {
  std::vector<FillVertex> out;
  FillTriangles(rect, method, origin, clockwise, amount, out);
  return out;
}

DrawListBuilder::DrawListBuilder(UiDrawList& list) : list_(list) { list_.Clear(); }

// Only the last command is a candidate for reuse, since joining an earlier one would change the
// drawing order. The returned reference points into the commands vector and lasts only until
// another command is added.
UiDrawCommand& DrawListBuilder::CommandFor(const UiPicture* picture, const Clip& clip, const ModelView* view) {
  const Vec2 clipMin = clip.on ? clip.rect.min : Vec2(0.0f);
  // Without a clip the pair is fixed, with max below min, so unclipped calls compare equal and can
  // share a command.
  const Vec2 clipMax = clip.on ? clip.rect.max : Vec2(-1.0f);
  if (!list_.commands.empty()) {
    UiDrawCommand& last = list_.commands.back();
    if (last.picture == picture && last.view.get() == view && last.clipMin == clipMin && last.clipMax == clipMax)
      return last;
  }
  UiDrawCommand command;
  command.picture = picture;
  command.view = view;
  command.firstVertex = static_cast<std::uint32_t>(list_.vertices.size());
  command.clipMin = clipMin;
  command.clipMax = clipMax;
  list_.commands.push_back(command);
  return list_.commands.back();
}

void DrawListBuilder::AddTriangles(const UiPicture* picture, const Clip& clip, const ScreenMap& map,
                                   const FillVertex* vertices, std::size_t count, Vec4 colour) {
  // An incomplete last triangle is dropped: 8 vertices become 6.
  count -= count % 3;
  // Written as a negated test so that a NaN alpha is refused too. Returning before CommandFor
  // leaves no command without vertices.
  if (count == 0 || clip.Empty() || !(colour.w > 0.0f)) return;
  UiDrawCommand& command = CommandFor(picture, clip);
  for (std::size_t i = 0; i < count; ++i)
    list_.vertices.push_back(UiVertex{map.Apply(vertices[i].position), vertices[i].uv, colour});
  command.vertexCount += static_cast<std::uint32_t>(count);
}

void DrawListBuilder::AddQuad(const UiPicture* picture, const Clip& clip, const ScreenMap& map, const UiRect& local,
                              const UiRect& uv, Vec4 colour) {
  const FillVertex a{local.min, uv.min}, b{{local.max.x, local.min.y}, {uv.max.x, uv.min.y}};
  const FillVertex c{local.max, uv.max}, d{{local.min.x, local.max.y}, {uv.min.x, uv.max.y}};
  const FillVertex quad[] = {a, b, c, a, c, d};
  AddTriangles(picture, clip, map, quad, 6, colour);
}

void DrawListBuilder::AddView(const ModelView& view, const Clip& clip, const ScreenMap& map, const UiRect& local,
                              Vec4 colour) {
  if (clip.Empty() || !(colour.w > 0.0f)) return;
  // Wholly outside its scroll window, the view is not on screen: no command, so no drawing.
  if (clip.on) {
    const UiRect bounds = map.Bounds(local);
    // The comparisons are strict, so a view that just touches the clip's edge still gets its
    // command.
    if (bounds.max.x < clip.rect.min.x || bounds.min.x > clip.rect.max.x || bounds.max.y < clip.rect.min.y ||
        bounds.min.y > clip.rect.max.y)
      return;
  }
  UiDrawCommand& command = CommandFor(nullptr, clip, &view);
  const FillVertex a{local.min, {0.0f, 0.0f}}, b{{local.max.x, local.min.y}, {1.0f, 0.0f}};
  const FillVertex c{local.max, {1.0f, 1.0f}}, d{{local.min.x, local.max.y}, {0.0f, 1.0f}};
  for (const FillVertex& v : {a, b, c, a, c, d}) list_.vertices.push_back(UiVertex{map.Apply(v.position), v.uv, colour});
  command.vertexCount += 6;
}

}  // namespace lr
