#pragma once
// The runner's props: super sneakers, magnets, jetpacks, the pickup flash and the menu's
// spray cans. Each is built below a parent and returned; which are hidden at first is said
// per function (the runner shows and hides them during play).

#include <string>

#include "platform/math.h"
#include "platform/world.h"

namespace scenes::models {

enum class Side { Left, Right };

// ---- Sneakers ------------------------------------------------------------------------------
// "giayleft" or "giayrigh", hidden: a chunky lime sneaker with a gold wing on its outer side.
// Its origin is the middle of the shoe, kSneakerSoleDepth above the sole, toe toward +z; it
// fits over any of the three characters' feet.
inline constexpr float kSneakerSoleDepth = 0.07f;  // from the origin down to the sole
inline constexpr float kSneakerHalfWidth = 0.1f;   // of the sole
lr::GameObject& BuildSneaker(lr::World& world, lr::GameObject& parent, Side side);

// ---- Magnet --------------------------------------------------------------------------------
// A red horseshoe magnet with steel poles pointing up, hidden; its origin is the grip, where
// the holding hand goes.
lr::GameObject& BuildMagnet(lr::World& world, lr::GameObject& parent, std::string name);

// ---- Jetpacks ------------------------------------------------------------------------------
// "baycao", hidden: a back pack with two rockets and two grips reaching round the waist to
// the front. Its origin is the middle of the pack's front face (against the rider's back).
struct Jetpack {
  lr::GameObject* baycao = nullptr;
  lr::GameObject* gripL = nullptr;  // where the left hand holds on ("gripL")
  lr::GameObject* gripR = nullptr;  // where the right hand holds on ("gripR")
};
Jetpack BuildJetpack(lr::World& world, lr::GameObject& parent);

// A long-flight rocket pack, hidden: two tall rockets with flames, origin against the back.
lr::GameObject& BuildLongFlightJetpack(lr::World& world, lr::GameObject& parent, std::string name);

// ---- Effects and menu props ------------------------------------------------------------------
// "itemeffct", hidden: a gold burst of rays and a glow, additive, seen from front and back.
lr::GameObject& BuildItemFlash(lr::World& world, lr::GameObject& parent);

// A spray can, shown, origin at the grip; the cap points along +y.
lr::GameObject& BuildSprayCan(lr::World& world, lr::GameObject& parent, std::string name, lr::Vec4 colour);

}  // namespace scenes::models
