// Model views: each model the interface shows through a ModelView is drawn through the view's
// own camera into a texture of its own, before the widgets that show it, and only when
// what it shows has changed.

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer_local.h"

namespace lr {

namespace {

// Upper limit in pixels for each side of a view's texture; CameraOf clamps to it, and to at least
// 1 so the aspect ratio never divides by zero.
constexpr int kMaxViewSide = 2048;
constexpr std::int64_t kKeepViewFrames = 120;  // a view not shown this long gives its target back

Mat4 LocalMatrix(const Transform& t) {
  return glm::scale(glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()), t.localScale());
}

// The meshes an object of the model draws, placed in the view's frame.
void ReadParts(const GameObject& object, const Mat4& model, std::vector<ViewPart>& out) {
  // The object's combined hook bits rule out objects without a mesh renderer before their
  // components are walked; the same bit then makes the static_cast below valid.
  if (!(object.componentHooks() & kIsMeshRenderer)) return;
  for (const auto& c : object.components()) {
    if (!(c->hooks() & kIsMeshRenderer) || c->destroyed() || !c->enabled()) continue;
    const auto& r = static_cast<const MeshRenderer&>(*c);
    // A mesh whose indices were cleared for being out of range is skipped here too.
    if (!r.mesh || !r.material || r.mesh->indices().empty()) continue;
    const Material& m = *r.material;
    // The material's values are copied, not just its address, so a colour changed in place differs
    // from the copy kept with the last picture.
    out.push_back(ViewPart{&r, r.mesh.get(), DrawState{m.colour, m.shading, m.blend, m.doubleSided, false}, model});
  }
}

// The shown objects below `object` (whose place in the view's frame is `above`) that draw a
// mesh: widgets draw none, so what is found is the model.
void GatherParts(const GameObject& object, const Mat4& above, std::vector<ViewPart>& out) {
  // Starts at the children, so the view's own object is not read. An inactive or destroyed child
  // hides its whole subtree, and the subtree bits avoid descending where no mesh renderer exists.
  for (int i = 0; i < object.childCount(); ++i) {
    const GameObject& child = *object.child(i);
    if (!child.activeSelf() || child.destroyed() || !(child.subtreeHooks() & kIsMeshRenderer)) continue;
    const Mat4 model = above * LocalMatrix(child.transform());
    ReadParts(child, model, out);
    GatherParts(child, model, out);
  }
}

// The identity start leaves out the view object's own transform, so moving the view about the
// interface neither changes the part matrices nor causes a redraw.
void GatherModel(const ModelView& view, std::vector<ViewPart>& out) {
  out.clear();
  GatherParts(view.gameObject(), Mat4(1.0f), out);
}

ViewCamera CameraOf(const ModelView& view) {
  return ViewCamera{view.eye,
                    view.target,
                    view.up,
                    view.fieldOfView,
                    view.nearClipPlane,
                    view.farClipPlane,
                    std::clamp(view.width, 1, kMaxViewSide),
                    std::clamp(view.height, 1, kMaxViewSide),
                    view.clearColour};
}

}  // namespace

// Walks the interface's draw commands and, for each view not yet handled this frame, gathers its
// parts and camera, compares them with those of the last picture, and draws only on a difference.
void Renderer::Impl::DrawModelViews() {
  if (!ui) return;
  for (const UiDrawCommand& command : ui->commands) {
    const ModelView* view = command.view.get();
    if (!view) continue;
    // Targets are keyed by the view's address and created on first sight. An address can be
    // reused, which is why the lifetime is compared as well.
    ViewTarget& target = viewTargets[view];
    if (target.life != view->lifetime()) {  // a new view where a freed one lived
      FreeViewTarget(target);
      target.life = view->lifetime();
    }
    if (target.usedFrame == frame) continue;  // shown twice: drawn once
    // Marked before the unchanged test, so a view that is shown but never redrawn still counts as
    // used and keeps its target.
    target.usedFrame = frame;
    GatherModel(*view, viewParts);
    const ViewCamera camera = CameraOf(*view);
    if (target.valid && target.camera == camera && target.drawn == viewParts) continue;
    if (!PrepareViewTarget(target, camera.width, camera.height)) continue;
    DrawModelView(camera, target);
    // Recorded only after drawing, so the stored camera and parts describe what the texture really
    // holds.
    target.camera = camera;
    target.drawn = viewParts;  // copies into the room it has
    target.valid = true;
    ++stats.modelViews;
  }
}

bool Renderer::Impl::PrepareViewTarget(ViewTarget& target, int w, int h) {
  // All views share one multisampled buffer, which only grows, each side separately: a 512x256
  // view followed by a 256x512 one leaves it at 512x512.
  if (samples > 1 && (w > viewSampleWidth || h > viewSampleHeight)) {
    if (!viewSampleTarget.framebuffer) MakeSampledTarget(&viewSampleTarget);
    viewSampleWidth = std::max(w, viewSampleWidth);
    viewSampleHeight = std::max(h, viewSampleHeight);
    if (!StoreSampledTarget(viewSampleTarget, samples, viewSampleWidth, viewSampleHeight)) return false;
  }
  if (target.texture && target.width == w && target.height == h) return true;
  if (!target.texture) {
    glGenTextures(1, &target.texture);
    glGenFramebuffers(1, &target.framebuffer);
    glGenRenderbuffers(1, &target.depth);
  }
  glBindTexture(GL_TEXTURE_2D, target.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, and GL's default minifying filter expects mipmaps; without
  // this setting it would be incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  target.width = w;
  target.height = h;
  // New storage holds no picture yet, so the view must be drawn even if its camera and parts are
  // unchanged.
  target.valid = false;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    FreeViewTarget(target);
    return false;
  }
  return true;
}

// Draws the parts left in viewParts by GatherModel, so the two calls must stay paired for the same
// view. With multisampling it draws into the shared buffer and resolves into the view's texture at
// the end.
void Renderer::Impl::DrawModelView(const ViewCamera& camera, ViewTarget& target) {
  const int w = camera.width, h = camera.height;
  const bool sampled = samples > 1 && viewSampleTarget.framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, sampled ? viewSampleTarget.framebuffer : target.framebuffer);
  glViewport(0, 0, w, h);
  // glClear obeys the scissor test and the write masks, so state left by an earlier pass could
  // otherwise leave parts of the old picture standing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(camera.clearColour.x, camera.clearColour.y, camera.clearColour.z, camera.clearColour.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // The view's camera, as a scene camera's (engine/render/camera.cpp): +z ahead, +x right.
  const Vec3 ahead = camera.target - camera.eye;
  // An eye that sits on its target gives no direction to look in, so the camera then keeps the
  // identity rotation.
  const Quat turn = glm::length(ahead) > 1e-6f ? LookRotation(ahead, camera.up) : kIdentityRotation;
  // The inverse of the camera's placement: move the eye to the origin, then undo its turn. The
  // conjugate is the inverse because the quaternion is of unit length.
  const Mat4 view = glm::mat4_cast(glm::conjugate(turn)) * glm::translate(Mat4(1.0f), -camera.eye);
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  // Left-handed to match +z ahead, with depth from -1 to 1 as GL clips it. The clamps keep the
  // near plane positive, the far plane beyond it and the angle short of 180 degrees, where the
  // projection breaks down.
  const Mat4 projection = glm::perspectiveLH_NO(glm::radians(Clamp(camera.fieldOfView, 0.1f, 179.0f)),
                                                static_cast<float>(w) / static_cast<float>(h), nearPlane,
                                                std::max(camera.farClipPlane, nearPlane + 1e-3f));
  const Vec3 forward = turn * kForward;

  opaque.clear();
  transparent.clear();
  for (const ViewPart& part : viewParts) {
    DrawEntry entry;
    entry.mesh = Upload(part.renderer->mesh);
    entry.key = part.renderer->material.get();
    entry.state = part.state;
    entry.model = part.model;
    entry.triangles = static_cast<std::int64_t>(part.mesh->triangleCount());
    if (entry.state.blend == Blend::Opaque) {
      opaque.push_back(entry);
    } else {
      // Distance of the part's origin along the viewing direction, not from the eye: with the eye
      // at z = -5 looking along +z, a part at the origin has depth 5.
      entry.depth = glm::dot(Vec3(part.model[3]) - camera.eye, forward);
      transparent.push_back(entry);
    }
  }
  // Groups draws by material and then by mesh. std::less gives a total order even for unrelated
  // pointers, which the built-in < does not promise.
  std::sort(opaque.begin(), opaque.end(), [](const DrawEntry& a, const DrawEntry& b) {
    return a.key != b.key ? std::less<const void*>()(a.key, b.key) : std::less<const GpuMesh*>()(a.mesh, b.mesh);
  });
  // Blending needs the farthest part first. The stable sort keeps parts of equal depth in
  // gathering order, so they do not swap between redraws.
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawEntry& a, const DrawEntry& b) { return a.depth > b.depth; });

  const SceneLighting light = reading.snapshot ? reading.snapshot->lighting : SceneLighting{};
  const Mat4 viewProjection = projection * view;
  // The scene's light as it falls for a camera looking along +z with y up, turned with the
  // view's camera: a model is lit alike however its frame stands.
  const Vec3 lightDirection =
      turn * (glm::length(light.lightDirection) > 0.0f ? glm::normalize(light.lightDirection) : Vec3(0, -1, 0));
  const Vec3 lightColour = light.lightColour * light.lightIntensity;
  glUseProgram(meshProgram.program);
  glUniformMatrix4fv(meshProgram.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform3fv(meshProgram.cameraPosition, 1, &camera.eye[0]);
  glUniform3fv(meshProgram.lightDirection, 1, &lightDirection[0]);
  glUniform3fv(meshProgram.lightColour, 1, &lightColour[0]);
  glUniform3fv(meshProgram.ambient, 1, &light.ambientColour[0]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Matches the winding FaceOutwards produces, as seen through the left-handed projection.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  fogEnabled = false;
  DrawOpaqueThenTransparent();

  if (sampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, viewSampleTarget.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    // Resolves the samples to one colour per pixel. Both rectangles must be the same, and only the
    // corner this view used is copied; depth is not needed afterwards.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL ignores the name 0 when deleting, so a target without GL objects can be passed too. The reset
// also clears the lifetime and the valid flag, so the entry starts afresh.
void Renderer::Impl::FreeViewTarget(ViewTarget& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.texture);
  glDeleteRenderbuffers(1, &target.depth);
  target = ViewTarget{};
}

void Renderer::Impl::FreeUnusedViewTargets() {
  for (auto it = viewTargets.begin(); it != viewTargets.end();) {
    // A target last used in frame 100 survives through frame 220 and goes in frame 221. One whose
    // view has died goes at once, whatever its age.
    if (frame - it->second.usedFrame > kKeepViewFrames || !it->second.life || !it->second.life->alive) {
      FreeViewTarget(it->second);
      // Erasing invalidates the iterator, so the loop continues from the one erase returns.
      it = viewTargets.erase(it);
    } else {
      ++it;
    }
  }
}

// Finishes pending drawing first, so the pixels belong to the latest submitted frame. The out
// pointer must not be null, and its image may already be resized when a read error returns false.
bool Renderer::ReadModelView(const ModelView& view, FrameImage* out, std::string* error) const {
  std::string ignored;
  if (!error) error = &ignored;
  impl_->AwaitWindow();
  impl_->DrawPending();
  const auto found = impl_->viewTargets.find(&view);
  if (found == impl_->viewTargets.end() || !found->second.valid || found->second.life != view.lifetime()) {
    *error = "the model view has not been drawn";
    return false;
  }
  const ViewTarget& target = found->second;
  out->width = target.width;
  out->height = target.height;
  out->rgba.resize(static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL returns the bottom row first, so the image starts at the lower left corner.
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, out->rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (const GLenum status = glGetError(); status != GL_NO_ERROR) {
    *error = "reading the model view failed (GL error " + std::to_string(status) + ")";
    return false;
  }
  return true;
}

}  // namespace lr
