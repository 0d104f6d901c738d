// Meshes made in code face outwards (the renderer culls back faces), and composites keep
// their parts' places and colours.

#include <gtest/gtest.h>

#include "platform/render.h"

namespace lr {
namespace {

// Every triangle of a convex mesh around `inside` turns its front away from that point.
void ExpectFacingOut(const Mesh& mesh, Vec3 inside, const char* name) {
  // An empty index list would run the loop zero times and pass, so it fails here. A fatal ASSERT
  // leaves only this helper: the calling test goes on with its next shape.
  ASSERT_FALSE(mesh.indices().empty()) << name;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  for (std::size_t t = 0; t < i.size(); t += 3) {
    const Vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    // The winding alone sets the sign: a (0,0,0), b (1,0,0), c (0,1,0) gives (0,0,1), and swapping
    // b and c gives (0,0,-1).
    const Vec3 face = glm::cross(b - a, c - a);
    // The comparison is strict, so a triangle without area, whose cross product is zero, fails
    // too.
    ASSERT_GT(glm::dot(face, (a + b + c) / 3.0f - inside), 0.0f) << name << " triangle " << t / 3;
    ASSERT_GT(glm::dot(face, v[i[t]].normal), 0.0f) << name << " normal of triangle " << t / 3;
  }
}

TEST(MeshTest, PrimitivesFaceOutwardsAndHaveTheirSize) {
  const struct {
    const char* name;
    MeshHandle mesh;
    Vec3 halfExtent;
  } cases[] = {
      {"box", MakeBox({2, 4, 6}), {1, 2, 3}},
      {"cylinder", MakeCylinder(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
      {"sphere", MakeSphere(2.0f), {2, 2, 2}},
      {"capsule", MakeCapsule(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
      {"short capsule", MakeCapsule(0.5f, 0.4f), {0.5f, 0.5f, 0.5f}},  // shorter than its caps: a sphere
  };
  for (const auto& c : cases) {
    ExpectFacingOut(*c.mesh, Vec3(0.0f), c.name);
    // Taking absolute values folds both sides together, so a box 2 wide gives 1; a mesh not
    // centred on the origin would read too large.
    Vec3 high(-1e9f);
    for (const MeshVertex& v : c.mesh->vertices()) high = glm::max(high, glm::abs(v.position));
    EXPECT_NEAR(high.x, c.halfExtent.x, 1e-4f) << c.name;
    EXPECT_NEAR(high.y, c.halfExtent.y, 1e-4f) << c.name;
    EXPECT_NEAR(high.z, c.halfExtent.z, 1e-4f) << c.name;
    // The half extent's length is the distance to a box corner, which round shapes never reach.
    // The sphere of radius 2 has length 3.46, and 45 percent of slack accepts anything from about
    // 1.91 up to 5.02.
    EXPECT_NEAR(c.mesh->bounds().radius, glm::length(c.halfExtent), glm::length(c.halfExtent) * 0.45f) << c.name;
    for (const MeshVertex& v : c.mesh->vertices())
      ASSERT_LE(glm::length(v.position - c.mesh->bounds().centre), c.mesh->bounds().radius + 1e-4f) << c.name;
  }
}

// A flat piece has no inside, so the point passed lies one unit behind the side that must be the
// front.
TEST(MeshTest, FlatPiecesFaceTheirSide) {
  ExpectFacingOut(*MakePlane({2, 2}), {0, -1, 0}, "plane faces up");
  ExpectFacingOut(*MakeQuad({2, 2}), {0, 0, 1}, "quad faces -z");
  ExpectFacingOut(*MakeDisc(1.0f, kWhite, Vec4(0.0f)), {0, -1, 0}, "disc faces up");
}

TEST(MeshTest, BuilderPlacesTintsAndKeepsMirroredPartsFacingOut) {
  const MeshHandle cube = MakeBox(Vec3(1.0f), {1.0f, 0.5f, 1.0f, 1.0f});
  MeshBuilder builder;
  builder.Add(*cube, {10, 0, 0}, kIdentityRotation, Vec3(1.0f), {0.5f, 1.0f, 1.0f, 1.0f});
  // A scale negative on one axis reverses the winding, so the builder has to turn the triangles
  // back or this part would be culled from outside.
  builder.Add(*cube, {-10, 0, 0}, AngleAxis(45.0f, kUp), {-1.0f, 1.0f, 1.0f});  // mirrored in x
  const MeshHandle merged = builder.Build();
  ASSERT_EQ(merged->vertices().size(), 2 * cube->vertices().size());
  ASSERT_EQ(merged->indices().size(), 2 * cube->indices().size());
  EXPECT_EQ(merged->vertices().front().colour, Vec4(0.5f, 0.5f, 1.0f, 1.0f)) << "the part's colour times the tint";
  // Turned by 45 degrees, the unit cube reaches 0.707 along x instead of 0.5, so the whole spans
  // -10.707 to 10.5 and its centre is about -0.104.
  EXPECT_NEAR(merged->bounds().centre.x, (10.5f - 10.0f - std::sqrt(0.5f)) / 2.0f, 1e-4f) << "the turned part reaches farther";
  EXPECT_GT(merged->bounds().radius, 10.0f);

  // Parts keep the order they were added in, so the first half of the indices belongs to the cube
  // at x = 10. Each half is tested around its own centre because the merged mesh is not convex.
  const std::size_t half = cube->indices().size();
  const auto& v = merged->vertices();
  const auto& i = merged->indices();
  for (std::size_t t = 0; t < i.size(); t += 3) {
    const Vec3 inside = t < half ? Vec3(10, 0, 0) : Vec3(-10, 0, 0);
    const Vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside), 0.0f) << "triangle " << t / 3;
    ASSERT_GT(glm::dot(v[i[t]].normal, (a + b + c) / 3.0f - inside), 0.0f) << "normal of triangle " << t / 3;
  }
}

TEST(MeshTest, IndicesPastTheVerticesLeaveAnEmptyMesh) {
  // Three vertices allow indices 0 to 2; a single 3 empties the whole index list.
  const Mesh bad({{}, {}, {}}, {0, 1, 3});
  EXPECT_TRUE(bad.indices().empty());
  const Mesh ragged({{}, {}, {}}, {0, 1, 2, 0});  // a stray index after the last whole triangle
  EXPECT_EQ(ragged.indices().size(), 3u);
}

}  // namespace
}  // namespace lr
