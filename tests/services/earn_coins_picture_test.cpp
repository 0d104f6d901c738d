// The earn-coins tab drawn offscreen, in English and Arabic, online and with the no-internet
// banner down. With LR_SCREENSHOT_DIR set the pictures are also written there as PNGs.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "audio_settings/GameManager.h"
#include "economy/managerdata.h"
#include "engine/assembly/engine.h"
#include "engine/render/png_write.h"
#include "engine/services/curl_probe.h"
#include "platform/camera.h"
#include "platform/service_settings.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "scenes/screens/earn_coins.h"
#include "scenes/screens/ui_kit.h"
#include "services/BuyADS.h"
#include "tests/render/render_fixture.h"
#include "tests/store/temp_dir.h"
#include "tests/support/http_server.h"

// Under the sanitizers: the leak checker's stop-the-world tracer crashed at this program's exit
// (signal 11 in the tracer, after the test had passed) while the software GL driver's and the
// connection check's threads were winding down. The leak check is left out for this one
// drawing test; every other test program keeps it.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace lr::test {
namespace {

class EarnCoinsPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetDisplay();
    EngineOptions options;
    options.dataFolder = folder.Path();
    options.fixedClock = DateTime{};
    options.offscreen = true;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.stages = EngineStages::None();
    options.stages.interface = options.stages.animation = true;
    std::string error;
    engine = Engine::Create(options, &error);
    if (!engine) GTEST_SKIP() << "no offscreen drawing here: " << error;
    world = &engine->world();
    store = &engine->store();
    settings = ReadServiceSettings(LR_SHIPPED_SETTINGS);
    engine->services().settings = &settings;
    world->RegisterScene("shop", [this](World& w) {
      w.CreateObject("managerdata").AddComponent<managerdata>();
      w.CreateObject("Player").AddComponent<Playermuving>();
      GameManager& language = w.CreateObject("GameManager").AddComponent<GameManager>();
      GameObject& camera = w.CreateObject("camera");
      camera.AddComponent<Camera>().clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
      GameObject& canvasObject = w.CreateObject("canvas");
      Canvas& canvas = canvasObject.AddComponent<Canvas>();
      canvas.referenceSize = {1080.0f, 1920.0f};
      canvas.scaling = CanvasScaling::Expand;
      GameObject& tab = w.CreateObject("panel_Earm_Coin", &canvasObject);
      tab.AddComponent<Widget>().Stretch(0.0f, 0.0f, 0.0f, 160.0f);  // under the shop's own heading
      tab.AddComponent<Panel>().colour = scenes::screens::kNavy;
      ads = &scenes::screens::BuildEarnCoins(scenes::screens::Kit{w, &language}, tab);
    });
  }
  void TearDown() override { engine.reset(); }  // before the probe in its slot

  FrameImage Shot(const std::string& name, bool arabic, bool online) {
    store->SetInt("Language", arabic ? 1 : 0);
    store->SetInt("coin", 1250);
    store->SetInt("key", 3);
    auto next = std::make_unique<CurlProbe>(online ? server.Url("/ok") : HttpServer::DownUrl());
    world->SetStage(StageSlot::Network, next.get());
    engine->services().probe = next.get();
    probe = std::move(next);
    world->LoadNow("shop");
    for (int i = 0; i < 3; ++i) world->RunFrame(kFrameSeconds);
    ads->showText();
    if (!online) ads->jumptolink("https://example.com/apps/sky-hopper");
    for (int i = 0; i < 75; ++i) {  // the banner down, if one comes
      world->RunFrame(kFrameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FrameImage image;
    std::string error;
    EXPECT_TRUE(engine->renderer()->ReadFrame(&image, &error)) << error;
    if (const char* dir = std::getenv("LR_SCREENSHOT_DIR")) {
      EXPECT_TRUE(WritePng(std::filesystem::path(dir) / (name + ".png"), image, &error)) << error;
    }
    return image;
  }

  // Pixels of the top third that differ between two pictures.
  static int TopDifference(const FrameImage& a, const FrameImage& b) {
    int differ = 0;
    for (int y = a.height * 2 / 3; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (std::abs(a.At(x, y)[0] - b.At(x, y)[0]) > 24) ++differ;
    return differ;
  }

  HttpServer server{3.0};
  TempDir folder;
  ServiceSettings settings;
  std::unique_ptr<CurlProbe> probe;
  std::unique_ptr<Engine> engine;
  World* world = nullptr;
  SqliteStore* store = nullptr;
  BuyADS* ads = nullptr;
};

TEST_F(EarnCoinsPicture, OfflineTheBannerComesDownOverTheTabInBothLanguages) {
  for (const bool arabic : {false, true}) {
    const std::string language = arabic ? "ar" : "en";
    const FrameImage online = Shot("earn_coins_online_" + language, arabic, true);
    const FrameImage offline = Shot("earn_coins_offline_" + language, arabic, false);
    ASSERT_EQ(online.width, offline.width);
    EXPECT_GT(TopDifference(online, offline), online.width * 8) << language << ": the banner is on screen";
  }
}

}  // namespace
}  // namespace lr::test
