#pragma once
// A headless world on the engine the game assembles: a SQLite store in a temp folder, a fixed
// local clock, a seeded random source and OpenAL's null sound device, with the frame stages a
// fixture asks for (none by default). Run frame by frame at a fixed frame time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assembly/engine.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "tests/store/temp_dir.h"

namespace lr::test {

inline constexpr float kGameFrame = 1.0f / 60.0f;

class GameWorld : public ::testing::Test {
 protected:
  // `drawn`: the frames are drawn offscreen when read (the engine's renderer), where EGL serves.
  explicit GameWorld(EngineStages stages = EngineStages::None(), bool drawn = false) : stages_(stages), drawn_(drawn) {
    Start();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(kGameFrame);
  }
  // Closes and reopens the store file, as a new start of the game would.
  void ReopenStore() {
    std::string error;
    ASSERT_TRUE(engine->ReopenStore(&error)) << error;
    store = &engine->store();
  }

  // Ends the engine and starts it again on the same data folder, as a new start of the game.
  void RestartEngine() {
    engine.reset();
    Start();
  }

  TempDir folder;
  std::unique_ptr<Engine> engine;
  World* world = nullptr;
  SqliteStore* store = nullptr;
  Random* random = nullptr;

 private:
  void Start() {
    engine = MakeEngine(folder, stages_, drawn_);
    world = &engine->world();
    store = &engine->store();
    random = &engine->random();
  }
  static std::unique_ptr<Engine> MakeEngine(const TempDir& folder, EngineStages stages, bool drawn) {
    EngineOptions options;
    options.offscreen = drawn;
    options.dataFolder = folder.Path();
    options.fixedClock = DateTime{};
    options.stages = stages;
    std::string error;
    std::unique_ptr<Engine> engine = Engine::Create(options, &error);
    EXPECT_TRUE(engine) << error;
    return engine;
  }

  EngineStages stages_;
  bool drawn_ = false;
};

}  // namespace lr::test
