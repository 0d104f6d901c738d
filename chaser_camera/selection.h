#pragma once
// The scene's current character and its points, as the chaser and the camera take them.

#include "audio_settings/GameManager.h"

namespace lr {

inline GameObject* ActiveCharacter() {
  const GameManager* selections = GameManager::instance.get();
  return selections ? selections->currentPlayer() : nullptr;
}
inline GameObject* ActiveLookAt() {
  const GameManager* selections = GameManager::instance.get();
  return selections ? selections->currentLookAt() : nullptr;
}
inline GameObject* ActiveNeck() {
  const GameManager* selections = GameManager::instance.get();
  return selections ? selections->currentNeck() : nullptr;
}

}  // namespace lr
