#pragma once
// What the game draws: meshes made in code, flat-colour materials, the component that draws
// a mesh, a blob shadow, and the scene's light and fog.
//
// Meshes and materials are shared handles: many objects may draw the same pair, and objects
// sharing both are drawn together in one call. A material changed through its handle changes
// every object that uses it. Meshes are plain data here; the renderer uploads them itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace lr {

inline const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// ---- Meshes ---------------------------------------------------------------------------------

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec4 colour{1.0f};  // multiplied by the material's colour
};

// A sphere around a mesh, in its own space: what culling tests; and the box around it.
struct MeshBounds {
  Vec3 centre{0.0f};
  float radius = 0.0f;
  Vec3 low{0.0f}, high{0.0f};  // corners of the axis-aligned box around the vertices
};

// A box in a mesh's own space: the box `low`..`high` of a part, placed (turned, moved,
// scaled) by `placement`. What hides things behind it is tested on these: a merged mesh's
// overall box would also hold the space between its parts (under a bridge's deck).
struct MeshBox {
  Mat4 placement{1.0f};
  Vec3 low{0.0f}, high{0.0f};
};

class Mesh {
 public:
  Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);  // triangles; bounds computed
  Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices, std::vector<MeshBox> parts);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }  // three a triangle
  const MeshBounds& bounds() const { return bounds_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  // The boxes of the parts it was merged from (MeshBuilder); a single primitive has one, its own box.
  const std::vector<MeshBox>& parts() const { return parts_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  MeshBounds bounds_;
  std::vector<MeshBox> parts_;
};

using MeshHandle = std::shared_ptr<const Mesh>;

// Primitives, centred on the origin, one colour each. Faces wind so that they are seen from
// outside; normals point out.
MeshHandle MakeBox(Vec3 size, Vec4 colour = kWhite);                                  // flat faces
MeshHandle MakeCylinder(float radius, float height, Vec4 colour = kWhite, int segments = 12);  // along y, capped
MeshHandle MakeSphere(float radius, Vec4 colour = kWhite, int segments = 12, int rings = 8);
MeshHandle MakeCapsule(float radius, float height, Vec4 colour = kWhite, int segments = 12);  // along y; height includes the caps
MeshHandle MakeQuad(Vec2 size, Vec4 colour = kWhite);   // in x-y, facing -z (towards a camera looking along +z)
MeshHandle MakePlane(Vec2 size, Vec4 colour = kWhite);  // in x-z, facing +y (ground)
MeshHandle MakeDisc(float radius, Vec4 centreColour, Vec4 rimColour, int segments = 24);  // in x-z, facing +y; colour blends out to the rim

// Merges several primitives, each with its own place and colour, into one mesh (models made
// of parts that never move apart: a train, a barrier).
class MeshBuilder {
 public:
  MeshBuilder& Add(const Mesh& part, Vec3 position, Quat rotation = kIdentityRotation,
                   Vec3 scale = Vec3(1.0f), Vec4 tint = kWhite);  // the part's colours times tint
  MeshBuilder& Add(const Mesh& part, const Mat4& placement, Vec4 tint = kWhite);
  bool empty() const { return vertices_.empty(); }
  MeshHandle Build() const;                                        // one mesh of all parts added

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<MeshBox> parts_;
};

// ---- Materials ---------------------------------------------------------------------------

enum class Shading {
  Lit,    // the scene's directional and ambient light
  Unlit,  // the colour as it is
};

enum class Blend {
  Opaque,    // writes depth; drawn first
  Alpha,     // transparent, straight alpha; drawn after the opaque objects, far to near
  Additive,  // glows (effects); drawn with the transparent ones
};

struct Material {
  Vec4 colour{1.0f};        // times the mesh's vertex colours; alpha used when blended
  Shading shading = Shading::Lit;
  Blend blend = Blend::Opaque;
  bool doubleSided = false;  // draw the back faces too (thin effect quads)
  bool fog = true;           // the scene's distance fog applies
};

using MaterialHandle = std::shared_ptr<Material>;

MaterialHandle MakeMaterial(Vec4 colour, Shading shading = Shading::Lit, Blend blend = Blend::Opaque);

// ---- Components ----------------------------------------------------------------------------

// Draws a mesh with a material at its object's transform, while the object is shown and
// this component is enabled.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshHandle mesh, MaterialHandle material) : mesh(std::move(mesh)), material(std::move(material)) {}

  MeshHandle mesh;
  MaterialHandle material;
  // Turns the mesh about its object's origin as it is drawn, and nowhere else: a spin only the
  // picture shows (an idle coin). The object's transform, what is below it and its colliders
  // stay put, and keep their world poses from frame to frame. Culling reads a sphere about
  // the origin that holds the mesh however it is turned.
  Quat drawnTurn = kIdentityRotation;

  bool isVisible() const { return visible_; }  // inside the main camera's view at the last frame's check

 private:
  friend struct VisibilityAccess;
  friend struct SceneReadAccess;
  bool visible_ = false;
  std::int64_t seenFrame_ = -1;
  // The bounding sphere in the world, kept while the transform's world pose, the mesh and
  // whether it is turned stay as they were.
  MeshHandle boundsMesh_;
  Vec3 boundsCentre_{0.0f};
  float boundsRadius_ = 0.0f;
  std::uint32_t boundsStamp_ = 0;
  bool boundsTurned_ = false;
};

// A dark soft disc on the ground below its object (the runner's shadow). It fades and
// shrinks as the object rises above the ground and is gone at `fadeHeight`.
class BlobShadow final : public Component {
 public:
  float radius = 0.6f;
  float opacity = 0.45f;         // alpha at the centre when the object stands on the ground
  float groundHeight = 0.0f;     // world y of the ground when there is no probe
  float fadeHeight = 6.0f;       // height above the ground at which the shadow is gone
  // The ground's world y below a point, or nothing (then groundHeight): a physics ray, say.
  std::function<std::optional<float>(Vec3 from)> groundProbe;

  // Where the disc lies and how it looks for the object at `position`: false when gone.
  struct Placement {
    Vec3 centre{0.0f};
    float radius = 0.0f;
    float alpha = 0.0f;
  };
  bool Place(Vec3 position, Placement* out) const;
};

// The scene's light and fog, as values.
struct SceneLighting {
  Vec3 lightDirection{-0.3f, -1.0f, 0.45f};  // the way the light travels (normalised when used)
  Vec3 lightColour{1.0f, 0.97f, 0.9f};
  float lightIntensity = 0.75f;
  Vec3 ambientColour{0.45f, 0.47f, 0.52f};
  bool fog = false;
  Vec3 fogColour{0.75f, 0.85f, 0.95f};
  float fogStart = 40.0f;                    // distance from the camera where fog begins
  float fogEnd = 140.0f;                     // ... and where it hides everything
};

// The scene's light and fog as a component of a scene object: the first one found on a shown
// object applies; without one, the defaults of SceneLighting do.
class RenderSettings final : public Component, public SceneLighting {};

}  // namespace lr
