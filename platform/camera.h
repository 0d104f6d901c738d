#pragma once
// Cameras: where the scene is drawn from.
//
// A camera looks along its object's +z with +y up and +x to the right of the picture.
// Every enabled camera on a shown object draws, in order of `depth` (lowest first; equal
// depths in scene order); the one drawn last is the main camera, whose view decides the
// "became visible / invisible" hooks. The aspect ratio is the screen's (Services::screen).

#include <array>
#include <cstdint>

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

inline constexpr int kLayerCount = 32;

// What a camera does to the picture before it draws.
enum class CameraClear {
  Colour,     // colour and depth: the first camera of a frame
  DepthOnly,  // draws over what the cameras before it drew
};

// A line from a point, for casting a screen point into the scene.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera final : public Component {
 public:
  // ---- Settings (set by the scene and by the game) ----------------------------------------
  float fieldOfView = 60.0f;              // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  std::array<float, kLayerCount> layerCullDistances{};  // per layer; 0 = the far clip plane
  bool orthographic = false;
  float orthographicSize = 5.0f;          // half the view's height in world units (orthographic)
  float depth = 0.0f;                     // draw order; the highest is the main camera
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: objects on layer n are drawn
  CameraClear clear = CameraClear::Colour;
  Vec4 clearColour{0.45f, 0.7f, 0.95f, 1.0f};
  // What this camera keeps in sight (the runner): objects set to fade in front
  // (GameObject::SetFadesInFront) are drawn see-through while they stand between the two.
  Ref<GameObject> subject;
  float subjectHeight = 0.0f;             // the point kept in sight, above the subject's origin
  float subjectRadius = 0.0f;             // the subject's own size around that point: what hides any of it

  // ---- Views --------------------------------------------------------------------------------
  float aspect() const;                              // screen width / height (9:16 without a screen)
  Mat4 viewMatrix() const;                           // world to view (x right, y up, z ahead)
  Mat4 projectionMatrix() const;                     // view to clip space, with the screen's aspect
  Mat4 projectionMatrix(float aspect) const;         // view to clip space, with a given aspect
  float CullDistanceFor(int layer) const;            // how far objects on the layer are drawn
  bool DrawsLayer(int layer) const;                  // the culling mask lets the layer through

  // ---- Screen points (pixels, origin bottom left, y up) ----------------------------------
  Ray ScreenPointToRay(Vec2 pixel) const;            // the line through a screen point
  Vec3 WorldToScreenPoint(Vec3 world) const;         // x, y in pixels; z the distance ahead
};

// The camera drawn last this frame (see above), or null when none is enabled and shown.
Camera* FindMainCamera(const World& world);

}  // namespace lr
