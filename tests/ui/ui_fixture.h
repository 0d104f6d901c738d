#pragma once
// A headless world with the input and interface stages, a real text engine and a portrait
// phone screen; helpers to build small widget trees and to tap and drag.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input_stage.h"
#include "engine/text/text.h"
#include "engine/ui/ui_system.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace lr::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    text_ = TextEngine::Create(&error);
    ASSERT_NE(text_, nullptr) << error;
  }
  static void TearDownTestSuite() { text_.reset(); }

  UiTest() {
    services.input = &input;
    services.screen = &screen;
    world.SetStage(StageSlot::Input, &inputStage);
    world.SetStage(StageSlot::Interface, &ui);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  void Play(const std::vector<PointerEvent>& track) {
    input.Script(track);
    Frames(static_cast<int>(track.size()));
  }
  void Tap(Vec2 at) { Play(TapTrack(at)); }
  // A press at `from`, moves in `steps` frames to `to`, a release there.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    std::vector<PointerEvent> track{{PointerAction::Down, from}};
    for (int i = 1; i <= steps; ++i) track.push_back({PointerAction::Move, from + (to - from) * (float(i) / steps)});
    track.push_back({PointerAction::Up, to});
    Play(track);
  }

  // A canvas object with the reference size of the game's screens.
  Canvas& MakeCanvas(std::string name = "canvas", CanvasScaling scaling = CanvasScaling::Expand) {
    Canvas& c = world.CreateObject(std::move(name)).AddComponent<Canvas>();
    c.scaling = scaling;
    c.referenceSize = {1080.0f, 1920.0f};
    return c;
  }
  // A child placed at one anchor point of its parent (pivot there too).
  Widget& Place(GameObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Widget& w = world.CreateObject(std::move(name), &parent).AddComponent<Widget>();
    w.Place(anchor, position, size);
    return w;
  }
  // A button at a rect of the canvas (bottom-left anchored), counting its clicks.
  Button& MakeButton(GameObject& parent, std::string name, Vec2 min, Vec2 size, int* clicks) {
    Widget& w = Place(parent, std::move(name), {0.0f, 0.0f}, min, size);
    w.gameObject().AddComponent<Image>();
    Button& b = w.gameObject().AddComponent<Button>();
    b.onClick = [clicks] { ++*clicks; };
    return b;
  }

  static TextEngine& Text() { return *text_; }

  Input input;
  Screen screen;  // 1080 x 1920
  Services services;
  World world{services};
  InputStage inputStage{input};
  UiSystem ui{world, input, screen, text_.get()};

 private:
  inline static std::unique_ptr<TextEngine> text_;
};

}  // namespace lr::test
