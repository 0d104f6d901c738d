// What the scene reading finds each frame (GatherScene), held against a plain walk of the
// scene: the world keeps its renderers in scene order as they switch on and off, so the
// reading must find exactly what the walk finds, in the walk's order, whatever happened
// between frames; and the spheres it culls with follow what moved.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/view_set.h"
#include "engine/render/scene_view.h"
#include "engine/render/visibility.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/model_view.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/world.h"

namespace lr {
namespace {

// The reading's meaning: every enabled renderer with a mesh and a material on a shown object
// outside a model view, depth first, an object's components before its children.
void Walk(const GameObject& o, std::vector<const MeshRenderer*>& out) {
  if (!o.activeInHierarchy() || o.destroyed() || o.GetComponent<ModelView>()) return;
  for (const auto& c : o.components()) {
    const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
    if (r && !r->destroyed() && r->enabled() && r->mesh && r->material && !r->mesh->indices().empty()) out.push_back(r);
  }
  for (int i = 0; i < o.childCount(); ++i) Walk(*o.child(i), out);
}

class SceneReading : public ::testing::Test {
 protected:
  SceneReading() : world(services), view(world) {
    services.screen = &screen;
    world.SetStage(StageSlot::Visibility, &view);
    world.CreateObject("eye").AddComponent<Camera>().farClipPlane = 100.0f;
  }

  std::vector<const MeshRenderer*> Walked() const {
    std::vector<const MeshRenderer*> out;
    for (const GameObject* root : world.roots()) Walk(*root, out);
    return out;
  }

  std::vector<const MeshRenderer*> Read() {
    world.RunFrame(1.0f / 60.0f);
    std::vector<const MeshRenderer*> out;
    for (const DrawItem& item : view.snapshot().items) out.push_back(item.renderer);
    return out;
  }

  const DrawItem* ItemOf(const MeshRenderer& r) const {
    for (const DrawItem& item : view.snapshot().items)
      if (item.renderer == &r) return &item;
    return nullptr;
  }

  Screen screen;
  Services services;
  World world;
  VisibilityStage view;
  MeshHandle box = MakeBox(Vec3(1.0f));
  MaterialHandle material = MakeMaterial(kWhite);
};

// The cases one at a time, each against the walk: a renderer switched off and on, its object
// hidden and shown as a pool does, moved under a hidden parent and back, an object added
// before others under a parent that came later, a model view above, a renderer destroyed.
TEST_F(SceneReading, FindsWhatTheWalkFindsInItsOrderAsThingsSwitch) {
  GameObject& road = world.CreateObject("road");
  GameObject& a = world.CreateObject("a", &road);
  GameObject& b = world.CreateObject("b", &road);
  GameObject& c = world.CreateObject("c");
  GameObject& hidden = world.CreateObject("hidden");
  hidden.SetActive(false);
  MeshRenderer& ra = a.AddComponent<MeshRenderer>(box, material);
  MeshRenderer& rb = b.AddComponent<MeshRenderer>(box, material);
  MeshRenderer& rc = c.AddComponent<MeshRenderer>(box, material);
  MeshRenderer& rroad = road.AddComponent<MeshRenderer>(box, material);  // added last, read before its children
  using List = std::vector<const MeshRenderer*>;
  EXPECT_EQ(Read(), (List{&rroad, &ra, &rb, &rc}));

  const struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"a renderer switched off", [&] { rb.SetEnabled(false); }},
      {"and on again", [&] { rb.SetEnabled(true); }},
      {"a pooled object put back", [&] { a.SetActive(false); }},
      {"and taken out again", [&] { a.SetActive(true); }},
      {"its parent hidden", [&] { road.SetActive(false); }},
      {"its parent shown", [&] { road.SetActive(true); }},
      {"moved under a hidden parent", [&] { a.SetParent(&hidden); }},
      {"the hidden parent shown", [&] { hidden.SetActive(true); }},
      {"moved back: now after b", [&] { a.SetParent(&road); }},
      {"its mesh taken away", [&] { rc.mesh = nullptr; }},
      {"and given back", [&] { rc.mesh = box; }},
      {"a model view above", [&] { road.AddComponent<ModelView>(); }},
      {"the model view gone", [&] { world.Destroy(road.GetComponent<ModelView>()); }},
      {"a renderer destroyed", [&] { world.Destroy(&rb); }},
      {"an object destroyed", [&] { world.Destroy(&c); }},
      {"a hidden object's renderer switched off and its object shown", [&] {
         road.SetActive(false);
         ra.SetEnabled(false);
         road.SetActive(true);
       }},
      {"switched on while its parent is hidden", [&] {
         road.SetActive(false);
         ra.SetEnabled(true);
       }},
      {"the parent shown", [&] { road.SetActive(true); }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Read(), Walked()) << step.what;
  }
  EXPECT_EQ(Read(), (List{&rroad, &ra}));
}

// Many changes between frames, and many frames: a seeded run of random switches, moves,
// destructions and additions, read against the walk after each frame.
TEST_F(SceneReading, StaysTheWalksThroughARandomRunOfChanges) {
  std::mt19937 rng(7);
  std::vector<Ref<GameObject>> objects;
  const auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8; ++tries)
      if (GameObject* o = objects[rng() % objects.size()].get()) return o;
    return nullptr;
  };
  for (int i = 0; i < 24; ++i) {
    GameObject* parent = i > 3 ? pick() : nullptr;
    GameObject& o = world.CreateObject("o" + std::to_string(i), parent);
    if (i % 3 != 0) o.AddComponent<MeshRenderer>(box, material);
    objects.emplace_back(&o);
  }
  for (int frame = 0; frame < 300; ++frame) {
    for (int n = static_cast<int>(rng() % 4); n > 0; --n) {
      GameObject* o = pick();
      if (!o) continue;
      switch (rng() % 8) {
        case 0: o->SetActive(!o->activeSelf()); break;
        case 1:
          if (MeshRenderer* r = o->GetComponent<MeshRenderer>()) r->SetEnabled(!r->enabled());
          break;
        case 2: o->SetParent(rng() % 4 == 0 ? nullptr : pick()); break;
        case 3:
          if (rng() % 3 == 0) world.Destroy(o);
          break;
        case 4: {
          GameObject& added = world.CreateObject("late", rng() % 2 ? o : nullptr);
          added.AddComponent<MeshRenderer>(box, material);
          objects.emplace_back(&added);
          break;
        }
        case 5: o->AddComponent<MeshRenderer>(box, material); break;
        case 6:
          if (MeshRenderer* r = o->GetComponent<MeshRenderer>(); r && rng() % 2) world.Destroy(r);
          break;
        default: o->SetInterpolated(!o->interpolated()); break;
      }
    }
    if (GameObject* o = pick(); o && frame % 2 == 0)
      o->transform().SetLocalPosition(Vec3(static_cast<float>(rng() % 9), 0.0f, static_cast<float>(rng() % 40)));
    ASSERT_EQ(Read(), Walked()) << "frame " << frame;
    // What was kept from the last reading is what a reading afresh makes.
    SceneSnapshot fresh;
    GatherScene(world, &fresh);
    ASSERT_EQ(fresh.items.size(), view.snapshot().items.size());
    for (std::size_t i = 0; i < fresh.items.size(); ++i) {
      const DrawItem& kept = view.snapshot().items[i];
      EXPECT_EQ(kept.model, fresh.items[i].model) << "frame " << frame;
      EXPECT_EQ(kept.model, kept.renderer->transform().localToWorld()) << "frame " << frame;
      EXPECT_EQ(kept.centre, fresh.items[i].centre) << "frame " << frame;
      EXPECT_EQ(kept.radius, fresh.items[i].radius) << "frame " << frame;
    }
  }
}

// A world whose list no stage reads for a long while (notes taken in as they pile up, in the
// middle of the switching) still reads as the walk when it is read at last.
TEST(SceneReadingUnread, ManySwitchesWithNobodyReadingStillReadAsTheWalk) {
  Services services;
  World world(services);
  const MeshHandle box = MakeBox(Vec3(1.0f));
  const MaterialHandle material = MakeMaterial(kWhite);
  GameObject& pool = world.CreateObject("pool");
  std::vector<GameObject*> parts;
  for (int i = 0; i < 8; ++i) {
    parts.push_back(&world.CreateObject("part", &pool));
    parts.back()->AddComponent<MeshRenderer>(box, material);
  }
  for (int round = 0; round < 20000; ++round) {  // some thousands of notes
    GameObject& part = *parts[static_cast<std::size_t>(round * 5 % 8)];
    part.SetActive(!part.activeSelf());
    if (round % 7 == 0) pool.SetActive(!pool.activeSelf());
  }
  pool.SetActive(true);
  std::vector<const MeshRenderer*> walked;
  Walk(pool, walked);
  SceneSnapshot snapshot;
  GatherScene(world, &snapshot);
  std::vector<const MeshRenderer*> read;
  for (const DrawItem& item : snapshot.items) read.push_back(item.renderer);
  EXPECT_EQ(read, walked);
  EXPECT_FALSE(walked.empty());
}

// The spheres are kept between frames: a moved object, an object below a moved parent and a
// renderer given another mesh are culled where they are now.
TEST_F(SceneReading, KeptSpheresFollowMovesParentsAndMeshes) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent);
  child.transform().SetLocalPosition({0, 0, 10});
  MeshRenderer& r = child.AddComponent<MeshRenderer>(box, material);
  Read();
  ASSERT_TRUE(ItemOf(r));
  EXPECT_EQ(ItemOf(r)->centre, Vec3(0, 0, 10));

  child.transform().SetLocalPosition({0, 0, 20});
  Read();
  EXPECT_EQ(ItemOf(r)->centre, Vec3(0, 0, 20)) << "the object moved";
  parent.transform().SetPosition({5, 0, 0});
  Read();
  EXPECT_EQ(ItemOf(r)->centre, Vec3(5, 0, 20)) << "its parent moved";
  EXPECT_EQ(ItemOf(r)->model, child.transform().localToWorld());
  const float small = ItemOf(r)->radius;
  r.mesh = MakeBox(Vec3(4.0f));
  Read();
  EXPECT_FLOAT_EQ(ItemOf(r)->radius, small * 4.0f) << "another mesh";
  parent.transform().SetLocalScale(Vec3(2.0f));
  Read();
  EXPECT_FLOAT_EQ(ItemOf(r)->radius, small * 8.0f) << "its parent scaled";
}

// A turn as drawn moves the picture only: the transform and the physics-state matrix stay,
// the drawn matrix turns, and an off-centre mesh is culled by a sphere that holds it at any
// turn.
TEST_F(SceneReading, ADrawnTurnTurnsThePictureOnly) {
  GameObject& disc = world.CreateObject("disc");
  disc.transform().SetPosition({0, 0, 10});
  Mesh offCentre({{Vec3(1, -0.5f, 0)}, {Vec3(3, -0.5f, 0)}, {Vec3(2, 0.5f, 0)}}, {0, 1, 2});
  MeshRenderer& r = disc.AddComponent<MeshRenderer>(std::make_shared<const Mesh>(offCentre), material);
  Read();
  const Mat4 before = ItemOf(r)->model;
  const float plainRadius = ItemOf(r)->radius;

  r.drawnTurn = AngleAxis(90.0f, kUp);
  Read();
  const DrawItem& turned = *ItemOf(r);
  EXPECT_EQ(turned.model, before);
  EXPECT_EQ(disc.transform().rotation(), kIdentityRotation);
  const Vec3 tip = Vec3(turned.drawn * Vec4(3, -0.5f, 0, 1));
  EXPECT_NEAR(tip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(tip.z, 7.0f, 1e-5f);  // (3, 0, 0) turned a quarter about y is (0, 0, -3)
  EXPECT_EQ(turned.centre, Vec3(0, 0, 10));
  EXPECT_GT(turned.radius, plainRadius);
  for (const Vec3 corner : {Vec3(1, -0.5f, 0), Vec3(3, -0.5f, 0), Vec3(2, 0.5f, 0)}) {
    const Vec3 drawn = Vec3(turned.drawn * Vec4(corner, 1));
    EXPECT_LE(glm::length(drawn - turned.centre), turned.radius + 1e-5f);
  }
}

// A reading nothing draws from leaves the drawn poses out and nothing else: the same items in
// the same order with the same matrices, spheres, layers and fade groups, cameras and
// lighting, so culling and the hooks see the same scene.
TEST_F(SceneReading, AReadingWithoutDrawnPosesHoldsTheSameScene) {
  GameObject& runner = world.CreateObject("runner");
  runner.SetInterpolated(true);
  runner.SetFadesInFront(true);
  runner.transform().SetPosition({1, 0, 8});
  runner.AddComponent<MeshRenderer>(box, material);
  GameObject& arm = world.CreateObject("arm", &runner);
  arm.transform().SetLocalPosition({0.5f, 1, 0});
  arm.AddComponent<MeshRenderer>(box, material);
  GameObject& coin = world.CreateObject("coin");
  coin.transform().SetPosition({-2, 0, 30});
  coin.SetLayer(3);
  coin.AddComponent<MeshRenderer>(box, material).drawnTurn = AngleAxis(30.0f, kUp);
  world.RunFrame(1.0f / 60.0f);
  runner.transform().SetPosition({1, 0, 9});  // moved after the frame: its world pose is made anew

  SceneSnapshot drawn, plain;
  GatherScene(world, &drawn);
  GatherScene(world, &plain, false);
  EXPECT_TRUE(drawn.drawn);
  EXPECT_FALSE(plain.drawn);
  ASSERT_EQ(plain.items.size(), drawn.items.size());
  for (std::size_t i = 0; i < plain.items.size(); ++i) {
    const DrawItem& a = plain.items[i];
    const DrawItem& b = drawn.items[i];
    SCOPED_TRACE(a.renderer->gameObject().name());
    EXPECT_EQ(a.renderer, b.renderer);
    EXPECT_EQ(a.model, b.model);
    EXPECT_EQ(a.centre, b.centre);
    EXPECT_EQ(a.radius, b.radius);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.fadeGroup, b.fadeGroup);
  }
  EXPECT_EQ(plain.cameras, drawn.cameras);
  EXPECT_EQ(plain.lighting.fogEnd, drawn.lighting.fogEnd);
}

// The matrix the reading makes for a moved transform is the transform's own: turned, scaled
// (unevenly, mirrored, flat), below turned and scaled parents, at the origin and far out.
TEST(ReadMatrix, IsTheTransformsOwn) {
  Services services;
  World world(services);
  GameObject& top = world.CreateObject("top");
  GameObject& mid = world.CreateObject("mid", &top);
  GameObject& leaf = world.CreateObject("leaf", &mid);
  struct Pose {
    Vec3 at, degrees, scale;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},           {{1.5f, -2, 7}, {10, 20, 30}, {1, 1, 1}},
                        {{0, 0, 0}, {90, 0, 0}, {2, 0.5f, 3}},        {{-3, 4, 9000}, {0, 180, 0}, {-1, 1, 1}},
                        {{0.25f, 0, -0.5f}, {33, -71, 128}, {0, 1, 2}}, {{12345.6f, -0.0f, 3}, {-45, 45, -45}, {1e-3f, 1e3f, 1}}};
  for (const Pose& above : poses) {
    for (const Pose& own : poses) {
      top.transform().SetPosition(above.at);
      top.transform().SetEulerAngles(above.degrees);
      top.transform().SetLocalScale(above.scale);
      mid.transform().SetLocalPosition({1, 2, 3});
      mid.transform().SetLocalEulerAngles({0, 15, 0});
      leaf.transform().SetLocalPosition(own.at);
      leaf.transform().SetLocalEulerAngles(own.degrees);
      leaf.transform().SetLocalScale(own.scale);
      for (const GameObject* o : {&top, &mid, &leaf}) {
        const Mat4 read = ViewSet::WorldMatrix(o->transform());
        EXPECT_EQ(read, o->transform().localToWorld()) << o->name();
        EXPECT_EQ(ViewSet::WorldMatrix(o->transform()), read) << o->name() << ": once made, the transform's";
      }
    }
  }
}

// Culling many spheres at once finds what the test of each sphere alone finds: spheres
// strewn round a turned camera and set on each of its planes (just inside, on it, just out),
// on layers drawn, not drawn and drawn less far, a perspective and an orthographic view.
TEST(CullingMany, FindsWhatEachSphereAloneFinds) {
  Services services;
  World world(services);
  GameObject& eye = world.CreateObject("eye");
  Camera& camera = eye.AddComponent<Camera>();
  camera.farClipPlane = 80.0f;
  camera.cullingMask = ~(1u << 3);
  camera.layerCullDistances[5] = 20.0f;
  eye.transform().SetPosition({3.0f, 2.0f, -4.0f});
  eye.transform().SetEulerAngles({12.0f, 30.0f, 0.0f});
  const MeshHandle box = MakeBox(Vec3(1.0f));
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-50.0f, 50.0f), size(0.0f, 6.0f);
  for (const bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic);
    camera.orthographic = orthographic;
    camera.orthographicSize = 20.0f;
    const ViewVolume volume = MakeViewVolume(camera, 0.75f);
    SceneSnapshot snapshot;
    for (int i = 0; i < 3000; ++i) {
      DrawItem item;
      item.centre = Vec3(spread(random), spread(random), spread(random));
      item.radius = size(random);
      item.layer = i % 7;
      snapshot.items.push_back(item);
    }
    for (const Vec4& plane : volume.planes) {
      for (const float off : {-1e-3f, 0.0f, 1e-3f}) {
        DrawItem item;
        item.radius = 1.5f;
        // A point of the plane near the eye, moved out along its normal to touch it.
        item.centre = volume.eye + volume.forward * 5.0f - Vec3(plane) * (glm::dot(Vec3(plane), volume.eye + volume.forward * 5.0f) + plane.w) -
                      Vec3(plane) * (item.radius + off);
        item.layer = 5;
        snapshot.items.push_back(item);
        item.layer = 0;
        snapshot.items.push_back(item);
      }
    }
    std::vector<std::uint32_t> seen;
    CullItems(snapshot, camera, volume, &seen);
    std::vector<std::uint32_t> alone;
    for (std::size_t i = 0; i < snapshot.items.size(); ++i) {
      const DrawItem& item = snapshot.items[i];
      if (SphereInView(volume, camera, item.centre, item.radius, item.layer)) alone.push_back(static_cast<std::uint32_t>(i));
    }
    EXPECT_EQ(seen, alone);
    EXPECT_GT(alone.size(), 100u);
    EXPECT_LT(alone.size(), snapshot.items.size() - 100u);
  }
}

}  // namespace
}  // namespace lr
