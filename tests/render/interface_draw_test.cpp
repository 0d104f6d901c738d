// The widget draw list over the scene: flat triangles, pictures, alpha pictures coloured by
// their vertices, clip rectangles, picture updates, and lists that point outside themselves.

#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

void AddRect(UiDrawList& list, Vec2 low, Vec2 high, Vec4 colour, const UiPicture* picture = nullptr,
             Vec2 clipMin = Vec2(0.0f), Vec2 clipMax = Vec2(-1.0f)) {
  UiDrawCommand command;
  command.picture = picture;
  command.firstVertex = static_cast<std::uint32_t>(list.vertices.size());
  command.vertexCount = 6;
  command.clipMin = clipMin;
  command.clipMax = clipMax;
  const UiVertex a{low, {0, 0}, colour}, b{{high.x, low.y}, {1, 0}, colour}, c{high, {1, 1}, colour},
      d{{low.x, high.y}, {0, 1}, colour};
  list.vertices.insert(list.vertices.end(), {a, b, c, a, c, d});
  list.commands.push_back(command);
}

UiPicture Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  UiPicture p;
  p.width = w;
  p.height = h;
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
  return p;
}

TEST_F(RenderTest, InterfaceDrawsOverTheScene) {
  BuildKnownScene(*world);
  UiPicture magenta = Solid(2, 2, 255, 0, 255);
  UiPicture halfCover;  // a glyph-atlas-like picture: one byte a pixel
  halfCover.width = 1;
  halfCover.height = 1;
  halfCover.alphaOnly = true;
  halfCover.rgba = {128};

  UiDrawList list;
  AddRect(list, {0, 0}, {20, 20}, {1, 1, 0, 1});                                           // flat yellow
  AddRect(list, {30, 0}, {50, 20}, kWhite, &magenta);                                      // picture
  AddRect(list, {60, 0}, {80, 20}, {0, 0, 1, 1}, &halfCover);                             // half-covered blue
  AddRect(list, {100, 0}, {140, 20}, kWhite, nullptr, {100, 0}, {120, 20});                // clipped to its left half
  AddRect(list, {0, 300}, {180, 320}, {0, 0, 0, 0.5f});                                    // half-dark band over the sky
  renderer->SetInterface(&list);
  Frames(1);
  FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, 10, 10), {1, 1, 0, 1}));
  EXPECT_TRUE(Near(PixelAt(image, 40, 10), {1, 0, 1, 1}));
  EXPECT_TRUE(Near(PixelAt(image, 70, 10), {0.05f, 0.4f, 0.55f, 1.0f})) << "half blue over the ground";
  EXPECT_TRUE(Near(PixelAt(image, 110, 10), kWhite));
  EXPECT_TRUE(Near(PixelAt(image, 130, 10), kGroundGreen)) << "outside the clip the scene shows";
  EXPECT_TRUE(Near(PixelAt(image, 90, 310), kSky * 0.5f));
  EXPECT_TRUE(Near(PixelAt(image, 90, 160), kBoxRed)) << "no widget: the scene";
  EXPECT_EQ(renderer->stats().interfaceDrawCalls, 5);

  // New pixels under a new version show at the next frame; the same version is not sent again.
  for (std::size_t i = 0; i < magenta.rgba.size(); i += 4) magenta.rgba[i] = 0, magenta.rgba[i + 1] = 255;  // in place
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), 40, 10), {1, 0, 1, 1})) << "unchanged version: the texture is kept";
  EXPECT_EQ(renderer->stats().uploads, 0);
  ++magenta.version;
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), 40, 10), {0, 1, 1, 1}));
  EXPECT_EQ(renderer->stats().uploads, 1);

  renderer->SetInterface(nullptr);
  Frames(1);
  EXPECT_TRUE(Near(PixelAt(Frame(), 10, 10), kGroundGreen));
}

TEST_F(RenderTest, InterfaceCommandsOutsideTheirListDrawNothing) {
  BuildKnownScene(*world);
  UiPicture tooSmall;  // says 4x4 but holds one pixel
  tooSmall.width = 4;
  tooSmall.height = 4;
  tooSmall.rgba = {255, 255, 255, 255};
  UiDrawList list;
  AddRect(list, {0, 0}, {20, 20}, {1, 1, 0, 1});
  list.commands.back().vertexCount = 600;  // past the vertices
  AddRect(list, {30, 0}, {50, 20}, kWhite, &tooSmall);
  AddRect(list, {60, 0}, {80, 20}, {1, 1, 0, 1});  // a good one still draws
  renderer->SetInterface(&list);
  Frames(1);
  const FrameImage image = Frame();
  EXPECT_TRUE(Near(PixelAt(image, 10, 10), kGroundGreen));
  EXPECT_TRUE(Near(PixelAt(image, 40, 10), kGroundGreen));
  EXPECT_TRUE(Near(PixelAt(image, 70, 10), {1, 1, 0, 1}));
  EXPECT_EQ(renderer->stats().interfaceDrawCalls, 1);
}

}  // namespace
}  // namespace lr::test
