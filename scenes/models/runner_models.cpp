/*
 * Assembles the three characters and their shared props below the runner object, then passes them
 * to the runner component. `BuildRunnerModels` creates and places everything and returns the
 * pointers in one struct; `AttachToRunner` only copies those pointers into the component's fields,
 * so it has to come second. One animator controller is made first and given to all three
 * characters.
 */
#include "scenes/models/runner_models.h"

#include "player/Playermuving.h"
#include "scenes/models/runner_animation.h"

namespace scenes::models {

// Returns a reference into this struct, valid only as long as the struct is. A value outside the
// enum falls back to `nvchinh`.
const CharacterParts& RunnerModels::character(Character c) const {
  switch (c) {
    case Character::Chinh: return nvchinh;
    case Character::Girl: return nvgirl;
    case Character::Bear: return nvgau;
  }
  return nvchinh;
}

RunnerModels BuildRunnerModels(lr::World& world, lr::GameObject& runner, float menuYaw) {
  RunnerModels m;
  m.controller = MakeRunnerController();
  for (const Character c : kCharacters) {
    CharacterParts parts = BuildCharacter(world, runner, c, m.controller, menuYaw);
    // The runner's origin lies 1 above the ground, so -1 puts the soles on it.
    parts.root->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    // Hides the entry, not the root: for the girl these are two objects, and the entry is the
    // outer one.
    parts.entry->SetActive(false);
    (c == Character::Chinh ? m.nvchinh : c == Character::Girl ? m.nvgirl : m.nvgau) = parts;
  }
  // The shared shoes get the same yaw that was passed to the characters, so both face the same
  // way.
  const lr::Vec3 turn{0.0f, menuYaw, 0.0f};
  m.giayleft = &BuildSneaker(world, runner, Side::Left);
  m.giayrigh = &BuildSneaker(world, runner, Side::Right);
  m.giayleft->transform().SetLocalEulerAngles(turn);
  m.giayrigh->transform().SetLocalEulerAngles(turn);
  m.baycao = BuildJetpack(world, runner);
  m.baycao.baycao->transform().SetLocalPosition({0.0f, 0.36f, -0.27f});
  m.itemeffct = &BuildItemFlash(world, runner);
  m.itemeffct->transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
  m.downvan = BuildDownBoard(world, runner);
  m.downvan.downvan->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  return m;
}

// Expects a struct filled by `BuildRunnerModels`; in a default one the shoe and flash pointers are
// null.
void AttachToRunner(const RunnerModels& m, lr::Playermuving& runner) {
  runner.Allplayer = {m.nvchinh.entry, m.nvgirl.entry, m.nvgau.entry};
  // A character's holder is both the board the runner shows and hides and the holder whose
  // children it picks the chosen design from.
  runner.van = runner.vantranform = m.nvchinh.boards.holder;
  runner.vangirl = runner.vantranformgirl = m.nvgirl.boards.holder;
  runner.vangau = runner.vantranformgau = m.nvgau.boards.holder;
  runner.downvan = m.downvan.downvan;
  runner.vantranformdown = m.downvan.vantranformdown.holder;
  // Foot points exist once per character, while the single pair of shoes below is shared by all
  // three.
  runner.tagettranformgiayleft = m.nvchinh.footPointL;
  runner.tagettranformgiayright = m.nvchinh.footPointR;
  runner.tagettranformgiayleftgirl = m.nvgirl.footPointL;
  runner.tagettranformgiayrightgirl = m.nvgirl.footPointR;
  runner.tagettranformgiayleftgau = m.nvgau.footPointL;
  runner.tagettranformgiayrightgau = m.nvgau.footPointR;
  runner.giayleft = m.giayleft;
  runner.giayrigh = m.giayrigh;
  runner.baycao = m.baycao.baycao;
  runner.baycaodai = m.nvchinh.longFlightJetpack;
  runner.baycaodai1 = m.nvgirl.longFlightJetpack;
  runner.baycaodai2 = m.nvgau.longFlightJetpack;
  runner.magnet = m.nvchinh.magnet;
  runner.magnet1 = m.nvgirl.magnet;
  runner.magnet2 = m.nvgau.magnet;
  runner.itemeffct = m.itemeffct;
  runner.biinhxit = m.nvchinh.sprayCan;
  runner.biinhxit1 = m.nvgirl.sprayCan;
  runner.biinhxit2 = m.nvgau.sprayCan;
}

}  // namespace scenes::models
