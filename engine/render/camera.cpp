// Camera views: matrices from the camera's transform and the screen, and screen points.

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/services.h"

namespace lr {

namespace {

Vec2 ScreenSizeOf(const Camera& camera) {
  const Screen* screen = camera.services().screen;
  // With no screen, or one without area, a portrait size stands in, so the divisions by width and
  // height below stay defined.
  if (!screen || screen->width <= 0 || screen->height <= 0) return {1080.0f, 1920.0f};
  return {static_cast<float>(screen->width), static_cast<float>(screen->height)};
}

}  // namespace

float Camera::aspect() const {
  const Vec2 size = ScreenSizeOf(*this);
  return size.x / size.y;
}

Mat4 Camera::viewMatrix() const {
  // The camera's frame without its scale: a scaled camera object does not zoom the picture.
  const Transform& t = transform();
  // This is the inverse of the camera's pose: the translation applies first, then the conjugate,
  // which undoes a unit rotation.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float aspectRatio) const {
  // Left-handed clip space: the view looks along +z with +x to the right of the picture.
  const float nearPlane = std::max(nearClipPlane, 1e-3f);
  // Far is kept beyond near, since equal planes would divide by zero in the projection.
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  const float ratio = aspectRatio > 0.0f ? aspectRatio : 1.0f;
  if (orthographic) {
    // The size is half the visible height: 5 at ratio 0.5 shows 10 units by 5.
    const float h = std::max(orthographicSize, 1e-4f);
    return glm::orthoLH_NO(-h * ratio, h * ratio, -h, h, nearPlane, farPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(Clamp(fieldOfView, 0.1f, 179.0f)), ratio, nearPlane, farPlane);
}

float Camera::CullDistanceFor(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClipPlane;
  // Zero or less means no limit of the layer's own; a positive distance can only shorten the far
  // plane.
  const float distance = layerCullDistances[static_cast<std::size_t>(layer)];
  return distance > 0.0f ? std::min(distance, farClipPlane) : farClipPlane;
}

bool Camera::DrawsLayer(int layer) const {
  // The range check comes before the shift, which is undefined for a negative or too large count.
  return layer >= 0 && layer < kLayerCount && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
  const Vec2 size = ScreenSizeOf(*this);
  // Pixel (0, 0) becomes (-1, -1), the bottom left corner, and the full size becomes (1, 1).
  const Vec2 ndc = pixel / size * 2.0f - 1.0f;
  const Mat4 unproject = glm::inverse(projectionMatrix(size.x / size.y) * viewMatrix());
  // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane and not at
  // the camera.
  const Vec4 nearPoint = unproject * Vec4(ndc, -1.0f, 1.0f);
  const Vec4 farPoint = unproject * Vec4(ndc, 1.0f, 1.0f);
  const Vec3 from = Vec3(nearPoint) / nearPoint.w;
  const Vec3 to = Vec3(farPoint) / farPoint.w;
  return {from, glm::normalize(to - from)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 size = ScreenSizeOf(*this);
  const Mat4 view = viewMatrix();
  const Vec4 clip = projectionMatrix(size.x / size.y) * view * Vec4(world, 1.0f);
  // Callers need this to reject points behind the camera: it is negative there, while a
  // perspective divide still yields x and y, mirrored through the centre.
  const float ahead = (view * Vec4(world, 1.0f)).z;
  if (clip.w == 0.0f) return {0.0f, 0.0f, ahead};
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc * 0.5f + 0.5f) * size, ahead};
}

}  // namespace lr
