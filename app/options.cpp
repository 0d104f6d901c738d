/*
 * Turns the command line into an Options value and holds the matching usage text. A single pass
 * over the arguments fills the fields and checks each value on its own; a second stage then checks
 * combinations, once every option has been seen, so their order on the command line does not
 * matter. The first problem found ends the parse with a message in *error and no options. One
 * combination check also changes the result: a soak turns headless mode on.
 */
#include "app/options.h"

#include <cstdio>

#include "platform/charconv.h"

namespace lr::app {

// The defaults in this text are typed by hand, partly repeating those in Options, so a change to
// either must be made in both.
const char* Usage() {
  return "usage: lanerush [--headless [--console] [--render]] [--seconds S] [--screenshot PNG] [--data-dir DIR]\n"
         "                [--seed N] [--fps N] [--screen WxH] [--no-antialias] [--bot [--runs N] [--minutes M]]\n"
         "                [--soak MINUTES] [--record FILE] [--replay FILE]\n"
         "  (no options)   the game in a window; with no display, the bot plays a headless demo (2 minutes)\n"
         "  --headless     no window and no sound, a fixed frame time\n"
         "  --console      read commands on standard input, one JSON reply a line\n"
         "  --render       draw every frame offscreen (for screenshots)\n"
         "  --seconds S    end the game after S seconds (headless without the console: 10)\n"
         "  --screenshot F when the game ends, write its last frame to F as PNG (window or --render)\n"
         "  --data-dir DIR where the profile and reward records live\n"
         "  --seed N       seeds every random draw (default 1)\n"
         "  --fps N        frames per second: the headless frame time, a window's pace without vsync (default 60)\n"
         "  --screen WxH   screen size in pixels, and the window's size (default 1080x1920; a window 540x960)\n"
         "  --no-antialias draw edges without multisampling (4x by default, window and --render)\n"
         "  --bot          the bot plays, through swipes and taps as a player does; a summary at the end\n"
         "  --runs N       the bot stops after N runs\n"
         "  --minutes M    the bot stops after M minutes of game time (headless default: 2)\n"
         "  --soak MINUTES headless: the bot plays that many game minutes at full speed while the game's\n"
         "                 objects, sequences, coins and memory are watched; fails if one keeps growing\n"
         "  --record FILE  record the session from start to exit as a replay in FILE\n"
         "  --replay FILE  play a replay back and check it (in a window at its speed; headless as fast as it goes)\n";
}

// Succeeds only if the number fills the whole text: for "12abc" the conversion stops at 'a', ptr
// is not end, and the result is false. The type of `out` decides what is accepted, so the same
// helper reads ints, the seed and doubles.
template <class T>
static bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// `error` must point to a string, since each failure writes through it; on success it is left as
// it was. An option given twice keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves `i` onto it, so the loop's own step
    // then passes it by. Whatever comes next is taken, even if it starts with dashes: "--data-dir
    // --bot" names a folder "--bot". `a` still refers to the option itself, so messages can name
    // it.
    const auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        *error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--no-antialias") {
      o.antialias = false;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--runs") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      // Refusing 0 here lets runs == 0 mean "not given" in the combination checks below.
      if (!ParseNumber(*v, o.runs) || o.runs < 1) {
        *error = "--runs needs a whole number of runs, 1 or more, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--minutes" || a == "--soak") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      double minutes = 0.0;
      // Written as !(minutes > 0.0) so that a NaN, for which each comparison is false, is refused
      // too.
      if (!ParseNumber(*v, minutes) || !(minutes > 0.0) || minutes > 1e6) {
        *error = a + " needs a number of minutes above 0, not '" + *v + "'";
        return std::nullopt;
      }
      (a == "--soak" ? o.soakMinutes : o.minutes) = minutes;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails the whole parse.
      o.help = true;
    } else if (a == "--data-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        *error = "--data-dir needs a folder";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.seed)) {
        *error = "--seed needs a whole number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--fps") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, o.fps) || o.fps < 1 || o.fps > 1000) {
        *error = "--fps needs a number from 1 to 1000, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      double seconds = 0.0;
      // Unlike the minutes, 0 is accepted; `seconds` is an optional, so 0 stays distinct from not
      // given. The negated test again refuses NaN.
      if (!ParseNumber(*v, seconds) || !(seconds >= 0.0) || seconds > 1e7) {
        *error = "--seconds needs a number of seconds, not '" + *v + "'";
        return std::nullopt;
      }
      o.seconds = seconds;
    } else if (a == "--screenshot") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        *error = "--screenshot needs a file";
        return std::nullopt;
      }
      o.screenshot = *v;
    } else if (a == "--record" || a == "--replay") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        *error = a + " needs a file";
        return std::nullopt;
      }
      (a == "--record" ? o.record : o.replay) = *v;
    } else if (a == "--screen") {
      const std::string* v = value("WxH");
      if (!v) return std::nullopt;
      // Splits at the first 'x': "540x960" gives "540" and "960". In "540x960x2" the second part
      // is "960x2", which ParseNumber refuses because of its tail.
      const std::size_t x = v->find('x');
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), o.screenWidth) ||
          !ParseNumber(v->substr(x + 1), o.screenHeight) || o.screenWidth < 16 || o.screenHeight < 16 ||
          o.screenWidth > 8192 || o.screenHeight > 8192) {
        *error = "--screen needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + *v + "'";
        return std::nullopt;
      }
      o.screenGiven = true;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // A headless game draws nothing unless --render is on, so there would be no last frame to write.
  if (o.screenshot && o.headless && !o.render) {
    *error = "--screenshot needs a window or --render";
    return std::nullopt;
  }
  // Both limits apply to the bot alone. If both were given without it, the message names --runs.
  if ((o.runs > 0 || o.minutes) && !o.bot) {
    *error = std::string(o.runs > 0 ? "--runs" : "--minutes") + " needs --bot";
    return std::nullopt;
  }
  // Must come before the console check at the end only in the sense that a soak with a console is
  // refused here, with a message about the soak.
  if (o.soakMinutes) {
    if (o.console || o.bot) {
      *error = std::string("--soak plays on its own: not with ") + (o.console ? "--console" : "--bot");
      return std::nullopt;
    }
    o.headless = true;  // at full speed, no window
  }
  if (o.replay) {
    // Picks the first conflicting option in this order, so a replay with both --record and --bot
    // is reported as a clash with --record.
    const char* other = o.record ? "--record" : o.console ? "--console" : o.bot ? "--bot" : o.soakMinutes ? "--soak" : nullptr;
    if (other) {
      *error = std::string("--replay plays a recorded session: not with ") + other;
      return std::nullopt;
    }
  }
  if (o.bot && o.console) {
    *error = "--bot and --console both drive the game: choose one";
    return std::nullopt;
  }
  if (o.console && !o.headless) {
    *error = "--console needs --headless";
    return std::nullopt;
  }
  return o;
}

}  // namespace lr::app
