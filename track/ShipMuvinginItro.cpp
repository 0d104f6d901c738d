/*
 * Moves a train each frame at a speed picked once from its object's name; another name leaves
 * `speed` as it was, 0 by default.
 */
#include "track/ShipMuvinginItro.h"

#include "platform/time.h"

namespace lr {

namespace {

constexpr float kSpeed = 10.0f;
constexpr float kTurnsAtX = 10.0f;
constexpr float kComesRound = 100.0f;

}  // namespace

void ShipMuvinginItro::OnCreate() {
  if (gameObject().name() == "Shipmuvingright") speed = -kSpeed;
  if (gameObject().name() == "Shipmuvingleft") speed = kSpeed;
}

void ShipMuvinginItro::OnFrame() {
  transform().Translate({0.0f, 0.0f, speed * time().deltaTime}, Space::Self);
  // The jump is relative: a train at 10.5 lands at -89.5.
  if (transform().position().x >= kTurnsAtX) transform().Translate({-kComesRound, 0.0f, 0.0f}, Space::World);
}

}  // namespace lr
