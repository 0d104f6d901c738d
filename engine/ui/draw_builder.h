#pragma once
// Turning laid-out widgets into the renderer's draw list: quads and fill shapes mapped to
// screen pixels, batched into one command per run of the same picture and clip.

#include <cstddef>
#include <vector>

#include "engine/render/ui_draw.h"
#include "engine/ui/layout.h"
#include "platform/ui.h"

namespace lr {

struct FillVertex {
  Vec2 position;  // in the rect's frame
  Vec2 uv;        // 0..1 across the rect
};

// Triangles (three vertices each) covering the filled share of a rect: a strip from the
// origin side, or a sweep about the centre from the middle of the origin side. The sweep's
// angle runs on the rect squashed to a square, so an eighth of the fill reaches a corner.
std::vector<FillVertex> FillTriangles(const UiRect& rect, FillMethod method, FillOrigin origin, bool clockwise,
                                      float amount);
// The same into `out` (cleared first), which keeps its memory between calls.
void FillTriangles(const UiRect& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
                   std::vector<FillVertex>& out);

class DrawListBuilder {
 public:
  explicit DrawListBuilder(UiDrawList& list);  // clears the list

  // Triangles of a widget's frame with one colour; nothing when the clip leaves nothing.
  void AddTriangles(const UiPicture* picture, const Clip& clip, const ScreenMap& map, const FillVertex* vertices,
                    std::size_t count, Vec4 colour);
  // A rect of the widget's frame showing the uv rect of the picture.
  void AddQuad(const UiPicture* picture, const Clip& clip, const ScreenMap& map, const UiRect& local, const UiRect& uv,
               Vec4 colour);
  // A rect of the widget's frame showing a model view's picture: a command of its own.
  void AddView(const ModelView& view, const Clip& clip, const ScreenMap& map, const UiRect& local, Vec4 colour);

 private:
  UiDrawCommand& CommandFor(const UiPicture* picture, const Clip& clip, const ModelView* view = nullptr);
  UiDrawList& list_;
};

}  // namespace lr
