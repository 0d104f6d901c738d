// Screenshots: the last drawn frame as a PNG, the right way up, and clear errors.

#include <png.h>

#include <filesystem>
#include <fstream>

#include "tests/render/render_fixture.h"

namespace lr::test {
namespace {

// Draws a known scene through the base fixture, has SaveScreenshot write it to disk, and reads the
// PNG back with libpng to compare single pixels. The failure test walks through the refusals in
// the order a caller could meet them. Each test works in its own temporary folder, named by
// process id and test name so that parallel runs don't collide, emptied before the test and
// removed after it.
class ScreenshotTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    folder = std::filesystem::temp_directory_path() /
             ("lr_screenshot_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    RenderTest::TearDown();
  }
  std::filesystem::path folder;
};

TEST_F(ScreenshotTest, WritesTheLastFrameAsPng) {
  BuildKnownScene(*world);
  Frames(2);
  const std::filesystem::path path = folder / "shot.png";
  std::string error;
  ASSERT_TRUE(SaveScreenshot(renderer.get(), path, &error)) << error;

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path.c_str())) << png.message;
  // Set between the two read calls: beginning the read fills in the file's own format, and
  // PNG_IMAGE_SIZE below depends on the one chosen here.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << png.message;
  EXPECT_EQ(png.width, 180u);
  EXPECT_EQ(png.height, 320u);
  // Rows are packed at three bytes a pixel, so at(90, 2) starts at byte (2 * 180 + 90) * 3 = 1350.
  const auto at = [&](int x, int rowFromTop) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(rowFromTop) * png.width + x) * 3];
    return Vec4(p[0], p[1], p[2], 255) / 255.0f;
  };
  EXPECT_TRUE(Near(at(90, 2), kSky)) << "the file starts with the top of the screen";
  EXPECT_TRUE(Near(at(90, 317), kGroundGreen));
  EXPECT_TRUE(Near(at(90, 160), kBoxRed));
  EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.part"));
}

TEST_F(ScreenshotTest, FailsClearlyWithoutARendererAFrameOrAWritablePlace) {
  std::string error;
  EXPECT_FALSE(SaveScreenshot(nullptr, folder / "a.png", &error));
  EXPECT_NE(error.find("--render"), std::string::npos) << error;

  // Must come before the first Frames call, while the renderer has drawn nothing.
  EXPECT_FALSE(SaveScreenshot(renderer.get(), folder / "b.png", &error));
  EXPECT_NE(error.find("no frame"), std::string::npos) << error;

  BuildKnownScene(*world);
  Frames(1);
  EXPECT_FALSE(SaveScreenshot(renderer.get(), folder / "missing" / "c.png", &error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  std::filesystem::create_directories(folder / "taken.png");  // a folder where the file should go
  EXPECT_FALSE(SaveScreenshot(renderer.get(), folder / "taken.png", &error));
  EXPECT_FALSE(std::filesystem::exists(folder / "taken.png.part"));
}

}  // namespace
}  // namespace lr::test
