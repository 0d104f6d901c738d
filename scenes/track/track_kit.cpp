/*
 * Turns simple requests from the scene code into meshes, materials and colliders. Shape scales and
 * colours shared unit meshes into one builder, Dress puts the built mesh on an object, and
 * SolidBox and TriggerBox add tagged child parts. The unit meshes and the two materials are made
 * on first use and kept, so changing a material affects the objects dressed with it.
 */
#include "scenes/track/track_kit.h"

#include "platform/physics.h"

namespace scenes::track {

using namespace lr;

namespace {

const Mesh& UnitBox() {
  static const MeshHandle mesh = MakeBox(Vec3(1.0f));
  return *mesh;
}

const Mesh& UnitRod() {
  static const MeshHandle mesh = MakeCylinder(0.5f, 1.0f, kWhite, 10);
  return *mesh;
}

const Mesh& UnitBall() {
  static const MeshHandle mesh = MakeSphere(0.5f, kWhite, 10, 6);
  return *mesh;
}

}  // namespace

Shape& Shape::Box(Vec3 centre, Vec3 size, Vec4 colour, Vec3 euler) {
  builder_.Add(UnitBox(), centre, FromEuler(euler), size, colour);
  return *this;
}

Shape& Shape::Rod(Vec3 centre, float radius, float length, Vec4 colour, Vec3 euler) {
  // The unit rod has a radius of 0.5 and a length of 1, so the scale across is twice the radius:
  // 0.08 gives 0.16, and 0.5 * 0.16 is 0.08 again. Ball works the same way.
  builder_.Add(UnitRod(), centre, FromEuler(euler), {2.0f * radius, length, 2.0f * radius}, colour);
  return *this;
}

Shape& Shape::Ball(Vec3 centre, float radius, Vec4 colour) {
  builder_.Add(UnitBall(), centre, kIdentityRotation, Vec3(2.0f * radius), colour);
  return *this;
}

MeshHandle Shape::Build() const { return builder_.Build(); }

const MaterialHandle& Painted() {
  static const MaterialHandle material = MakeMaterial(kWhite);
  return material;
}

const MaterialHandle& Glowing() {
  static const MaterialHandle material = MakeMaterial(kWhite, Shading::Unlit);
  return material;
}

void Dress(GameObject& object, const MeshHandle& mesh, const MaterialHandle& material) {
  object.AddComponent<MeshRenderer>(mesh, material);
}

GameObject& SolidBox(GameObject& parent, const char* tag, Vec3 centre, Vec3 size, Vec3 euler) {
  // The tag doubles as the object's name, by which the part can be found.
  GameObject& part = parent.world().CreateObject(tag, &parent);
  part.SetTag(tag);
  part.transform().SetLocalPosition(centre);
  part.transform().SetLocalEulerAngles(euler);
  // The collider is centred on the part itself; the part's local position and turn place it, so it
  // follows its parent.
  part.AddComponent<BoxCollider>(Vec3(0.0f), size);
  return part;
}

GameObject& TriggerBox(GameObject& parent, const char* tag, Vec3 centre, Vec3 size) {
  GameObject& part = SolidBox(parent, tag, centre, size);
  part.GetComponent<BoxCollider>()->SetTrigger(true);
  return part;
}

}  // namespace scenes::track
