// Frames drawn offscreen: what shows where, what must not show, lighting, fog, culling,
// cameras, transparency, shadows and the call count of shared meshes.

#include <functional>

#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

// The middle of the fixture's default 180 by 320 picture. Rows count upwards from the bottom: the
// first test finds ground at row 5 and sky at row 315.
constexpr int kCentreX = 90, kCentreY = 160;

TEST_F(RenderTest, KnownSceneShowsSkyBoxAndGround) {
  BuildKnownScene(*world);
  Frames(1);
  const FrameImage image = Frame();
  // A wrong size has to stop the test here, since the pixel positions below hold only for this
  // one.
  ASSERT_EQ(image.width, 180);
  ASSERT_EQ(image.height, 320);
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY), kBoxRed)) << "the box fills the middle";
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, 5), kGroundGreen)) << "the ground fills the bottom";
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, 315), kSky)) << "the sky fills the top";
  // The box is a unit cube 6 units ahead: with a 60 degree view it spans about a sixth of the height.
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY + 20), kBoxRed));
  // At the box's distance of about 6.1 units the 320 rows cover about 7 units, or 46 rows a unit.
  // Half the box is then some 23 pixels either way, so 20 is inside while 45 up and 40 across are
  // outside.
  EXPECT_FALSE(Near(PixelAt(image, kCentreX, kCentreY + 45), kBoxRed));
  EXPECT_FALSE(Near(PixelAt(image, kCentreX + 40, kCentreY), kBoxRed));
  EXPECT_EQ(renderer->stats().cameras, 1);
  EXPECT_EQ(renderer->stats().objectsDrawn, 2);
}

TEST_F(RenderTest, HiddenSwitchedOffOrEmptyRenderersDrawNothing) {
  const KnownScene scene = BuildKnownScene(*world);
  GameObject& holder = world->CreateObject("holder");
  // The holder gives the box a parent that can be hidden in its place. The ASSERT below makes sure
  // the box still shows in the middle before anything is switched.
  scene.box->SetParent(&holder);
  Frames(1);
  ASSERT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed));

  MeshRenderer& r = *scene.box->GetComponent<MeshRenderer>();
  // Kept aside so that the show steps can put back what the hide steps set to null.
  const MeshHandle mesh = r.mesh;
  const MaterialHandle material = r.material;
  const struct {
    const char* name;
    std::function<void()> hide, show;
  } cases[] = {
      {"object hidden", [&] { scene.box->SetActive(false); }, [&] { scene.box->SetActive(true); }},
      {"parent hidden", [&] { holder.SetActive(false); }, [&] { holder.SetActive(true); }},
      {"renderer switched off", [&] { r.SetEnabled(false); }, [&] { r.SetEnabled(true); }},
      {"no mesh", [&] { r.mesh = nullptr; }, [&] { r.mesh = mesh; }},
      {"no material", [&] { r.material = nullptr; }, [&] { r.material = material; }},
  };
  // Each case undoes its own change and proves it, so the next one starts from the full scene
  // again.
  for (const auto& c : cases) {
    c.hide();
    Frames(1);
    // The middle ray drops 1 unit over 6 from a height of 1.5, so with the box gone it meets the
    // ground at z = 9.
    EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kGroundGreen)) << c.name << ": the ground behind shows";
    EXPECT_EQ(renderer->stats().objectsDrawn, 1) << c.name;
    c.show();
    Frames(1);
    EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed)) << c.name << ": back again";
  }
}

TEST_F(RenderTest, LightFallsOnTheFacesTurnedToIt) {
  const KnownScene scene = BuildKnownScene(*world);
  RenderSettings& light = world->CreateObject("light").AddComponent<RenderSettings>();
  // On a white material the face turned to the light gets 0.2 + 0.8 * 1.0 = 1.0, and one turned
  // away keeps the 0.2.
  light.ambientColour = Vec3(0.2f);
  light.lightColour = Vec3(1.0f);
  light.lightIntensity = 0.8f;
  MeshRenderer& box = *scene.box->GetComponent<MeshRenderer>();
  box.material = MakeMaterial(kWhite, Shading::Lit);
  // A normal merely multiplied by this scale would come out a quarter long on the near face,
  // giving 0.2 + 0.8 * 0.25 = 0.4 instead of 1.0.
  scene.box->transform().SetLocalScale({3.0f, 0.5f, 0.25f});  // uneven scale must not bend the normals

  // The direction is the way the light travels, so +z strikes the face whose normal is -z.
  light.lightDirection = {0.0f, 0.0f, 1.0f};  // from behind the camera onto the box's near face
  Frames(1);
  const float lit = PixelAt(Frame(), kCentreX, kCentreY).x;
  light.lightDirection = {0.0f, 0.0f, -1.0f};  // onto its far face: the near one has ambient only
  Frames(1);
  const float dark = PixelAt(Frame(), kCentreX, kCentreY).x;
  EXPECT_NEAR(lit, 1.0f, 0.03f);
  EXPECT_NEAR(dark, 0.2f, 0.03f);
}

TEST_F(RenderTest, FogTakesFarObjectsToItsColour) {
  const KnownScene scene = BuildKnownScene(*world);
  RenderSettings& settings = world->CreateObject("settings").AddComponent<RenderSettings>();
  settings.fog = true;
  settings.fogColour = {1.0f, 1.0f, 1.0f};
  settings.fogStart = 3.0f;
  settings.fogEnd = 5.0f;  // the box is 6 away: all fog
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kWhite));
  // Fog has to be worked out for each pixel: the plane's corners are some 45 units away, and fog
  // blended between them would cover this near spot as well.
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, 5), kGroundGreen)) << "the ground's near end, 2.4 away, is clear though its corners are far";
  // The material is changed in place through the renderer's handle; the ground has a material of
  // its own and keeps its fog.
  scene.box->GetComponent<MeshRenderer>()->material->fog = false;
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed)) << "a material may stay out of the fog";
}

TEST_F(RenderTest, FarClipAndLayerCullDistancesLeaveObjectsOut) {
  const KnownScene scene = BuildKnownScene(*world);
  Camera& camera = *scene.camera->GetComponent<Camera>();
  // The layer number is both the index into the cull distances and the bit in the culling mask.
  scene.box->SetLayer(10);
  camera.layerCullDistances[10] = 15.0f;  // farther than the box: drawn
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed));
  camera.layerCullDistances[10] = 4.0f;  // the box lies wholly beyond: left out, the ground still drawn
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kGroundGreen));
  camera.layerCullDistances[10] = 0.0f;
  camera.farClipPlane = 3.0f;
  Frames(1);
  // The far plane at 3 cuts off the ground at the middle as well, about 9 away, so this asks only
  // that the red is gone.
  EXPECT_FALSE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed));
  // Clears bit 10 and leaves the other layers on. The far plane must go back out in the same step,
  // or the ground expected behind the box would be missing too.
  camera.cullingMask = ~(1u << 10);
  camera.farClipPlane = 200.0f;
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kGroundGreen)) << "a masked-out layer is not drawn";
}

TEST_F(RenderTest, OrthographicCameraShowsTheBoxAtItsTrueSize) {
  const KnownScene scene = BuildKnownScene(*world);
  // The camera is levelled at the box's own height so that it sees the front face squarely,
  // centred in the picture.
  scene.camera->transform().SetPosition({0.0f, 0.5f, 0.0f});
  scene.camera->transform().SetRotation(kIdentityRotation);
  Camera& camera = *scene.camera->GetComponent<Camera>();
  camera.orthographic = true;
  // With 320 rows for 2 units, the box's half height is 80 rows: 70 from the middle is inside it
  // and 90 is outside. Distance plays no part in this view.
  camera.orthographicSize = 1.0f;  // the view is 2 units high: the unit box fills the middle half
  Frames(1);
  const FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY + 70), kBoxRed));
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY - 70), kBoxRed));
  EXPECT_FALSE(Near(PixelAt(image, kCentreX, kCentreY + 90), kBoxRed));
  EXPECT_FALSE(Near(PixelAt(image, kCentreX, kCentreY - 90), kBoxRed));
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndTheLastIsMain) {
  const KnownScene scene = BuildKnownScene(*world);
  GameObject& overlay = world->CreateObject("overlay camera");
  overlay.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // looks away from everything: only its clear shows
  Camera& top = overlay.AddComponent<Camera>();
  // The greater depth makes this camera draw after the scene's, so its full clear wipes out the
  // picture below.
  top.depth = 1.0f;
  top.clearColour = {1.0f, 1.0f, 0.0f, 1.0f};
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), top.clearColour));
  EXPECT_EQ(FindMainCamera(*world), &top);
  EXPECT_EQ(renderer->stats().cameras, 2);

  top.clear = CameraClear::DepthOnly;  // draws over the lower camera's picture
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), kBoxRed));
  // A camera switched off is neither counted nor eligible as the main one, which falls back to the
  // scene's camera.
  top.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(FindMainCamera(*world), scene.camera->GetComponent<Camera>());
  EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(RenderTest, NoCameraDrawsABlackFrame) {
  const KnownScene scene = BuildKnownScene(*world);
  scene.camera->SetActive(false);
  Frames(1);
  // The sky is the camera's clear colour, so without a camera even the background is black,
  // although the box and the ground are still active.
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), {0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(renderer->stats().sceneDrawCalls, 0);
}

TEST_F(RenderTest, TransparentObjectsBlendOverWhatIsBehind) {
  BuildKnownScene(*world);
  GameObject& glass = world->CreateObject("glass");
  // At z = 4 the middle ray is at height 1.5 - 4/6 = 0.83, within the quad's span of 0 to 1, so
  // the pixel read looks through the glass at the box.
  glass.transform().SetPosition({0.0f, 0.5f, 4.0f});
  glass.AddComponent<MeshRenderer>(MakeQuad({1.0f, 1.0f}), MakeMaterial({0.0f, 0.0f, 1.0f, 0.5f}, Shading::Unlit, Blend::Alpha));
  Frames(1);
  // Half of (0, 0, 1) plus half of the box's (0.9, 0.1, 0.1).
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), {0.45f, 0.05f, 0.55f, 1.0f})) << "half blue over the red box";

  glass.GetComponent<MeshRenderer>()->material->blend = Blend::Additive;
  Frames(1);
  // Additive leaves the red whole and adds the blue times its alpha: 0.1 + 1 * 0.5 = 0.6.
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, kCentreY), {0.9f, 0.1f, 0.6f, 1.0f})) << "added half blue";
}

TEST_F(RenderTest, BlobShadowDarkensTheGroundBelowItsObject) {
  const KnownScene scene = BuildKnownScene(*world);
  // The box stands where the shadow is to fall and would cover it.
  scene.box->SetActive(false);
  GameObject& runner = world->CreateObject("runner");
  runner.transform().SetPosition({0.0f, 0.0f, 6.0f});
  BlobShadow& shadow = runner.AddComponent<BlobShadow>();
  shadow.radius = 1.0f;
  shadow.opacity = 0.5f;
  // The point of the ground 6 ahead, seen from the camera 1.5 up, sits below the middle of the picture.
  const int groundY = kCentreY - 22;
  Frames(1);
  // The line to that ground point dips 14.0 degrees and the camera itself 9.5, leaving 4.6 below
  // the middle; tan 4.6 / tan 30 * 160 rows is about 22.
  const Vec4 shaded = PixelAt(Frame(), kCentreX, groundY);
  EXPECT_NEAR(shaded.y, kGroundGreen.y * 0.5f, 0.05f) << "half dark at the centre";

  // The probe gives the same ground height for any point, which puts the ground 10.5 below the
  // runner once it is raised to 10.
  shadow.groundProbe = [](Vec3) { return std::optional<float>(-0.5f); };  // the ground is lower than it looks
  runner.transform().SetPosition({0.0f, 10.0f, 6.0f});  // higher than the fade height: no shadow
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), kCentreX, groundY), kGroundGreen));
}

TEST_F(RenderTest, TwoThousandObjectsSharingMeshesDrawInFewCalls) {
  BuildKnownScene(*world);
  const MeshHandle meshes[] = {MakeBox(Vec3(0.3f)), MakeSphere(0.2f), MakeCylinder(0.15f, 0.4f), MakeCapsule(0.15f, 0.5f)};
  const MaterialHandle materials[] = {MakeMaterial(kBoxRed), MakeMaterial(kWhite), MakeMaterial({0.2f, 0.2f, 1.0f, 1.0f}, Shading::Unlit),
                                      MakeMaterial({1.0f, 0.8f, 0.0f, 1.0f})};
  for (int i = 0; i < 2000; ++i) {
    GameObject& o = world->CreateObject("piece");
    // Forty columns, ten rows and five layers, from x -2 to 1.9, y 0.5 to 3.2 and z 8 to 16. The
    // whole block has to stay in view, or the count of drawn objects falls short.
    o.transform().SetPosition({static_cast<float>(i % 40) * 0.1f - 2.0f, 0.5f + static_cast<float>(i / 40 % 10) * 0.3f,
                               8.0f + static_cast<float>(i / 400) * 2.0f});
    // Dividing by 4 before the second remainder makes every 16 objects in a row cover all 16
    // pairs, 125 times over; i = 6 takes mesh 2 and material 1. Using i % 4 for both would give
    // only 4 pairs.
    o.AddComponent<MeshRenderer>(meshes[i % 4], materials[(i / 4) % 4]);
  }
  Frames(1);
  const RenderStats& stats = renderer->stats();
  // The 2000 pieces with the ground and the box; pieces hidden behind others count too.
  EXPECT_EQ(stats.objectsDrawn, 2002);
  EXPECT_LE(stats.sceneDrawCalls, 50);
  EXPECT_EQ(stats.sceneDrawCalls, 16 + 2) << "one call a mesh and material pair, plus the ground and the box";
}

}  // namespace
}  // namespace lr::test

namespace lr::test {
namespace {

TEST_F(RenderTest, OnDemandDrawsOnlyWhenTheFrameIsRead) {
  // Takes the fixture's own renderer off the world, so that the frames below go to the one made
  // here.
  world->SetStage(StageSlot::Drawing, nullptr);
  std::string error;
  std::unique_ptr<Renderer> lazy = Renderer::Create(*view, screen, RenderOutput::OnDemand, &error);
  ASSERT_TRUE(lazy) << error;
  world->SetStage(StageSlot::Drawing, lazy.get());
  FrameImage image;
  EXPECT_FALSE(lazy->ReadFrame(&image, &error)) << "no frame has run";

  const KnownScene scene = BuildKnownScene(*world);
  Frames(3);
  EXPECT_TRUE(lazy->hasFrame());
  // A frame only records the scene in this mode; the draw calls come with ReadFrame, so the counts
  // are filled in after it.
  EXPECT_EQ(lazy->stats().sceneDrawCalls, 0) << "frames ran without drawing";
  ASSERT_TRUE(lazy->ReadFrame(&image, &error)) << error;
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY), kBoxRed));
  EXPECT_EQ(lazy->stats().objectsDrawn, 2);

  // Five to the side is out of view at this distance, so the middle shows ground as soon as a
  // frame takes the move in. Until then a read must draw the recorded scene, not the live
  // transforms.
  scene.box->transform().SetPosition({5.0f, 0.5f, 6.0f});  // moved, but no frame has run since
  ASSERT_TRUE(lazy->ReadFrame(&image, &error));
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY), kBoxRed)) << "the frame read is the last one";
  Frames(1);
  ASSERT_TRUE(lazy->ReadFrame(&image, &error));
  EXPECT_TRUE(Near(PixelAt(image, kCentreX, kCentreY), kGroundGreen));
  // The renderer is a local and dies at the end of this test, before TearDown destroys the world,
  // so the world must not be left pointing at it.
  world->SetStage(StageSlot::Drawing, nullptr);
}

}  // namespace
}  // namespace lr::test
