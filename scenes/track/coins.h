#pragma once
// The coin and the coin pickup effect.
//
//   "makeitemcoin"  tag "coin": a trigger sphere the runner collects, with the gold disc
//                   "Coincon" and `Chekdestroi` (switched off until the coin comes near: the
//                   magnet's pull, the trail end markers and the disc's turning)
//   "destroicoin"   the flash left where a coin was taken, with its chime (`effectcoin`)
//   "bum2"          the same flash, silent

#include "platform/world.h"

namespace scenes::track {

inline constexpr const char* kCoinTemplate = "makeitemcoin";
inline constexpr const char* kCoinEffectTemplate = "destroicoin";
inline constexpr const char* kSilentEffectTemplate = "bum2";
inline constexpr float kCoinRadius = 0.6f;  // of the trigger the runner enters

void RegisterCoinTemplates(lr::World& world);

}  // namespace scenes::track
