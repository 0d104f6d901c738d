#pragma once
// How long each power-up lasts, counted on the runner until the in-run timer bars take it
// over: a timer sets the power-up's flag, counts its lifetime in ticks of 0.1 s of game time
// and ends it through the runner (`stopanimationitem`). A second pickup of a kind that is
// running clears the flag, waits 0.2 s (the running timer sees the flag gone at its next
// tick and ends the power-up) and starts a fresh timer with a full lifetime.
//
// Lifetimes: sneakers, double coins and magnet 10 s plus 3 s per upgrade level; the board
// 30 s, ended early by a long flight; the long flight's timer ends the flight 3 s after it
// has filled, if the trail has not ended it before.

#include "platform/sequence.h"

namespace lr {

class Playermuving;

enum class PowerupBar { giay, x2coin, hutcoin, van, bay };

inline constexpr int kBoardTicks = 300;
int PowerupTicks(int level);  // level * 30 + 100

// The timer of one power-up, started on the runner.
Sequence PowerupTimer(Playermuving& runner, PowerupBar bar);

}  // namespace lr
