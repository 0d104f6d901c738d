// What the interface costs a frame on a menu-sized canvas: layout and the pointer (every
// frame, headless too), and the draw list with labels that keep or change their text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/text_engine.h"
#include "engine/text/text.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/world.h"

namespace {

// Ten panels of twenty rows, each row a button with a picture and a label: 400 widgets,
// 200 labels, about what the game's screens hold together.
struct Menu {
  lr::Input input;
  lr::Screen screen;
  lr::Services services;
  std::unique_ptr<lr::World> world;
  std::unique_ptr<lr::UiSystem> ui;
  lr::Label* score = nullptr;

  Menu() {
    services.input = &input;
    services.screen = &screen;
    world = std::make_unique<lr::World>(services);
    ui = std::make_unique<lr::UiSystem>(*world, input, screen, &lr::bench::SharedTextEngine());
    const lr::Picture round = lr::MakeRoundedRectPicture(128, 48, 12, lr::Vec4(1));
    lr::GameObject& canvas = world->CreateObject("canvas");
    canvas.AddComponent<lr::Canvas>();
    for (int p = 0; p < 10; ++p) {
      lr::GameObject& panel = world->CreateObject("panel" + std::to_string(p), &canvas);
      panel.AddComponent<lr::Widget>().Stretch(40, 40, 40, 40);
      for (int r = 0; r < 20; ++r) {
        lr::GameObject& row = world->CreateObject("row" + std::to_string(r), &panel);
        row.AddComponent<lr::Widget>().Place({0.5f, 1.0f}, {0.0f, -40.0f - r * 90.0f}, {900.0f, 80.0f});
        row.AddComponent<lr::Image>().picture = round;
        row.AddComponent<lr::Button>();
        lr::GameObject& text = world->CreateObject("text", &row);
        lr::Label& label = text.AddComponent<lr::Label>();
        label.text = "Row " + std::to_string(r) + " of panel " + std::to_string(p);
        label.fontSize = 36.0f;
        if (!score) score = &label;
      }
    }
    ui->BuildDrawList();  // warm glyphs
  }
};

void BM_LayoutAndPointer(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) menu.ui->BeginFrame();
  state.counters["widgets"] = 401;
}
BENCHMARK(BM_LayoutAndPointer);

void BM_DrawListSameText(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) benchmark::DoNotOptimize(menu.ui->BuildDrawList().vertices.size());
}
BENCHMARK(BM_DrawListSameText);

void BM_DrawListScoreChanges(benchmark::State& state) {
  Menu menu;
  int n = 0;
  for (auto _ : state) {
    menu.score->text = std::to_string(++n);
    benchmark::DoNotOptimize(menu.ui->BuildDrawList().vertices.size());
  }
}
BENCHMARK(BM_DrawListScoreChanges);

}  // namespace

BENCHMARK_MAIN();
