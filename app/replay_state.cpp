/*
 * Boils the game's state after a frame down to a few comparable numbers, and puts into words how
 * two such records differ. The runner and the chaser are each folded into a 64-bit hash, while
 * score, coins and object count are kept as they are. That is why a difference in the numbers can
 * be reported with both values, but one in a hash only by name.
 */
#include "app/replay_state.h"

#include <initializer_list>
#include <vector>

#include "chaser_camera/emty.h"
#include "platform/bit.h"
#include "platform/physics.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr::app {

namespace {

// FNV-1a over the exact bits: a replay must match to the last bit, not nearly.
class Hash {
 public:
  // Feeds the bytes lowest first by shifting, so the result does not depend on the machine's byte
  // order: 0x01020304 goes in as 04, 03, 02, 01.
  Hash& Add(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h_ ^= (v >> (8 * i)) & 0xffu;
      h_ *= 1099511628211ull;
    }
    return *this;
  }
  // Works on the bit pattern, so 0.0 and -0.0 give different hashes although they compare equal.
  Hash& Add(float v) { return Add(std::bit_cast<std::uint32_t>(v)); }
  Hash& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
  Hash& Add(bool v) { return Add(static_cast<std::uint32_t>(v)); }
  Hash& Add(int v) { return Add(static_cast<std::uint32_t>(v)); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

StateCheck ReadStateCheck(const World& world, std::int64_t frame) {
  StateCheck c;
  c.frame = frame;
  Hash runner;
  if (const Playermuving* r = Playermuving::player.get()) {
    // A runner without a body counts as standing still.
    runner.Add(r->transform().position()).Add(r->rb ? r->rb->velocity() : Vec3(0.0f));
  } else {
    runner.Add(0xffffffffu);  // no runner in the scene
  }
  // Speed and play state are static, so they are hashed even when there is no runner.
  runner.Add(Playermuving::speedmuving).Add(Playermuving::isplay);
  c.runner = runner.value();
  const ChaserState chaser = ReadChaserState();
  c.chaser = Hash().Add(chaser.die).Add(chaser.distance).Add(chaser.shown).value();
  c.score = UImanager::coinmuving;
  c.coins = UImanager::coin;
  c.objects = static_cast<std::uint32_t>(world.objectCount());
  return c;
}

// Returns an empty string when nothing differs; the frame numbers are not compared.
std::string DescribeDifference(const StateCheck& recorded, const StateCheck& replayed) {
  std::vector<std::string> parts;
  if (recorded.runner != replayed.runner) parts.emplace_back("the runner (position, velocity or speed)");
  if (recorded.chaser != replayed.chaser) parts.emplace_back("the guard");
  const auto number = [&](const char* what, long long a, long long b) {
    if (a != b)
      parts.push_back(std::string(what) + " (recorded " + std::to_string(a) + ", replayed " + std::to_string(b) + ")");
  };
  number("score", recorded.score, replayed.score);
  number("coins", recorded.coins, replayed.coins);
  number("live objects", recorded.objects, replayed.objects);
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Three parts read "a, b and c": the second is joined by a comma, the last by "and".
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

}  // namespace lr::app
