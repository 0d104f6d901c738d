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
#include "engine/anim/animation_stage.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/png_write.h"
#include "engine/render/renderer.h"
#include "engine/render/visibility.h"
#include "engine/services/curl_probe.h"
#include "engine/services/link_opener.h"
#include "engine/text/text.h"
#include "engine/ui/ui_system.h"
#include "platform/camera.h"
#include "platform/service_settings.h"
#include "platform/ui.h"
#include "player/Playermuving.h"
#include "scenes/screens/earn_coins.h"
#include "scenes/screens/ui_kit.h"
#include "services/BuyADS.h"
#include "tests/render/render_fixture.h"
#include "tests/support/game_world.h"
#include "tests/support/http_server.h"

namespace lr::test {
namespace {

class EarnCoinsPicture : public GameWorld {
 protected:
  void SetUp() override {
    ForgetDisplay();
    std::string error;
    context = OffscreenContext::Create(&error);
    if (!context) GTEST_SKIP() << "no offscreen EGL context here: " << error;
    text = TextEngine::Create(&error);
    ASSERT_TRUE(text) << error;
    screen = Screen{.width = 540, .height = 960};
    services.screen = &screen;
    services.settings = &settings;
    services.links = &opener;
    settings = ReadServiceSettings(std::filesystem::path(std::getenv("LR_SOURCE_DIR")) / "settings" / "services.json");
    ui = std::make_unique<UiSystem>(*world, input, screen, text.get());
    world->AddStage(ui.get());
    world->AddStage(&animation);
    view = std::make_unique<VisibilityStage>(*world);
    world->AddStage(view.get());
    renderer = Renderer::Create(*view, screen, RenderOutput::Offscreen, &error);
    ASSERT_TRUE(renderer) << error;
    world->AddStage(renderer.get());
    ui->SetDrawing(true);
    renderer->SetInterface(&ui->drawList());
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
  void TearDown() override {
    world.reset();
    renderer.reset();
    view.reset();
    ui.reset();
    probe.reset();
  }

  FrameImage Shot(const std::string& name, bool arabic, bool online) {
    store->SetInt("Language", arabic ? 1 : 0);
    store->SetInt("coin", 1250);
    store->SetInt("key", 3);
    probe = std::make_unique<CurlProbe>(online ? server.Url("/ok") : HttpServer::DownUrl());
    world->AddStage(probe.get());
    services.probe = probe.get();
    world->LoadNow("shop");
    for (int i = 0; i < 3; ++i) world->RunFrame(kGameFrame);
    ads->showText();
    if (!online) ads->jumptolink("https://example.com/apps/sky-hopper");
    for (int i = 0; i < 75; ++i) {  // the banner down, if one comes
      world->RunFrame(kGameFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world->RemoveStage(probe.get());
    FrameImage image;
    std::string error;
    EXPECT_TRUE(renderer->ReadFrame(&image, &error)) << error;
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
  std::unique_ptr<OffscreenContext> context;
  std::unique_ptr<TextEngine> text;
  Screen screen;
  Input input;
  ServiceSettings settings;
  WebLinkOpener opener{[](const std::string&) { return true; }};
  std::unique_ptr<UiSystem> ui;
  AnimationStage animation{*world};
  std::unique_ptr<VisibilityStage> view;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<CurlProbe> probe;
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
