#pragma once
// A headless world with the real engine services the game's components use: a SQLite
// store in a temp folder, a fixed local clock, a seeded random source and OpenAL's null
// sound device. Run frame by
// frame at a fixed frame time.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/openal_audio.h"
#include "engine/store/local_clock.h"
#include "engine/store/sqlite_store.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/world.h"
#include "tests/store/temp_dir.h"

namespace lr::test {

inline constexpr float kGameFrame = 1.0f / 60.0f;

class GameWorld : public ::testing::Test {
 protected:
  GameWorld() {
    std::string error;
    store = SqliteStore::Open(folder / "profile.sqlite", &error);
    EXPECT_TRUE(store) << error;
    services.store = store.get();
    services.clock = &clock;
    services.random = &random;
    services.audio = &audio;
    world = std::make_unique<World>(services);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->RunFrame(kGameFrame);
  }
  // Closes and reopens the store file, as a new start of the game would.
  void ReopenStore() {
    std::string error;
    store.reset();
    store = SqliteStore::Open(folder / "profile.sqlite", &error);
    ASSERT_TRUE(store) << error;
    services.store = store.get();
  }

  TempDir folder;
  std::unique_ptr<SqliteStore> store;
  LocalClock clock = LocalClock::Fixed({});
  Random random{1};
  OpenAlAudio audio{AudioOptions{.device = {}, .nullBackend = true}};
  Services services;
  std::unique_ptr<World> world;
};

}  // namespace lr::test
