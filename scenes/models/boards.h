#pragma once
// The three hoverboard designs and the holders that carry them. A holder's children are the
// three boards, each named after its design as the profile names it; the runner shows the
// chosen one and hides the others.
//
// A board's top face is at its object's y = 0 (where the rider's soles go), nose toward +z.

#include <string>
#include <string_view>

#include "platform/world.h"

namespace scenes::models {

enum class BoardDesign {
  Chinh,  // "vanchinh": the long yellow classic with a red stripe and two hover pads
  Tron,   // "vantron": a round teal disc with a white rim
  Camap,  // "vancamap": a grey shark with fins
};

std::string_view BoardName(BoardDesign design);  // "vanchinh", "vantron" or "vancamap"

struct BoardHolder {
  lr::GameObject* holder = nullptr;
  lr::GameObject* vanchinh = nullptr;
  lr::GameObject* vantron = nullptr;
  lr::GameObject* vancamap = nullptr;
};

lr::GameObject& BuildBoard(lr::World& world, lr::GameObject& parent, BoardDesign design);  // one board, named after its design
BoardHolder BuildBoardHolder(lr::World& world, lr::GameObject& parent, std::string name); // a holder with all three; "vanchinh" shown

// The board left lying on the ground during a roll on a board: "downvan" (hidden), carrying
// the holder "vantranformdown" with the three designs, top face 0.1 above the object.
struct DownBoard {
  lr::GameObject* downvan = nullptr;
  BoardHolder vantranformdown;
};

DownBoard BuildDownBoard(lr::World& world, lr::GameObject& parent);  // place it at the runner's feet

}  // namespace scenes::models
