#pragma once
// A bare world (no engine, no stages) over a real SQLite profile in a temp folder: for the
// game's components that read and write the profile while a test builds their scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/sqlite_store.h"
#include "platform/services.h"
#include "platform/world.h"
#include "tests/store/temp_dir.h"

namespace lr::test {

class ProfileWorld {
 protected:
  ProfileWorld() {
    std::string error;
    store = SqliteStore::Open(folder / "profile.sqlite", &error);
    EXPECT_TRUE(store) << error;
    services.store = store.get();
    world = std::make_unique<World>(services);
  }
  ~ProfileWorld() { world.reset(); }  // the scene's components first: they still read the store

  TempDir folder;
  std::unique_ptr<SqliteStore> store;
  Services services;
  std::unique_ptr<World> world;
};

}  // namespace lr::test
