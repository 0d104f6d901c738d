#pragma once
// The game in a web page: the browser runs the window's frames, one per animation frame, and
// the page can read the game through a small hook (lanerush_read: the console's reading
// commands only, `state`, `get NAME` and `store get KEY`; `where NAME`, the canvas pixel a
// player presses for that button; and `saved`, whether every write of the profile has
// reached the browser's storage). Nothing the hook takes changes the game.

#include <memory>

#include "app/bot.h"
#include "app/game.h"

namespace lr::app {

// Hands the game to the browser's frame loop; returns at once (the page runs on).
void RunInBrowser(std::unique_ptr<Game> game, std::unique_ptr<Bot> bot);

}  // namespace lr::app
