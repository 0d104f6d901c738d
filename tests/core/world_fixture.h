#pragma once
// A world with no window, run frame by frame at a fixed frame time, recording what happens.

#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/world.h"

namespace lr::test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

class WorldTest {
 public:
  WorldTest() : world(services) {}
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  Journal journal;  // outlives the world, whose teardown still runs hooks
  Services services;
  World world;
};

}  // namespace lr::test
