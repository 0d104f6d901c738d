#pragma once
// What the interface hands the renderer each frame: triangles in screen pixels (origin
// bottom left, y up), drawn in order over the 3D scene. The widgets build the list; the
// renderer only draws it.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math.h"
#include "platform/model_view.h"
#include "platform/ref.h"

namespace lr {

// An RGBA8 picture the renderer keeps as a texture. `version` grows when the pixels change,
// so the renderer uploads again.
//
// A picture painted in code may be painted on its first use: it holds `paint` instead of
// pixels until something reads them through Pixels() (the renderer's upload, a test), so the
// pictures of screens never shown are never painted. Shared pictures are const; `rgba` and
// `paint` are mutable for that one first paint only, always on the main thread.
struct UiPicture {
  int width = 0;
  int height = 0;
  mutable std::vector<std::uint8_t> rgba;  // width * height * 4, rows bottom to top
  std::uint64_t version = 1;
  bool alphaOnly = false;                  // rgba holds one byte a pixel (a glyph atlas): colour from the vertices
  mutable std::function<std::vector<std::uint8_t>()> paint;  // set until the first Pixels()

  const std::vector<std::uint8_t>& Pixels() const {  // paints first when not painted yet
    if (paint) {
      rgba = paint();
      paint = nullptr;
    }
    return rgba;
  }
  bool painted() const { return !paint; }
};

struct UiVertex {
  Vec2 position;  // pixels
  Vec2 uv;        // in the picture, (0,0) bottom left
  Vec4 colour;    // multiplies the picture; straight alpha
};

struct UiDrawCommand {
  const UiPicture* picture = nullptr;  // null: flat colour from the vertices
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;       // a multiple of 3
  // Pixels outside this rectangle are clipped (scroll views); max < min means no clip.
  Vec2 clipMin{0.0f};
  Vec2 clipMax{-1.0f};
  Ref<const ModelView> view{};         // set: the picture is this view's drawing of its model (picture is null)
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};

}  // namespace lr
