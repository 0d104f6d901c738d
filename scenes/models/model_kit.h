#pragma once
// Small tools the model builders share: a mesh put together from primitives in one part's
// own space, and parts (objects placed below a parent) that wear such a mesh.
//
// A part's object sits at its joint, so a clip that turns it swings the limb about the
// joint; the limb's mesh is laid out from there (an upper arm hangs down from the shoulder).

#include <string>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/world.h"

namespace scenes::models {

// ---- Shapes ------------------------------------------------------------------------------

class Shape {
 public:
  Shape& Box(lr::Vec3 size, lr::Vec3 centre, lr::Vec4 colour, lr::Vec3 euler = lr::Vec3(0.0f));  // a block
  Shape& Ball(float radius, lr::Vec3 centre, lr::Vec4 colour, lr::Vec3 stretch = lr::Vec3(1.0f),
              int segments = 8, int rings = 6);                                                  // a sphere, or an egg when stretched
  Shape& Rod(float radius, float length, lr::Vec3 centre, lr::Vec4 colour, lr::Vec3 euler = lr::Vec3(0.0f),
             int segments = 8);                                                                  // a capped cylinder, along y before turning
  Shape& Cone(float bottomRadius, float topRadius, float height, lr::Vec3 centre, lr::Vec4 colour,
              lr::Vec3 euler = lr::Vec3(0.0f), int segments = 8);                                // a capped frustum along y (skirts, nozzles)
  Shape& Quad(lr::Vec2 size, lr::Vec3 centre, lr::Vec4 colour, lr::Vec3 euler = lr::Vec3(0.0f)); // a flat card in x-y, facing -z
  bool empty() const { return builder_.empty(); }
  lr::MeshHandle Build() const;                                                                  // one mesh of everything added

 private:
  lr::MeshBuilder builder_;
};

// ---- Parts ---------------------------------------------------------------------------------

lr::GameObject& AddPart(lr::World& world, lr::GameObject& parent, std::string name, lr::Vec3 local,
                        lr::Vec3 euler = lr::Vec3(0.0f));                 // an empty object placed below parent
void Dress(lr::GameObject& part, const Shape& shape, const lr::MaterialHandle& material);  // draws the shape at the part

lr::MaterialHandle MakeSolidMaterial();  // lit, opaque, white: the vertex colours show as painted
lr::MaterialHandle MakeGlowMaterial();   // unlit, additive, both sides: flames, hover glow, flashes

}  // namespace scenes::models
