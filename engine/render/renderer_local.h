#pragma once
// The renderer's inner side: GL objects, shader programs and the per-frame draw lists.
// Only engine/render's sources include this.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"

#include "engine/render/renderer.h"
#include "engine/render/sight_line.h"
#include "platform/model_view.h"

namespace lr {

// ---- Shader programs --------------------------------------------------------------------------

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string* error);  // 0 and *error on failure

struct MeshProgram {
  GLuint program = 0;
  GLint viewProjection = -1, cameraPosition = -1, materialColour = -1, lit = -1, lightDirection = -1,
        lightColour = -1, ambient = -1, fogOn = -1, fogRange = -1, fogColour = -1;
};

struct UiProgram {
  GLuint program = 0;
  GLint screen = -1, mode = -1, picture = -1;
};

bool BuildMeshProgram(MeshProgram* out, std::string* error);
bool BuildUiProgram(UiProgram* out, std::string* error);

// Vertex attribute slots shared by the mesh program and the mesh vertex arrays.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribColour = 2;
inline constexpr GLuint kAttribModel = 3;  // four columns: 3 to 6, one a drawn instance

// ---- Multisampled framebuffers ----------------------------------------------------------------

// A framebuffer with multisampled colour and depth renderbuffers; 0: not made.
struct SampledTarget {
  GLuint framebuffer = 0, colour = 0, depth = 0;
};

void MakeSampledTarget(SampledTarget* target);  // names its framebuffer and renderbuffers
void FreeSampledTarget(SampledTarget* target);  // deletes them and leaves it not made
// Gives the target's renderbuffers storage of w x h with that many samples (colour in that
// format) and attaches them; false when the framebuffer is then incomplete (the GPU takes no
// such target). Leaves it bound.
bool StoreSampledTarget(const SampledTarget& target, int samples, int w, int h, GLenum colourFormat = GL_RGBA8);

// ---- GPU copies -------------------------------------------------------------------------------

struct GpuMesh {
  std::weak_ptr<const Mesh> source;  // expired: the mesh is gone and this copy can go
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

struct GpuPicture {
  GLuint texture = 0;
  int width = 0, height = 0;
  bool alphaOnly = false;
  std::uint64_t version = 0;
  const void* pixels = nullptr;   // with the size and version: tells a new picture at an old address
  std::int64_t usedFrame = 0;
};

// How a batch of instances is drawn: a material's settings, or a shadow's.
struct DrawState {
  Vec4 colour{1.0f};
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;
  bool fog = true;
  bool operator==(const DrawState&) const = default;
};

struct DrawEntry {
  const GpuMesh* mesh = nullptr;
  const void* key = nullptr;  // the material: opaque entries batch by it
  DrawState state;
  Mat4 model{1.0f};
  float depth = 0.0f;         // along the camera's view, for sorting the transparent ones
  std::int64_t triangles = 0;
};

// ---- Model views -------------------------------------------------------------------------------

// One part of a model view's model as its picture shows it, in the view's frame.
struct ViewPart {
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  DrawState state;
  Mat4 model{1.0f};
  bool operator==(const ViewPart&) const = default;
};

// A model view's camera and picture as last drawn.
struct ViewCamera {
  Vec3 eye{0.0f}, target{0.0f}, up{0.0f, 1.0f, 0.0f};
  float fieldOfView = 0.0f, nearClipPlane = 0.0f, farClipPlane = 0.0f;
  int width = 0, height = 0;
  Vec4 clearColour{0.0f};
  bool operator==(const ViewCamera&) const = default;
};

// The picture of one model view: a texture drawn into through its framebuffer.
struct ViewTarget {
  std::shared_ptr<const Lifetime> life;  // the view's: another view at the same address has another
  GLuint framebuffer = 0, texture = 0, depth = 0;
  int width = 0, height = 0;
  bool valid = false;                    // drawn at least once
  ViewCamera camera;
  std::vector<ViewPart> drawn;           // what the picture shows
  std::int64_t usedFrame = -1;
};

// ---- Seeing the camera's subject ----------------------------------------------------------

inline constexpr float kSeeThroughOpacity = 0.3f;  // of an object standing in front of the subject
inline constexpr float kFadeSeconds = 0.15f;       // from solid to see-through and back


// ---- The renderer ---------------------------------------------------------------------------------

struct Renderer::Impl {
  Impl(VisibilityStage& view, const Screen& screen, RenderOutput output) : view(view), screen(screen), output(output) {}
  ~Impl();

  VisibilityStage& view;
  const Screen& screen;
  RenderOutput output;

  MeshProgram meshProgram;
  UiProgram uiProgram;

  // The picture: drawn into `framebuffer`, or with multisampling into `drawTarget` and
  // resolved into `framebuffer`, which screenshots read. A window's frames go straight into
  // the window's framebuffer (0); this target is then made at the first frame read.
  GLuint framebuffer = 0, colourBuffer = 0, depthBuffer = 0;
  SampledTarget drawTarget;
  int samplesWanted = 1, samples = 1;
  int targetWidth = 0, targetHeight = 0;  // the target's storage; 0: none yet
  // A window's frames have its framebuffer's samples; where it has none and samples are
  // wanted, they are drawn into `windowTarget` and resolved into the window's framebuffer,
  // which then holds one picture, not four (a software GL draws and swaps that faster).
  SampledTarget windowTarget;
  GLenum windowColour = GL_RGBA8;  // the window's colour format: a resolve cannot change it
  int windowTargetWidth = 0, windowTargetHeight = 0;
  int windowSamples = 1;           // a window frame's samples
  // The window's target made and resolved once on a worker that holds the window's context
  // meanwhile (see PrepareWindowBeside); the context comes back through `takeContext`.
  std::future<void> windowReady;
  std::function<bool()> takeContext;
  bool StoreWindowTarget(int w, int h);  // false: no multisampled target this size
  void AwaitWindow();                    // the worker done and the context current here
  int width = 0, height = 0;              // the last frame's

  GLuint instanceBuffer = 0;
  std::vector<Mat4> instances;

  GLuint uiVertexArray = 0, uiVertexBuffer = 0;
  const UiDrawList* ui = nullptr;

  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const UiPicture*, GpuPicture> pictures;
  MeshHandle shadowDisc;

  // What a frame draws: the visibility stage's reading, or for on-demand drawing one of our own.
  struct Reading {
    const SceneSnapshot* snapshot = nullptr;
    float aspect = 1.0f;
  };
  Reading reading;
  SceneSnapshot ownSnapshot;
  bool pending = false;    // on demand: frames ran since the last drawing
  bool framesRun = false;

  RenderStats stats;
  bool hasFrame = false;
  std::int64_t frame = 0;
  std::vector<std::uint32_t> visible;
  std::vector<DrawEntry> opaque, transparent;
  bool fogEnabled = false;  // the scene's fog, for this camera pass

  // How see-through each fading object is now (1: solid), eased from frame to frame; keys
  // are only compared, never followed.
  struct FadeState {
    float opacity = 1.0f;
    std::int64_t frame = -1;
  };
  std::unordered_map<const GameObject*, FadeState> fades;
  std::vector<const GameObject*> blocking;  // this camera's fading objects on its sight line
  float Fade(const GameObject* group);      // this frame's opacity

  bool Init(std::string* error);
  bool ResizeTarget(int w, int h, std::string* error);
  const GpuMesh* Upload(const MeshHandle& mesh);
  void FreeUnusedMeshes();

  void DrawFrame();    // the frame stage's turn
  void DrawPending();  // on demand: draws the scene as it stands if frames ran since
  void DrawAgain();    // a window's: the scene as it stands, into the target, to be read
  void DrawReading(bool intoWindow = false);
  void DrawCamera(const Camera& camera);
  void CollectEntries(const Camera& camera, const ViewVolume& volume, const std::vector<std::uint32_t>& visibleItems);
  void DrawEntries(const std::vector<DrawEntry>& entries, bool mergeByKey);
  // The collected opaque entries, then the transparent ones over them without writing depth.
  void DrawOpaqueThenTransparent();
  void ApplyState(const DrawState& state);

  // Model views shown by the interface this frame, drawn into their pictures when changed.
  std::unordered_map<const ModelView*, ViewTarget> viewTargets;
  std::vector<ViewPart> viewParts;  // this frame's parts of one view, kept to reuse its room
  // Multisampled drawing of the views, resolved into their textures; the size of the largest.
  SampledTarget viewSampleTarget;
  int viewSampleWidth = 0, viewSampleHeight = 0;
  void DrawModelViews();
  bool PrepareViewTarget(ViewTarget& target, int w, int h);
  void DrawModelView(const ViewCamera& camera, ViewTarget& target);
  void FreeViewTarget(ViewTarget& target);
  void FreeUnusedViewTargets();

  void DrawInterface();
  const GpuPicture* UploadPicture(const UiPicture& picture);
  void FreeUnusedPictures();
};

}  // namespace lr
