// The renderer's frame: its framebuffer, the meshes' GPU copies, and the scene passes.

#include <algorithm>
#include <cstring>

#include "engine/core/drawn_pose.h"
#include "engine/render/renderer_local.h"
#include "platform/log.h"

namespace lr {

namespace {

// The layout sent to the GPU: 12 bytes of position, 12 of normal and 4 of colour make 28. Upload
// uses the struct's size as the stride and its offsets for the attributes, so a change here must
// be matched there and in the assertion below.
struct GpuVertex {
  float position[3];
  float normal[3];
  std::uint8_t colour[4];
};
static_assert(sizeof(GpuVertex) == 28);

// Adding a half before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.5, cut to 255.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255.0f + 0.5f); }

// libepoxy gives the version as ten times the major number plus the minor, and 0 without a current
// context. Desktop GL therefore passes from 4.3 (43) on, or earlier with the ES3 compatibility
// extension; an ES context passes from 3.0 (30) on.
bool ContextUsable(std::string* error) {
  const int version = epoxy_gl_version();
  if (version == 0) {
    *error = "no current GL context";
    return false;
  }
  // GLSL ES 3.00 shaders: an ES 3 context, or desktop GL that accepts them.
  if (epoxy_is_desktop_gl() ? (version < 43 && !epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) : version < 30) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    *error = std::string("the GL context cannot run OpenGL ES 3.0 shaders: ") + (name ? name : "unknown version");
    return false;
  }
  return true;
}

}  // namespace

// ---- Life ------------------------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::Create(VisibilityStage& view, const Screen& screen, RenderOutput output,
                                           std::string* error, int samples) {
  std::string ignored;
  if (!error) error = &ignored;
  // Checked before an Impl exists, so no GL object is made or deleted in a context that cannot
  // serve.
  if (!ContextUsable(error)) return nullptr;
  auto impl = std::make_unique<Impl>(view, screen, output);
  if (output != RenderOutput::OnDemand) view.SetDrawnPoses(true);  // each frame is drawn from its reading
  impl->samplesWanted = std::max(samples, 1);
  // On failure the unique_ptr destroys the Impl, whose destructor frees what Init had made up to
  // that point.
  if (!impl->Init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The body runs before impl_ is destroyed, so the worker has finished and the context is back on
// this thread when Impl's destructor deletes its GL objects. The worker also holds a reference to
// the Impl, which must not die under it.
Renderer::~Renderer() { impl_->AwaitWindow(); }

Renderer::Impl::~Impl() {
  for (auto& [mesh, gpu] : meshes) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
  }
  for (auto& [picture, gpu] : pictures) glDeleteTextures(1, &gpu.texture);
  for (auto& [view, target] : viewTargets) FreeViewTarget(target);
  FreeSampledTarget(&viewSampleTarget);
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteVertexArrays(1, &uiVertexArray);
  glDeleteBuffers(1, &uiVertexBuffer);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &colourBuffer);
  glDeleteRenderbuffers(1, &depthBuffer);
  FreeSampledTarget(&drawTarget);
  FreeSampledTarget(&windowTarget);
  glDeleteProgram(meshProgram.program);
  glDeleteProgram(uiProgram.program);
}

// Builds what lasts for the renderer's whole life: programs, buffers and targets. The sample count
// is settled before the targets, since their storage depends on it. Only the outputs that are not
// a window get their own framebuffer's storage here; a window's renderer gets it from DrawReading
// when a frame is first read.
bool Renderer::Impl::Init(std::string* error) {
  if (!BuildMeshProgram(&meshProgram, error) || !BuildUiProgram(&uiProgram, error)) return false;
  glGenBuffers(1, &instanceBuffer);
  glGenFramebuffers(1, &framebuffer);
  glGenRenderbuffers(1, &colourBuffer);
  glGenRenderbuffers(1, &depthBuffer);
  if (samplesWanted > 1) {
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 samples where the GPU offers 4 gives 4. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires.
    samples = std::clamp(samplesWanted, 1, std::max(most, 1));
  }
  if (samples > 1) MakeSampledTarget(&drawTarget);

  glGenVertexArrays(1, &uiVertexArray);
  glGenBuffers(1, &uiVertexBuffer);
  glBindVertexArray(uiVertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer);
  static_assert(sizeof(UiVertex) == 32, "UiVertex is read by the GPU as 2 + 2 + 4 floats");
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);

  shadowDisc = MakeDisc(1.0f, Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.0f), 24);
  if (output == RenderOutput::Window) {
    GLint windowHas = 0;
    // GL_SAMPLES and GL_ALPHA_BITS describe the bound framebuffer, so the window's must be bound
    // before they are asked for. A window without multisampling reports 0 samples, counted here as
    // 1.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLES, &windowHas);
    windowSamples = std::max(windowHas, 1);
    // The window has no samples of its own but some were wanted: frames are drawn into a
    // multisampled target and resolved into the window. OpenGL ES needs the colour formats of both
    // sides to match in such a resolve, so the target takes alpha only if the window has it.
    if (windowSamples == 1 && samples > 1) {
      GLint alphaBits = 0;
      glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
      windowColour = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
      MakeSampledTarget(&windowTarget);
      windowSamples = samples;
    }
  } else if (!ResizeTarget(std::max(screen.width, 1), std::max(screen.height, 1), error)) {
    return false;
  }
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    *error = "GL error while setting up the renderer: " + std::to_string(status);
    return false;
  }
  return true;
}

// Gives the renderer's own framebuffer storage of w by h. Without multisampling the scene is drawn
// straight into it; with it, the scene goes into drawTarget and this framebuffer receives the
// resolved picture, which is the one ReadFrame reads.
bool Renderer::Impl::ResizeTarget(int w, int h, std::string* error) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  if (w > largest || h > largest) {
    *error = "the screen is larger than the GPU can draw (" + std::to_string(largest) + " pixels a side)";
    return false;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    *error = "the renderer's framebuffer is incomplete (" + std::to_string(status) + ")";
    return false;
  }
  if (samples > 1) {
    if (!StoreSampledTarget(drawTarget, samples, w, h)) {
      FreeSampledTarget(&drawTarget);  // the GPU takes no multisampled target this size: draw without
      // Lasting, not just for this size: later frames take the single-sample path, which uses the
      // depth buffer attached above.
      samples = 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  }
  // targetWidth and targetHeight are the size of the storage, which DrawReading compares with the
  // screen; width and height are the size of the frame being drawn. New storage has no defined
  // contents, so the earlier frame no longer counts.
  targetWidth = width = w;
  targetHeight = height = h;
  hasFrame = false;
  return true;
}

bool Renderer::Impl::StoreWindowTarget(int w, int h) {
  // The size is recorded even when the storage fails. After a failure the target is freed and
  // frames go straight into the window's own framebuffer, with one sample a pixel.
  windowTargetWidth = w;
  windowTargetHeight = h;
  if (StoreSampledTarget(windowTarget, samples, w, h, windowColour)) return true;
  FreeSampledTarget(&windowTarget);  // the GPU takes no multisampled target this size: draw without
  windowSamples = 1;
  return false;
}

// Joins the worker started by PrepareWindowBeside and makes the context current here again. get()
// blocks until the worker ends and leaves the future invalid, so later calls return at once.
// Public methods that need GL, or a value the worker may change, call this first.
void Renderer::Impl::AwaitWindow() {
  if (!windowReady.valid()) return;
  windowReady.get();
  if (!takeContext()) LogError("the window's GL context could not be taken back");
}

// ---- Meshes -------------------------------------------------------------------------------------

const GpuMesh* Renderer::Impl::Upload(const MeshHandle& mesh) {
  auto found = meshes.find(mesh.get());
  if (found != meshes.end()) {
    // Copies are found by the mesh's address, which a new mesh may reuse after the old one is
    // freed. The source reference does not keep the mesh alive; once expired, it shows that the
    // copy belongs to the earlier mesh.
    if (!found->second.source.expired()) return &found->second;
    // A new mesh where a freed one lived: drop the stale copy.
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    glDeleteBuffers(1, &found->second.indexBuffer);
    meshes.erase(found);
  }
  std::vector<GpuVertex> packed(mesh->vertices().size());
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const MeshVertex& v = mesh->vertices()[i];
    packed[i] = {{v.position.x, v.position.y, v.position.z},
                 {v.normal.x, v.normal.y, v.normal.z},
                 {ToByte(v.colour.x), ToByte(v.colour.y), ToByte(v.colour.z), ToByte(v.colour.w)}};
  }
  GpuMesh gpu;
  gpu.source = mesh;
  gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
  glGenVertexArrays(1, &gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(GpuVertex)), packed.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(kAttribNormal);
  glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(kAttribColour);
  glVertexAttribPointer(kAttribColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<const void*>(offsetof(GpuVertex, colour)));
  // A matrix attribute takes four locations, one a column, and the divisor of 1 moves them on once
  // per instance instead of per vertex. Their pointers are left unset here because DrawEntries
  // sets them for each batch.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kAttribModel + column);
    glVertexAttribDivisor(kAttribModel + column, 1);
  }
  // The index buffer's binding is stored in the vertex array, so it is bound while that array is,
  // and the array is unbound before other code can bind another index buffer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  ++stats.uploads;
  return &meshes.emplace(mesh.get(), gpu).first->second;
}

// Drops the copies of meshes that no longer exist. Draw entries hold plain pointers to these
// copies, so this must not run between CollectEntries and the drawing of its entries. The GL
// context must be current.
void Renderer::Impl::FreeUnusedMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vertexArray);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- The frame ------------------------------------------------------------------------------------

void Renderer::Impl::DrawFrame() {
  // Counted even when nothing is drawn: Fade uses the number to move a group once a frame, and
  // DrawReading to time its cleaning.
  ++frame;
  framesRun = true;
  if (output == RenderOutput::OnDemand) {
    pending = true;  // drawn when someone reads the frame
    return;
  }
  view.Draw();  // the frame's reading, if the visibility stage has not made it yet
  reading = {&view.snapshot(), view.aspect()};
  DrawReading(output == RenderOutput::Window);
}

// Draws the frame that DrawFrame put off. Several frames run between two reads cost one drawing,
// as they all set the same flag, and a second read with no frame between finds the flag clear and
// reuses the picture.
void Renderer::Impl::DrawPending() {
  if (!pending) return;
  pending = false;
  // The scene as it stands now, read afresh (the stage's reading may point at objects freed
  // since); no hooks are sent: the visibility stage did that in its frame.
  GatherScene(view.world(), &ownSnapshot);
  reading = {&ownSnapshot, view.aspect()};
  DrawReading();
}

void Renderer::Impl::DrawAgain() {
  if (!hasFrame) return;  // nothing shown yet: nothing to read either
  // Cleared first, so that if DrawReading gives up, as with a minimised screen, ReadFrame reports
  // no frame instead of returning old pixels.
  hasFrame = false;
  GatherScene(view.world(), &ownSnapshot);
  reading = {&ownSnapshot, view.aspect()};
  DrawReading();
}

// Draws the current reading: model views first, then each camera, then the interface, and last the
// resolve if samples were used. Callers set `reading` beforehand. An early return leaves hasFrame
// as it was and the stats at zero.
void Renderer::Impl::DrawReading(bool intoWindow) {
  stats = RenderStats{};
  const int w = screen.width, h = screen.height;
  if (w <= 0 || h <= 0) return;  // minimised: nothing to draw into
  if (!intoWindow && (w != targetWidth || h != targetHeight)) {
    std::string error;
    if (!ResizeTarget(w, h, &error)) return;
  }
  // Runs before the framebuffer is chosen, because a failure frees the target and the frame must
  // then go straight into the window.
  if (intoWindow && windowTarget.framebuffer && (w != windowTargetWidth || h != windowTargetHeight))
    StoreWindowTarget(w, h);
  DrawModelViews();  // into their own pictures, before the frame's
  width = w;
  height = h;
  // A window's framebuffer has its own depth buffer (and samples, or a resolve from ours): no
  // copy into it, so no copy shader for the driver to make ready before the first frame shows.
  const GLuint windowDraws = windowTarget.framebuffer;  // 0: the window's own framebuffer
  glBindFramebuffer(GL_FRAMEBUFFER, intoWindow ? windowDraws : samples > 1 ? drawTarget.framebuffer : framebuffer);
  glViewport(0, 0, width, height);
  // Clearing obeys the scissor and the write masks, so state left by earlier drawing could
  // otherwise keep part of the old colour or depth.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  const std::vector<Camera*>& cameras = reading.snapshot->cameras;
  if (cameras.empty() || cameras.front()->clear != CameraClear::Colour) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // nothing drawn below: no stale frame shows through
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) {
    if (camera->destroyed() || !camera->isActiveAndEnabled()) continue;  // switched off by a visibility hook
    DrawCamera(*camera);
    ++stats.cameras;
  }
  DrawInterface();

  if (!intoWindow && samples > 1) {  // resolve the samples into the picture that is read
    // Resolving averages the samples of each pixel into one. The source and target rectangles must
    // be the same size for that, hence the identical coordinates. Depth is not copied, as nothing
    // reads it afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawTarget.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  } else if (intoWindow && windowDraws) {  // into the window, which the swap shows
    glBindFramebuffer(GL_READ_FRAMEBUFFER, windowDraws);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  hasFrame = true;
  stats.drawCalls = stats.sceneDrawCalls + stats.interfaceDrawCalls;
  // At 60 frames a second this is every ten seconds. Fades that were asked for neither in this
  // frame nor in the one before it are dropped, so groups no longer seen do not pile up.
  if (frame % 600 == 0) {
    FreeUnusedMeshes();
    std::erase_if(fades, [this](const auto& entry) { return entry.second.frame < frame - 1; });
  }
}

void Renderer::Impl::DrawCamera(const Camera& camera) {
  const SceneSnapshot& snapshot = *reading.snapshot;
  // The picture's own view: the camera and the items where they are drawn between physics
  // steps, culled again from there (the reading's culling is the physics state's, for the hooks).
  const Mat4* pose = DrawnPoseOfCamera(snapshot, camera);
  const ViewVolume volume = pose ? MakeViewVolume(camera, reading.aspect, *pose) : MakeViewVolume(camera, reading.aspect);
  CullDrawnItems(snapshot, camera, volume, &visible);
  const std::vector<std::uint32_t>& seen = visible;

  glClearColor(camera.clearColour.x, camera.clearColour.y, camera.clearColour.z, 1.0f);
  glDepthMask(GL_TRUE);
  // A camera that does not clear colour draws over the picture of those before it; depth is still
  // cleared, so their objects cannot hide its own.
  glClear(camera.clear == CameraClear::Colour ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);

  CollectEntries(camera, volume, seen);

  const SceneLighting& light = snapshot.lighting;
  const Mat4 viewProjection = volume.projection * volume.view;
  // Normalising a zero vector would divide by zero, so a light without a direction shines straight
  // down.
  const Vec3 lightDirection = glm::length(light.lightDirection) > 0.0f ? glm::normalize(light.lightDirection) : Vec3(0, -1, 0);
  glUseProgram(meshProgram.program);
  glUniformMatrix4fv(meshProgram.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(meshProgram.cameraPosition, 1, &volume.eye[0]);
  glUniform3fv(meshProgram.lightDirection, 1, &lightDirection[0]);
  const Vec3 lightColour = light.lightColour * light.lightIntensity;
  glUniform3fv(meshProgram.lightColour, 1, &lightColour[0]);
  glUniform3fv(meshProgram.ambient, 1, &light.ambientColour[0]);
  glUniform2f(meshProgram.fogRange, light.fogStart, light.fogEnd);
  glUniform3fv(meshProgram.fogColour, 1, &light.fogColour[0]);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // outward faces wind clockwise on screen once x points right in view
  glCullFace(GL_BACK);

  fogEnabled = light.fog;
  DrawOpaqueThenTransparent();
}

// Opaque objects write depth, so the nearest surface wins whatever their order. Transparent ones
// are tested against that depth but write none, or a near pane could hide another one drawn after
// it. The state is put back for the drawing that follows.
void Renderer::Impl::DrawOpaqueThenTransparent() {
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawEntries(opaque, true);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  DrawEntries(transparent, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Sorts what the camera sees into the opaque and transparent lists. Groups that stand in the line
// of sight are found in a pass of their own first, so one blocking part fades the whole group,
// including parts listed before it.
void Renderer::Impl::CollectEntries(const Camera& camera, const ViewVolume& volume, const std::vector<std::uint32_t>& seen) {
  const SceneSnapshot& snapshot = *reading.snapshot;
  opaque.clear();
  transparent.clear();
  const SightLine sight = SightLineOf(camera, volume.eye);
  blocking.clear();
  if (sight.valid)
    for (const std::uint32_t index : seen) {
      const DrawItem& item = snapshot.items[index];
      if (item.fadeGroup && sight.Blocks(*item.renderer->mesh, item.drawn)) blocking.push_back(item.fadeGroup);
    }
  for (const std::uint32_t index : seen) {
    const DrawItem& item = snapshot.items[index];
    const MeshRenderer& r = *item.renderer;
    // A visibility hook may have hidden, switched off or changed it since the reading.
    if (r.destroyed() || !r.isActiveAndEnabled() || !r.mesh || !r.material || r.mesh->indices().empty()) continue;
    DrawEntry entry;
    entry.mesh = Upload(r.mesh);
    entry.key = r.material.get();
    const Material& m = *r.material;
    entry.state = {m.colour, m.shading, m.blend, m.doubleSided, m.fog};
    entry.model = item.drawn;
    entry.triangles = static_cast<std::int64_t>(r.mesh->triangleCount());
    const float seeThrough = item.fadeGroup && sight.valid ? Fade(item.fadeGroup) : 1.0f;
    if (seeThrough < 1.0f) {
      entry.state.colour.w *= seeThrough;
      // An opaque material ignores its alpha, so a fading object has to move to the transparent
      // list to be seen through.
      if (entry.state.blend == Blend::Opaque) entry.state.blend = Blend::Alpha;
      entry.key = nullptr;  // its own batch: the material's other users stay as they are
    }
    if (entry.state.blend == Blend::Opaque) {
      opaque.push_back(entry);
    } else {
      // Distance along the view direction, not from the eye: objects 10 units ahead have depth 10
      // however far to the side they are.
      entry.depth = glm::dot(item.drawnCentre - volume.eye, volume.forward);
      transparent.push_back(entry);
    }
  }
  const GpuMesh* disc = nullptr;
  for (const ShadowItem& shadow : snapshot.shadows) {
    const BlobShadow::Placement& p = shadow.placement;
    if (shadow.shadow->destroyed() || !SphereInView(volume, camera, p.centre, p.radius, shadow.layer)) continue;
    // Uploaded at most once a call, and only when a shadow is in view.
    if (!disc) disc = Upload(shadowDisc);
    DrawEntry entry;
    entry.mesh = disc;
    entry.state = {Vec4(0.0f, 0.0f, 0.0f, p.alpha), Shading::Unlit, Blend::Alpha, false, true};
    // The disc is scaled first and then moved: a radius of 2 doubles its x and z, leaves y alone
    // and puts it at the shadow's centre.
    entry.model = glm::scale(glm::translate(Mat4(1.0f), p.centre), Vec3(p.radius, 1.0f, p.radius));
    entry.depth = glm::dot(p.centre - volume.eye, volume.forward);
    entry.triangles = static_cast<std::int64_t>(shadowDisc->triangleCount());
    transparent.push_back(entry);
  }
  // Opaque: one batch a material and mesh. Transparent: far to near, neighbours merged.
  std::sort(opaque.begin(), opaque.end(), [](const DrawEntry& a, const DrawEntry& b) {
    return a.key != b.key ? std::less<const void*>()(a.key, b.key) : std::less<const GpuMesh*>()(a.mesh, b.mesh);
  });
  // Being stable, the sort keeps entries of equal depth in the order they were collected, so
  // overlapping ones do not swap places through sorting alone.
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawEntry& a, const DrawEntry& b) { return a.depth > b.depth; });
}

void Renderer::Impl::ApplyState(const DrawState& state) {
  glUniform4fv(meshProgram.materialColour, 1, &state.colour[0]);
  glUniform1f(meshProgram.lit, state.shading == Shading::Lit ? 1.0f : 0.0f);
  glUniform1f(meshProgram.fogOn, state.fog && fogEnabled ? 1.0f : 0.0f);
  if (state.doubleSided) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);
  // Additive blending only brightens what is behind. The other case weights colour by the source's
  // alpha but adds alpha at full weight: 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where a
  // single blend function would give 0.25 + 0.5 = 0.75 and leave the picture partly transparent.
  if (state.blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws the entries in order, one instanced call for each run of matching neighbours. Every model
// matrix goes into a single buffer first, in entry order, so a run is a contiguous stretch of it.
void Renderer::Impl::DrawEntries(const std::vector<DrawEntry>& entries, bool mergeByKey) {
  if (entries.empty()) return;
  instances.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) instances[i] = entries[i].model;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Mat4)), instances.data(), GL_STREAM_DRAW);

  // Opaque entries with one key share a material and so its state. Transparent ones must match in
  // state as well, because faded objects and shadows have no material as key and may differ in
  // colour or opacity.
  const auto sameBatch = [&](const DrawEntry& a, const DrawEntry& b) {
    return a.mesh == b.mesh && (mergeByKey ? a.key == b.key : (a.key == b.key && a.state == b.state));
  };
  std::size_t start = 0;
  while (start < entries.size()) {
    std::size_t end = start + 1;
    while (end < entries.size() && sameBatch(entries[start], entries[end])) ++end;
    const DrawEntry& first = entries[start];
    ApplyState(first.state);
    glBindVertexArray(first.mesh->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // ES 3.0 has no draw call that starts at a later instance, so the pointers are moved to the
    // run's first matrix instead. For a run starting at entry 3, column 2 begins at 3 * 64 + 2 *
    // 16 = 224 bytes.
    for (GLuint column = 0; column < 4; ++column)
      glVertexAttribPointer(kAttribModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                            reinterpret_cast<const void*>(start * sizeof(Mat4) + column * sizeof(Vec4)));
    const auto count = static_cast<GLsizei>(end - start);
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.sceneDrawCalls;
    stats.objectsDrawn += count;
    stats.triangles += first.triangles * count;
    start = end;
  }
  glBindVertexArray(0);
}

// ---- Seeing the camera's subject ----------------------------------------------------------

float Renderer::Impl::Fade(const GameObject* group) {
  const bool inFront = std::find(blocking.begin(), blocking.end(), group) != blocking.end();
  FadeState& state = fades[group];
  // Many items can share a group, and more than one camera may ask, so only the first call in a
  // frame moves the opacity; the rest get the same value.
  if (state.frame != frame) {
    // Drawn only when read (a screenshot), the frames between are not seen: the fade is done.
    const bool eased = output != RenderOutput::OnDemand;
    state.frame = frame;
    // The whole way between opaque and see-through takes kFadeSeconds; a frame a quarter as long
    // moves a quarter of the range. A step of 1 exceeds the range, so an on-demand frame lands on
    // the end value at once.
    const float step = !eased ? 1.0f : std::max(view.world().time().unscaledDeltaTime, 0.0f) / kFadeSeconds * (1.0f - kSeeThroughOpacity);
    state.opacity = inFront ? std::max(kSeeThroughOpacity, state.opacity - step) : std::min(1.0f, state.opacity + step);
  }
  // Copied before the erase, which would leave `state` referring to a removed entry.
  const float opacity = state.opacity;
  if (opacity >= 1.0f && !inFront) fades.erase(group);
  return opacity;
}

// ---- Public side ------------------------------------------------------------------------------------

void Renderer::PrepareWindowBeside(std::function<bool()> take, std::function<void()> release) {
  Impl& impl = *impl_;
  const int w = impl.screen.width, h = impl.screen.height;
  // Nothing to prepare unless frames go through a multisampled target into a window that has a
  // size; a second call while a worker is pending is ignored as well.
  if (impl.output != RenderOutput::Window || !impl.windowTarget.framebuffer || w <= 0 || h <= 0 ||
      impl.windowReady.valid())
    return;
  impl.takeContext = std::move(take);
  // A context can be current on one thread at a time, so it is let go here before the worker takes
  // it. No GL call may follow on this thread until AwaitWindow has taken it back.
  release();
  // The size is copied in, so the worker does not read the screen while this thread may change it;
  // if it does change, DrawReading makes the target again at the new size.
  impl.windowReady = std::async(std::launch::async, [&impl, w, h, release = std::move(release)] {
    if (!impl.takeContext()) return;  // the first frame makes the target and compiles the resolve itself
    if (impl.StoreWindowTarget(w, h)) {
      // Cleared and resolved into the window whole: the first frame resolves over all of it.
      glBindFramebuffer(GL_FRAMEBUFFER, impl.windowTarget.framebuffer);
      glViewport(0, 0, w, h);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, impl.windowTarget.framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Let go on the worker's own thread, or AwaitWindow could not make the context current on the
    // renderer's.
    release();
  });
}

void Renderer::Draw() {
  impl_->AwaitWindow();
  impl_->DrawFrame();
}

void Renderer::SceneUnloaded() {
  if (impl_->windowReady.valid()) return;  // nothing drawn yet, so nothing uploaded to free
  impl_->FreeUnusedMeshes();
  impl_->FreeUnusedPictures();
  impl_->FreeUnusedViewTargets();
}

void Renderer::SetInterface(const UiDrawList* list) { impl_->ui = list; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
int Renderer::samples() const {
  // The worker may lower windowSamples to 1 when the target cannot be made, so the count is read
  // only after it has finished.
  impl_->AwaitWindow();
  return impl_->output == RenderOutput::Window ? impl_->windowSamples : impl_->samples;
}
// On demand, a frame that has run but is not drawn yet counts too, since ReadFrame draws it when
// asked.
bool Renderer::hasFrame() const { return impl_->hasFrame || (impl_->pending && impl_->framesRun); }

bool Renderer::ReadFrame(FrameImage* out, std::string* error) const {
  std::string ignored;
  if (!error) error = &ignored;
  impl_->AwaitWindow();
  // A window's picture is in the window's framebuffer, not in the one read below, so it is drawn
  // again; the other outputs only draw what is still pending, if anything.
  if (impl_->output == RenderOutput::Window)
    impl_->DrawAgain();
  else
    impl_->DrawPending();
  if (!impl_->hasFrame) {
    *error = "no frame has been drawn yet";
    return false;
  }
  out->width = impl_->width;
  out->height = impl_->height;
  out->rgba.resize(static_cast<std::size_t>(out->width) * static_cast<std::size_t>(out->height) * 4);
  // This framebuffer has one sample a pixel in every case, which matters because glReadPixels
  // refuses a multisampled one.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out->width, out->height, GL_RGBA, GL_UNSIGNED_BYTE, out->rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    *error = "reading the frame failed (GL error " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

bool Renderer::Screenshot(const std::filesystem::path& path, std::string* error) const {
  FrameImage image;
  return ReadFrame(&image, error) && WritePng(path, image, error);
}

bool SaveScreenshot(const Renderer* renderer, const std::filesystem::path& path, std::string* error) {
  if (!renderer) {
    if (error) *error = "the game is not drawing (start it with --render)";
    return false;
  }
  return renderer->Screenshot(path, error);
}

}  // namespace lr
