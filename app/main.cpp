// lanerush: the game. In a window by default; headless with a fixed frame time for tests,
// scripts and machines without a display.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/console.h"
#include "app/game.h"
#include "app/options.h"
#include "app/replay_record.h"
#include "app/replay_run.h"
#include "app/replay_watch.h"
#include "app/soak.h"
#include "app/window_frames.h"
#include "engine/window/window.h"
#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#endif

namespace {

using lr::app::Bot;
using lr::app::Console;
using lr::app::Game;
using lr::app::Options;

// Frame runs one frame and says whether to go on, so the loop needs no body.
void RunWindow(Game& game, std::optional<double> runSeconds, Bot* bot) {
  lr::app::WindowFrames frames(game, runSeconds, bot);
  while (frames.Frame()) {
  }
}

void RunConsole(Game& game) {
  Console console(game);
  std::string line;
  // The quit test comes first, so after a quit no further line is waited for. The end of the input
  // ends the loop too.
  while (!console.quitRequested() && std::getline(std::cin, line)) {
    const std::string reply = console.Handle(line);
    std::fwrite(reply.data(), 1, reply.size(), stdout);
    std::fputc('\n', stdout);
    // A program at the other end of a pipe waits for the reply before it sends its next command;
    // left in the buffer, it would hold both up.
    std::fflush(stdout);
    if (lr::app::KeptRuns* kept = game.keptRuns()) kept->PlayPending(nullptr);
  }
  // Covers a quit asked for by the game itself.
  if (game.world().quitRequested()) game.world().SendAppQuit();
}

void RunHeadless(Game& game, double seconds) {
  // The cast drops the fraction, where the console's run rounds up: 2.99 s at 60 frames a second
  // is 179.4, so 179 frames.
  const long long frames = static_cast<long long>(seconds * game.fps());
  // Declared outside the loop so that the report gives the frames really run when the game quits
  // early.
  long long i = 0;
  for (; i < frames && !game.world().quitRequested(); ++i) game.RunFrame();
  if (game.world().quitRequested()) game.world().SendAppQuit();
  std::fprintf(stderr, "lanerush: ran %lld frames (%.1f s) of scene %s\n", i, static_cast<double>(i) / game.fps(),
               game.world().sceneName().c_str());
}

// The bot at full speed, until its runs or minutes are done (or the seconds, when given).
void RunBot(Game& game, Bot& bot, std::optional<double> seconds) {
  // -1 stands for no limit, told by its sign in the loop; 0 seconds still means no frames at all.
  const long long frames = seconds ? static_cast<long long>(*seconds * game.fps()) : -1;
  for (long long i = 0; !bot.finished() && !game.world().quitRequested() && (frames < 0 || i < frames); ++i) {
    bot.BeforeFrame();
    game.RunFrame();
  }
  if (game.world().quitRequested()) game.world().SendAppQuit();
}

lr::app::BotOptions BotOptionsOf(const Options& options) {
  // Missing minutes become 0 here, so the test below asks the option itself whether a limit was
  // given.
  lr::app::BotOptions bot{.runs = options.runs, .minutes = options.minutes.value_or(0.0)};
  // Headless, a bot with no limit would play for ever: a demo's length.
  if (options.headless && bot.runs == 0 && !options.minutes && !options.seconds) bot.minutes = 2.0;
  return bot;
}

}  // namespace

// Returns 2 for options that can't be read and 1 when the game can't start or a file can't be
// written; a replay and a soak return their own result.
int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> parsed = lr::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!parsed) {
    std::fprintf(stderr, "lanerush: %s\n%s", error.c_str(), lr::app::Usage());
    return 2;
  }
  Options options = *parsed;
  if (options.help) {
    std::fputs(lr::app::Usage(), stdout);
    return 0;
  }
  std::string reason;
  if (!options.headless && !lr::DisplayAvailable(&reason)) {
    // Must be settled before Game::Create, which picks display, sound and drawing from these
    // options. A screenshot needs a renderer, which a headless game has only with `render`.
    options.headless = true;
    if (options.screenshot) options.render = true;
    if (!options.console && !options.replay) options.bot = true;
    std::fprintf(stderr, "lanerush: %s; %s\n", reason.c_str(),
                 options.bot ? "the bot plays a headless demo instead"
                 : options.replay ? "replaying headless instead"
                                  : "running the headless game instead");
  }
  // The final 0 keeps a value the user has already set. It has to come before the engine is made,
  // since OpenAL Soft reads the variable when it starts up.
  if (options.headless) setenv("ALSOFT_DRIVERS", "null", 0);  // headless: no sound device
  // Leaves before a game is made here: RunReplay takes the options, not a game.
  if (options.replay) return lr::app::RunReplay(options, stdout);

  std::unique_ptr<Game> game = Game::Create(options, &error);
  if (!game) {
    std::fprintf(stderr, "lanerush: %s\n", error.c_str());
    return 1;
  }
  // A soak ends the program here, so the bot, recording and screenshot options below have no part
  // in it.
  if (options.soakMinutes) {
    lr::app::SoakOptions soak;
    soak.minutes = *options.soakMinutes;
    return lr::app::RunSoak(*game, soak, stdout);
  }
  // Declared after `game`, so it is destroyed first; it is built on a reference to the game.
  std::unique_ptr<Bot> bot;
  if (options.bot) bot = std::make_unique<Bot>(*game, BotOptionsOf(options));
#ifdef __EMSCRIPTEN__
  // main returns while the page goes on running frames, so the game and the bot are handed over
  // instead of dying with this scope.
  if (game->window()) {  // the browser runs the frames from here on
    lr::app::RunInBrowser(std::move(game), std::move(bot));
    return 0;
  }
#endif
  // The order sets which one wins: a window before the console, the console before the bot. With
  // none of them the game runs 10 seconds unless told otherwise.
  if (game->window())
    RunWindow(*game, options.seconds, bot.get());
  else if (options.console)
    RunConsole(*game);
  else if (bot)
    RunBot(*game, *bot, options.seconds);
  else
    RunHeadless(*game, options.seconds.value_or(10.0));
  if (bot) {
    bot->Finish();
    std::fputs(bot->Summary().c_str(), stdout);
  }
  // Frame 0 makes the replay show the whole session. The recorder is there because Create was
  // called with `record` left at true.
  if (options.record && !lr::app::WriteReplayFile(*options.record, game->recorder()->Snapshot(0), &error)) {
    std::fprintf(stderr, "lanerush: %s\n", error.c_str());
    return 1;
  }
  // Comes after the run, so the picture shows how the game ended.
  if (options.screenshot && !lr::SaveScreenshot(game->renderer(), options.screenshot->string(), &error)) {
    std::fprintf(stderr, "lanerush: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
