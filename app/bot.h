#pragma once
// The bot: plays the game as a player does, through the same pointer input (swipes, taps and
// double taps scripted into Input). Before each frame it reads the game (the screens shown,
// the runner, what stands on the track ahead) and, when a move is due, scripts it; the frame
// itself is the game's alone, so a benchmark can time Game::RunFrame() without the bot.
//
//   Bot bot(game, {.runs = 3});
//   while (!bot.finished()) { bot.BeforeFrame(); game.RunFrame(); }
//   std::puts(bot.Summary().c_str());

#include <memory>
#include <string>
#include <vector>

#include "app/game.h"

namespace lr::app {

struct BotOptions {
  int runs = 0;         // runs to play; 0: no limit
  double minutes = 0;   // minutes of game time to play; 0: no limit
};

// One run from its start to its end (the offer run out), over every revive.
struct BotRun {
  int score;
  int coins;
  float distance;      // units the runner covered
  double gameSeconds;  // game time from the run's start to its end
  std::string cause;   // what ended it: "crash", "caught", or "unfinished" when play stopped first
};

class Bot {
 public:
  Bot(Game& game, BotOptions options);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  void BeforeFrame();          // reads the game, scripts input; call once before each Game::RunFrame()
  bool finished() const;       // runs or minutes reached
  const std::vector<BotRun>& runs() const;
  std::string Summary() const; // the per-run lines and the total

  // ---- Progress, for the soak's watch ----
  double gameSeconds() const;      // game time since the bot began
  bool playing() const;            // a run is under way (between its start and its end)
  float runDistance() const;       // units covered in the current run (0 between runs)
  int deaths() const;              // deaths so far, revived or not
  int upgradesBought() const;      // upgrade levels bought in the shop between runs
  long long plansMade() const;     // walks over the road ahead: one each time the road in view changes
  void Finish();                   // closes the run under way as "unfinished" (at the end of play)

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lr::app
