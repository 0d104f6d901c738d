#include "app/web_page.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/console.h"
#include "app/json.h"
#include "app/window_frames.h"
#include "engine/ui/ui_query.h"

namespace lr::app {

namespace {

struct Page {
  std::unique_ptr<Game> game;
  std::unique_ptr<Bot> bot;
  std::unique_ptr<WindowFrames> frames;
  std::unique_ptr<Console> console;
  std::string reply;
  bool hidden = false;
  int hiddenSpell = 0;  // which hiding the timer's frames belong to: a later one starts its own
};

Page* page = nullptr;  // the one page this program is; lives until the tab goes

// A browser gives a hidden tab no animation frames. Left at that, the game's time would stand
// still while the player is in another tab: a link of the earn-coins tab opens in a new one
// and its coins, due a moment later, would wait for the player's return. So while the tab is
// hidden a timer runs the frames, as a minimised window's loop runs on on desktop (browsers
// run a hidden tab's timers about once a second; a frame counts at most 0.1 s). A run pauses
// as on desktop: the game hears that its window was hidden.
constexpr double kHiddenFrameMs = 100.0;

void Frame(void* /*unused*/) {
  if (!page->frames->Frame()) emscripten_cancel_main_loop();
}

EM_BOOL HiddenFrame(double /*now*/, void* spell) {
  if (!page->hidden || reinterpret_cast<std::intptr_t>(spell) != page->hiddenSpell) return EM_FALSE;
  if (page->frames->Frame()) return EM_TRUE;
  emscripten_cancel_main_loop();
  return EM_FALSE;
}

EM_BOOL VisibilityChanged(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*unused*/) {
  const bool wasHidden = page->hidden;
  page->hidden = event->hidden != 0;
  if (page->hidden && !wasHidden)
    emscripten_set_timeout_loop(HiddenFrame, kHiddenFrameMs, reinterpret_cast<void*>(static_cast<std::intptr_t>(++page->hiddenSpell)));
  return EM_FALSE;  // the window library hears of it too
}

// Where a player would press the shown button NAME, in the canvas's pixels from its top left.
std::string Where(std::string_view name) {
  Game& game = *page->game;
  const ClickTarget target = FindClickTarget(game.world(), game.screen(), name);
  Json json;
  json.Begin();
  if (target.status != ClickStatus::Ok) {
    json.Key("ok").Value(false).Key("error").Value(target.error);
  } else {
    json.Key("ok").Value(true).Key("x").Value(static_cast<double>(target.centre.x));
    json.Key("y").Value(static_cast<double>(static_cast<float>(game.screen().height) - target.centre.y));
    json.Key("width").Value(game.screen().width).Key("height").Value(game.screen().height);
  }
  json.End();
  return json.str();
}

bool Reads(std::string_view line) {
  for (std::string_view allowed : {"state", "get ", "store get "})
    if (line == allowed || (allowed.back() == ' ' && line.starts_with(allowed))) return true;
  return false;
}

}  // namespace

void RunInBrowser(std::unique_ptr<Game> game, std::unique_ptr<Bot> bot) {
  page = new Page();
  page->game = std::move(game);
  page->bot = std::move(bot);
  page->frames = std::make_unique<WindowFrames>(*page->game, std::nullopt, page->bot.get());
  page->console = std::make_unique<Console>(*page->game);
  // 0 frames a second: one per animation frame of the browser, which stops them in a hidden tab.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
}

}  // namespace lr::app

extern "C" EMSCRIPTEN_KEEPALIVE const char* lanerush_read(const char* line) {
  using lr::app::page;
  if (!page) return R"({"ok":false,"error":"the game has not started"})";
  const std::string_view asked = line ? line : "";
  if (asked == "saved") {
    page->reply = page->game->engine().browserStore().saved() ? R"({"ok":true,"saved":true})" : R"({"ok":true,"saved":false})";
  } else if (asked.starts_with("where ")) {
    page->reply = lr::app::Where(asked.substr(6));
  } else if (lr::app::Reads(asked)) {
    page->reply = page->console->Handle(asked);
  } else {
    page->reply = R"({"ok":false,"error":"the page reads only state, get, store get, where and saved"})";
  }
  return page->reply.c_str();
}
