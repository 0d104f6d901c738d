/*
 * Models the three hoverboards and the holders that carry them. Each design is shaped as one solid
 * mesh, with its glow on a separate child because that needs another material. A holder builds all
 * three designs at once and leaves one visible, so changing boards is a matter of toggling
 * objects; the board left on the ground reuses the same holder under a parent of its own.
 */
#include "scenes/models/boards.h"

#include "scenes/models/model_kit.h"
#include "scenes/models/palette.h"

namespace scenes::models {

using lr::Vec3;
namespace pal = palette;

namespace {

// A soft glow under a hover pad, facing down and up alike.
void AddHoverGlow(lr::World& world, lr::GameObject& board, std::initializer_list<Vec3> spots, float radius) {
  lr::GameObject& glow = AddPart(world, board, "glow", Vec3(0.0f));
  lr::MeshBuilder shape;
  // One disc is made and copied into the mesh at each spot, so a board has a single glow object
  // however many pads it has.
  const lr::MeshHandle disc = lr::MakeDisc(radius, pal::kHoverGlow, lr::Vec4(0.0f), 12);
  for (const Vec3 at : spots) shape.Add(*disc, at);
  glow.AddComponent<lr::MeshRenderer>(shape.Build(), MakeGlowMaterial());
}

void ShapeClassic(Shape& s) {
  // The deck is 0.07 thick and centred at -0.035, which puts its top at y = 0 for the rider's
  // soles. Round ends of radius 0.25 match the 0.5 width and stretch the length from 1.0 to 1.5.
  s.Box({0.5f, 0.07f, 1.0f}, {0.0f, -0.035f, 0.0f}, pal::kBoardYellow)
      .Rod(0.25f, 0.07f, {0.0f, -0.035f, 0.5f}, pal::kBoardYellow, Vec3(0.0f), 10)
      .Rod(0.25f, 0.07f, {0.0f, -0.035f, -0.5f}, pal::kBoardYellow, Vec3(0.0f), 10)
      .Box({0.12f, 0.01f, 1.3f}, {0.0f, 0.002f, 0.0f}, pal::kBoardStripe)
      .Rod(0.15f, 0.06f, {0.0f, -0.1f, 0.4f}, pal::kMachine)
      .Rod(0.15f, 0.06f, {0.0f, -0.1f, -0.4f}, pal::kMachine);
}

void ShapeRound(Shape& s) {
  s.Rod(0.5f, 0.07f, {0.0f, -0.035f, 0.0f}, pal::kBoardTeal, Vec3(0.0f), 16)
      .Rod(0.54f, 0.04f, {0.0f, -0.04f, 0.0f}, pal::kBoardRim, Vec3(0.0f), 16)
      .Box({0.5f, 0.01f, 0.08f}, {0.0f, 0.002f, 0.0f}, pal::kBoardRim)
      .Box({0.08f, 0.01f, 0.5f}, {0.0f, 0.002f, 0.0f}, pal::kBoardRim)
      .Rod(0.22f, 0.06f, {0.0f, -0.1f, 0.0f}, pal::kMachine, Vec3(0.0f), 10);
}

void ShapeShark(Shape& s) {
  s.Ball(0.5f, {0.0f, -0.06f, 0.05f}, pal::kShark, {0.5f, 0.14f, 1.45f}, 10, 6)
      .Ball(0.5f, {0.0f, -0.09f, 0.05f}, pal::kSharkBelly, {0.42f, 0.1f, 1.3f}, 8, 4)
      .Box({0.03f, 0.2f, 0.2f}, {0.0f, 0.06f, -0.45f}, pal::kShark, {-30.0f, 0.0f, 0.0f})   // back fin
      .Box({0.03f, 0.32f, 0.16f}, {0.0f, 0.02f, -0.78f}, pal::kShark, {-35.0f, 0.0f, 0.0f})  // tail fin
      .Box({0.3f, 0.025f, 0.14f}, {0.28f, -0.08f, 0.15f}, pal::kShark, {0.0f, 20.0f, -15.0f})
      .Box({0.3f, 0.025f, 0.14f}, {-0.28f, -0.08f, 0.15f}, pal::kShark, {0.0f, -20.0f, 15.0f})
      .Box({0.04f, 0.04f, 0.04f}, {0.15f, -0.04f, 0.55f}, pal::kInk)
      .Box({0.04f, 0.04f, 0.04f}, {-0.15f, -0.04f, 0.55f}, pal::kInk)
      .Box({0.2f, 0.02f, 0.03f}, {0.0f, -0.1f, 0.66f}, pal::kCloth);  // teeth
}

}  // namespace

std::string_view BoardName(BoardDesign design) {
  switch (design) {
    case BoardDesign::Chinh: return "vanchinh";
    case BoardDesign::Tron: return "vantron";
    case BoardDesign::Camap: return "vancamap";
  }
  // Reached only by a value outside the enum; it falls back to the classic.
  return "vanchinh";
}

lr::GameObject& BuildBoard(lr::World& world, lr::GameObject& parent, BoardDesign design) {
  lr::GameObject& board = AddPart(world, parent, std::string(BoardName(design)), Vec3(0.0f));
  Shape shape;
  switch (design) {
    case BoardDesign::Chinh:
      ShapeClassic(shape);
      // The pads end at y -0.13, so the discs sit 0.005 beneath them and stay visible.
      AddHoverGlow(world, board, {{0.0f, -0.135f, 0.4f}, {0.0f, -0.135f, -0.4f}}, 0.22f);
      break;
    case BoardDesign::Tron:
      ShapeRound(shape);
      AddHoverGlow(world, board, {{0.0f, -0.135f, 0.0f}}, 0.42f);
      break;
    case BoardDesign::Camap:
      ShapeShark(shape);
      // The shark has no pads; its belly reaches down to -0.14, so the glow lies a little lower.
      AddHoverGlow(world, board, {{0.0f, -0.15f, 0.3f}, {0.0f, -0.15f, -0.3f}}, 0.2f);
      break;
  }
  Dress(board, shape, MakeSolidMaterial());
  return board;
}

BoardHolder BuildBoardHolder(lr::World& world, lr::GameObject& parent, std::string name) {
  BoardHolder h;
  h.holder = &AddPart(world, parent, std::move(name), Vec3(0.0f));
  h.vanchinh = &BuildBoard(world, *h.holder, BoardDesign::Chinh);
  h.vantron = &BuildBoard(world, *h.holder, BoardDesign::Tron);
  h.vancamap = &BuildBoard(world, *h.holder, BoardDesign::Camap);
  // Only the boards are hidden, not the holder, so whoever switches designs must hide the old one
  // as well as show the new.
  h.vantron->SetActive(false);
  h.vancamap->SetActive(false);
  return h;
}

DownBoard BuildDownBoard(lr::World& world, lr::GameObject& parent) {
  DownBoard d;
  d.downvan = &AddPart(world, parent, "downvan", Vec3(0.0f));
  // Lying on the ground: the hover pads rest on it, so the top stands a little above.
  d.vantranformdown = BuildBoardHolder(world, *d.downvan, "vantranformdown");
  // The lift is on the holder, so the caller can place `downvan` itself at ground height.
  d.vantranformdown.holder->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
  // Hiding the outer object leaves the choice of design inside it untouched.
  d.downvan->SetActive(false);
  return d;
}

}  // namespace scenes::models
