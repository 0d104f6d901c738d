#include "scenes/mainlv.h"

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_picture.h"
#include "platform/world.h"

namespace scenes {

using namespace lr;

namespace {

// The light, the fog and the sky.
void BuildLook(World& world) {
  RenderSettings& look = world.CreateObject("lighting").AddComponent<RenderSettings>();
  look.fog = true;
  look.fogColour = {0.72f, 0.84f, 0.95f};
}

void BuildCamera(World& world) {
  GameObject& camera = world.CreateObject("Main Camera");
  camera.transform().SetPosition({0.0f, 4.2f, -7.0f});
  camera.transform().LookAt({0.0f, 1.0f, 8.0f});
  Camera& view = camera.AddComponent<Camera>();
  view.fieldOfView = 60.0f;
  view.farClipPlane = 300.0f;
  view.clearColour = {0.72f, 0.84f, 0.95f, 1.0f};
}

// Ground, three tracks of rails and sleepers, and a few standing boxes, until the track
// generator lays the real road.
void BuildGround(World& world) {
  GameObject& root = world.CreateObject("mainmap");
  GameObject& ground = world.CreateObject("ground", &root);
  ground.transform().SetPosition({0.0f, -0.2f, 100.0f});
  ground.AddComponent<MeshRenderer>(MakePlane({40.0f, 400.0f}), MakeMaterial({0.55f, 0.62f, 0.42f, 1.0f}));

  const MaterialHandle rail = MakeMaterial({0.45f, 0.45f, 0.5f, 1.0f});
  const MaterialHandle sleeper = MakeMaterial({0.42f, 0.3f, 0.22f, 1.0f});
  const MeshHandle railMesh = MakeBox({0.12f, 0.12f, 400.0f});
  const MeshHandle sleeperMesh = MakeBox({2.0f, 0.08f, 0.35f});
  for (const float lane : {-2.5f, 0.0f, 2.5f}) {
    for (const float side : {-0.7f, 0.7f}) {
      GameObject& r = world.CreateObject("rail", &root);
      r.transform().SetPosition({lane + side, -0.1f, 100.0f});
      r.AddComponent<MeshRenderer>(railMesh, rail);
    }
    for (int i = 0; i < 200; ++i) {
      GameObject& s = world.CreateObject("sleeper", &root);
      s.transform().SetPosition({lane, -0.17f, -10.0f + i * 2.0f});
      s.AddComponent<MeshRenderer>(sleeperMesh, sleeper);
    }
  }
  const struct {
    float lane, z;
    Vec3 size;
    Vec4 colour;
  } boxes[] = {
      {-2.5f, 14.0f, {2.0f, 3.0f, 10.0f}, {0.85f, 0.25f, 0.2f, 1.0f}},
      {2.5f, 26.0f, {2.0f, 3.0f, 10.0f}, {0.2f, 0.45f, 0.8f, 1.0f}},
      {0.0f, 20.0f, {2.0f, 1.0f, 0.4f}, {0.95f, 0.8f, 0.15f, 1.0f}},
  };
  for (const auto& b : boxes) {
    GameObject& box = world.CreateObject("box", &root);
    box.transform().SetPosition({b.lane, b.size.y * 0.5f - 0.2f, b.z});
    box.AddComponent<MeshRenderer>(MakeBox(b.size), MakeMaterial(b.colour));
  }
}

Label& AddLabel(World& world, GameObject& parent, const char* name, Vec2 position, float size) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<Widget>().Place({0.5f, 1.0f}, position, {1000.0f, size * 2.4f});
  Label& label = object.AddComponent<Label>();
  label.fontSize = size;
  label.alignment = LabelAlign::Centre;
  return label;
}

// The title in both of the game's languages.
void BuildTitle(World& world) {
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& band = world.CreateObject("titleband", &canvas);
  band.AddComponent<Widget>().Place({0.5f, 1.0f}, {0.0f, -230.0f}, {1080.0f, 330.0f});
  band.AddComponent<Panel>().colour = {0.1f, 0.12f, 0.2f, 0.55f};
  AddLabel(world, canvas, "titleenglish", {0.0f, -160.0f}, 96.0f).text = "Lane Rush";
  Label& arabic = AddLabel(world, canvas, "titlearabic", {0.0f, -300.0f}, 80.0f);
  world.FindIncludingHidden("titlearabic")->AddComponent<ArabicShaper>().text = "سباق المسارات";
  arabic.colour = {1.0f, 0.85f, 0.3f, 1.0f};
}

}  // namespace

void BuildMainlv(World& world) {
  BuildLook(world);
  BuildCamera(world);
  BuildGround(world);
  BuildTitle(world);
}

}  // namespace scenes
