#pragma once
// The renderer: draws the scene from every enabled camera, then the interface's widgets,
// with OpenGL ES 3.0 (GLSL ES 3.00), into a framebuffer of its own the size of the screen (or,
// for a window, straight into the window's).
// It is the frame stage of the drawing step and needs a current GL context (a window's or an
// OffscreenContext) from creation to destruction.
//
// What it draws comes from the VisibilityStage's reading of the frame (it asks for the
// reading itself if that stage has not run yet). Opaque objects sharing a mesh and a material
// are drawn in one instanced call; transparent ones and blob shadows after them, far to near,
// with the same merging where neighbours match. The widget list is drawn last, over the scene.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/png_write.h"
#include "engine/render/ui_draw.h"
#include "engine/render/visibility.h"
#include "platform/input.h"
#include "platform/model_view.h"
#include "platform/world.h"

namespace lr {

enum class RenderOutput {
  Offscreen,  // every frame drawn; the picture stays in the renderer's framebuffer (tests, benchmarks)
  OnDemand,   // offscreen, drawn only when the frame is read (a screenshot): the scene as it stands
              // then, so long headless runs pay nothing for drawing until they look
  Window,     // every frame drawn into the window's framebuffer; the window then swaps. A frame
              // read (a screenshot) is drawn again, into a framebuffer of the renderer's own
};

// Counts of the last drawn frame.
struct RenderStats {
  int drawCalls = 0;          // every draw call, scene and interface
  int sceneDrawCalls = 0;
  int interfaceDrawCalls = 0;
  int objectsDrawn = 0;       // mesh instances and shadows, summed over cameras
  std::int64_t triangles = 0;
  int cameras = 0;
  int uploads = 0;            // meshes and pictures sent to the GPU this frame
  int modelViews = 0;         // model views drawn into their pictures this frame (unchanged ones are not)
};

class Renderer final : public FrameStage {
 public:
  // ---- Life ---------------------------------------------------------------------------------
  // `samples`: multisampled edges, that many samples a pixel where the GPU offers them (fewer
  // where it offers fewer); 1 draws without. A window's frames have the samples the window's
  // framebuffer was made with; `samples` is then for the frames read.
  static std::unique_ptr<Renderer> Create(VisibilityStage& view, const Screen& screen, RenderOutput output,
                                          std::string* error, int samples = 1);  // null and *error without a usable GL ES 3 context
  ~Renderer() override;                                            // frees its GL objects: the context must be current

  // A window's: its samples' target made at the screen's size and resolved once into the
  // window, on a worker, while this thread goes on with work that needs no GL (the first
  // scene's load). A software GL compiles the resolve at its first use, for each context,
  // which is most of a first frame. `take` makes the window's context current on the calling
  // thread and `release` lets it go there; the worker takes it from this thread, and the
  // renderer takes it back here at its next call that needs GL (the first frame).
  void PrepareWindowBeside(std::function<bool()> take, std::function<void()> release);

  // ---- Frame stage ------------------------------------------------------------------------
  void Draw() override;                                            // draws one frame at the screen's size
  void SceneUnloaded() override;                                   // frees the GPU copies of meshes nobody holds

  // ---- Interface --------------------------------------------------------------------------
  void SetInterface(const UiDrawList* list);                       // drawn over the scene each frame; null: none

  // ---- The last frame ---------------------------------------------------------------------
  const RenderStats& stats() const;
  int samples() const;                                             // a pixel's samples as drawn (1: no multisampling); a window's own
  bool hasFrame() const;                                           // a frame has been drawn (on demand: has run)
  bool ReadFrame(FrameImage* out, std::string* error) const;       // its pixels, rows bottom to top (on demand: drawn now)
  bool Screenshot(const std::filesystem::path& path, std::string* error) const;  // as a PNG
  // A model view's picture as last drawn, rows bottom to top; false and *error when it has none.
  bool ReadModelView(const ModelView& view, FrameImage* out, std::string* error) const;

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Writes the last drawn frame as a PNG; a clear error when there is no renderer (the game is
// not drawing: start it with --render), nothing drawn yet, or the file cannot be written.
bool SaveScreenshot(const Renderer* renderer, const std::filesystem::path& path, std::string* error);

}  // namespace lr
