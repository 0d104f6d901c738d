#pragma once
// What stands between a camera and the subject it keeps in sight (Camera::subject): the
// renderer fades such objects. GL-free, so it can be read without drawing.

#include "platform/camera.h"
#include "platform/render.h"

namespace lr {

// The line from a camera's eye to the point it keeps in sight, as thick as the subject.
struct SightLine {
  bool valid = false;
  Vec3 eye{0.0f};
  Vec3 target{0.0f};
  float radius = 0.0f;
  // A mesh drawn at `model` stands across the line: one of its part boxes crosses it short
  // of the subject (what she stands on or brushes past, within her own size, does not).
  bool Blocks(const Mesh& mesh, const Mat4& model) const;
  bool Blocks(const MeshBox& box, const Mat4& model) const;
};

SightLine SightLineOf(const Camera& camera, Vec3 eye);  // invalid without a shown subject

}  // namespace lr
