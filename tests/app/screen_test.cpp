// The game as a player sees it: a frame of the running program, in a window under a
// virtual X server and offscreen, read back from its PNG.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/app/console_process.h"
#include "tests/store/temp_dir.h"

namespace lr::test {
namespace {

struct Rgb {
  int r, g, b;
  bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, as stored
  Rgb At(int x, int yFromTop) const {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

bool ReadPng(const std::filesystem::path& path, PngImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

// The title over the game scene: sky above, the title band, then ground and tracks, trains
// and the runner.
void ExpectTheTitleScene(const PngImage& shot) {
  ASSERT_GT(shot.width, 0);
  const Rgb sky = shot.At(shot.width / 2, 5);
  EXPECT_GT(sky.b, sky.r) << "sky at the top";
  const Rgb ground = shot.At(shot.width / 2, shot.height * 19 / 20);
  EXPECT_FALSE(ground.b > ground.r && ground.b > ground.g) << "ground or track at the bottom";
  std::set<Rgb> colours;
  for (int y = 0; y < shot.height; y += 7)
    for (int x = 0; x < shot.width; x += 7) {
      const Rgb c = shot.At(x, y);
      colours.insert({c.r / 32, c.g / 32, c.b / 32});
    }
  EXPECT_GE(colours.size(), 8u) << "sky, band, letters, houses, runner, rails, sleepers and ground";
}

TEST(ScreenTest, TheOffscreenGameDrawsItsScene) {
  TempDir data;
  const std::filesystem::path shot = data / "shot.png";
  {
    ConsoleProcess game({"--render", "--screen", "270x480", "--data-dir", (data / "d").string()});
    ASSERT_TRUE(game.Send("step 400").ok());  // past the loading screen
    const JsonValue reply = game.Send("screenshot " + shot.string());
    ASSERT_TRUE(reply.ok()) << reply["error"].text;
  }
  PngImage image;
  ASSERT_TRUE(ReadPng(shot, image));
  EXPECT_EQ(image.width, 270);
  EXPECT_EQ(image.height, 480);
  ExpectTheTitleScene(image);
}

// A screenshot that cannot be written says why; one that can never writes through a link.
TEST(ScreenTest, ScreenshotErrorsSayWhyAndTheTemporaryFileIsTheGamesOwn) {
  TempDir data;
  ConsoleProcess game({"--render", "--screen", "90x160", "--data-dir", (data / "d").string()});
  ASSERT_TRUE(game.Send("step 2").ok());

  const JsonValue toFolder = game.Send("screenshot " + data.Path().string());
  EXPECT_FALSE(toFolder.ok());
  EXPECT_NE(toFolder["error"].text.find("Is a directory"), std::string::npos) << toFolder["error"].text;

  const std::string cut = (data / "a").string();
  const JsonValue withNul = game.Send("screenshot \"" + cut + std::string(1, '\0') + "b.png\"");
  EXPECT_FALSE(withNul.ok());
  EXPECT_NE(withNul["error"].text.find("NUL"), std::string::npos) << withNul["error"].text;
  EXPECT_FALSE(std::filesystem::exists(cut));

  const std::filesystem::path shot = data / "shot.png";
  const std::filesystem::path victim = data / "victim";
  std::filesystem::create_symlink(victim, data / "shot.png.part");
  const JsonValue written = game.Send("screenshot " + shot.string());
  ASSERT_TRUE(written.ok()) << written["error"].text;
  EXPECT_FALSE(std::filesystem::exists(victim));
  PngImage image;
  EXPECT_TRUE(ReadPng(shot, image));
  EXPECT_EQ(image.width, 90);
  int left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
    left += entry.path().filename().string().rfind("shot.png.", 0) == 0 ? 1 : 0;
  EXPECT_EQ(left, 1) << "only the link is left beside the picture";
}

TEST(ScreenTest, TheWindowedGameShowsTheSameUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::filesystem::path shot = data / "window.png";
  // Under the sanitizers, the display's own libraries (the session bus, a GL driver loaded and
  // dropped at run time) leave allocations at exit that no suppression can name; the game's
  // leaks are checked by every other process test. The loading bar runs on real time, and
  // each of its steps ends at the first frame past its wait: slow frames (a sanitizer build
  // on a busy machine) stretch it well past its 5 s, so the title is read after 15 s.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 700x1100x24' " + LanerushPath() +
                              " --seconds 15 --screenshot " + shot.string() + " --data-dir " +
                              (data / "d").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  PngImage image;
  ASSERT_TRUE(ReadPng(shot, image));
  EXPECT_EQ(image.width, 540) << "the portrait window's default size";
  EXPECT_EQ(image.height, 960);
  ExpectTheTitleScene(image);
}

TEST(ScreenTest, TheScreenOptionSizesTheWindow) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir data;
  const std::filesystem::path shot = data / "window.png";
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1000x1000x24' " + LanerushPath() +
                              " --screen 360x640 --seconds 1 --screenshot " + shot.string() + " --data-dir " +
                              (data / "d").string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  PngImage image;
  ASSERT_TRUE(ReadPng(shot, image));
  EXPECT_EQ(image.width, 360);
  EXPECT_EQ(image.height, 640);
}

TEST(ScreenTest, TheHeadlessGameSaysItUsesTheNullSoundBackEnd) {
  TempDir data;
  const std::filesystem::path log = data / "log.txt";
  const std::string command = LanerushPath() + " --headless --seconds 0.1 --data-dir " + (data / "d").string() +
                              " 2>" + log.string() + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("null back end"), std::string::npos) << text;
  EXPECT_EQ(text.find("playing on"), std::string::npos) << text;
}

}  // namespace
}  // namespace lr::test
