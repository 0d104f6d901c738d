/*
 * Turns one line of text into one JSON reply line and drives the game with it. Handle splits the
 * line into words, matches the first against the command names and hands the rest to a method,
 * which checks them before it acts. Commands that play input only hand it to the game's input and
 * run no frame; step and run, both through Frames, make the game advance. So a click or a swipe
 * wants a step or run after it before its effect can be read, while scene, store, clock and app
 * act at once.
 */
#include "app/console.h"

#include <cmath>

#include "chaser_camera/emty.h"
#include "engine/ui/ui_query.h"
#include "platform/charconv.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/world.h"
#include "player/Manageritem.h"
#include "player/Playermuving.h"
#include "screens/UImanager.h"

namespace lr::app {

// Clears `words` first, so on false it holds the words read before the open quote. A quote opens a
// quoted word only at a word's start: ab"c is one bare word. It also ends the word where it
// closes, so "a"b gives two words.
bool SplitCommand(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Blanks at the end of the line lead here; without this test they would add an empty bare
    // word. A carriage return counts as a blank, so lines ending in CR LF read the same.
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '\\' && i < line.size()) {
          word += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) return false;
      // Empty quotes still make a word, the mark alone, which is how an empty string can be given
      // as a value.
      words.push_back("\"" + word);  // the mark tells a quoted word from a bare one
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
      words.push_back(word);
    }
  }
  return true;
}

// The first character is enough to tell: a bare word can't start with a quote, since SplitCommand
// would have read it as a quoted one.
static bool IsQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }
static std::string Unquoted(const std::string& word) { return IsQuoted(word) ? word.substr(1) : word; }

// The whole word must be a number of the type of `out`: 12x fails because reading stops before the
// end, and 1.5 fails for an integer. A quoted word is never a number, which Store and Scene use to
// tell the text "5" from the number 5.
template <class T>
static bool ParseNumber(const std::string& text, T& out) {
  if (IsQuoted(text)) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars takes a minus sign but no plus, so the plus is stepped over here. A lone + leaves
  // nothing to read, and the last test refuses it.
  if (begin != end && *begin == '+') ++begin;
  const auto [ptr, ec] = FromChars(begin, end, out);
  return ec == std::errc() && ptr == end && begin != end;
}

// `fields` writes into an object that is already open and holds "ok", so it adds keys and values
// but must leave the outer braces alone. With no `fields` the reply is just {"ok":true}.
std::string Console::Ok(const std::function<void(Json&)>& fields) const {
  Json json;
  json.Begin().Key("ok").Value(true);
  if (fields) fields(json);
  json.End();
  return json.str();
}

// The message may hold text from the command line, such as a name that was not found; Json quotes
// it, so quotes in it don't break the reply.
std::string Console::Fail(std::string_view message) {
  Json json;
  json.Begin().Key("ok").Value(false).Key("error").Value(message).End();
  return json.str();
}

// The command name is unquoted before it is compared, so "step" in quotes works too. Words such as
// down or get are compared with their mark by the methods below, so quoted they don't match.
std::string Console::Handle(std::string_view line) {
  Args words;
  if (!SplitCommand(line, words)) return Fail("unterminated quote");
  if (words.empty()) return Fail("empty command");
  const std::string command = Unquoted(words.front());
  // Stepping past the first word is valid only because an empty list was turned away above.
  const Args args(words.begin() + 1, words.end());
  if (command == "step") return Step(args);
  if (command == "run") return RunSeconds(args);
  if (command == "state") return args.empty() ? State() : Fail("state takes no arguments");
  if (command == "get") return Get(args);
  if (command == "click") return Click(args);
  if (command == "pointer") return Pointer(args);
  if (command == "swipe") return Swipe(args);
  if (command == "key") return KeyPress(args);
  if (command == "tap") return Tap(args);
  if (command == "doubletap") return DoubleTap(args);
  if (command == "store") return Store(args);
  if (command == "clock") return ClockCommand(args);
  if (command == "ad") return Ad(args);
  if (command == "app") return App(args);
  if (command == "scene") return Scene(args);
  if (command == "screenshot") return Screenshot(args);
  if (command == "record") return Record(args);
  // Only sets the flag: the reply still goes out, and the loop that reads the commands stops
  // before it takes another line.
  if (command == "quit") {
    quit_ = true;
    return Ok();
  }
  return Fail("unknown command '" + command + "'");
}

bool Console::quitRequested() const { return quit_ || game_.world().quitRequested(); }

// Stops early once a quit is requested, so fewer frames than asked may have run and the reply is
// still ok. "frame" is the world's own count, not this command's: a caller compares it with the
// one before. A count of 0 only reports where the game stands.
std::string Console::Frames(long long count) {
  for (long long i = 0; i < count && !quitRequested(); ++i) game_.RunFrame();
  const Time& t = game_.world().time();
  return Ok([&](Json& j) { j.Key("frame").Value(static_cast<long long>(t.frameCount)).Key("time").Value(RealSeconds()); });
}

// Headless frames all last 1/fps s; counting them avoids the drift of summing float frame times.
double Console::RealSeconds() const {
  return static_cast<double>(game_.world().time().frameCount) / game_.fps();
}

static constexpr long long kMaxFramesPerCommand = 100'000'000;

std::string Console::Step(const Args& args) {
  long long count = 0;
  // The count is read as a whole number, so 2.5 fails with ".5" left over, and the range test
  // needs the parse to have succeeded first.
  if (args.size() != 1 || !ParseNumber(args[0], count) || count < 0 || count > kMaxFramesPerCommand)
    return Fail("usage: step N (a whole number of frames, 0 to 100000000)");
  return Frames(count);
}

std::string Console::RunSeconds(const Args& args) {
  double seconds = 0.0;
  // Written as "not at least 0" so that NaN, which fails every comparison, is refused as well.
  // Infinity fails the frame limit, which also keeps the cast below within range.
  if (args.size() != 1 || !ParseNumber(args[0], seconds) || !(seconds >= 0.0) ||
      seconds * game_.fps() > kMaxFramesPerCommand)
    return Fail("usage: run S (seconds of real time, 0 or more)");
  // Rounds up, so the run covers at least the time asked: at 60 frames a second 0.51 s is 30.6,
  // hence 31 frames. The small subtraction takes off rounding error in the product: at 100 frames
  // a second 0.07 s comes to a hair over 7 and would otherwise run 8.
  return Frames(static_cast<long long>(std::ceil(seconds * game_.fps() - 1e-9)));
}

// "runner", "panels" and "focus" appear only while there is such an object, so a reader must test
// for them. The rest is written every time, the static counters and flags included, even with no
// runner in the scene.
std::string Console::State() {
  const World& world = game_.world();
  const Time& t = world.time();
  return Ok([&](Json& j) {
    j.Key("scene").Value(world.sceneName());
    j.Key("frame").Value(static_cast<long long>(t.frameCount));
    j.Key("time").Value(RealSeconds());
    j.Key("timeScale").Value(static_cast<double>(t.timeScale));
    if (const Playermuving* runner = Playermuving::player.get()) {
      j.Key("runner").Begin();
      j.Key("pos").Value(runner->transform().position());
      // A runner without a body reports zero velocity, so "vel" keeps its shape of three numbers.
      j.Key("vel").Value(runner->rb ? runner->rb->velocity() : Vec3(0.0f));
      j.End();
    }
    j.Key("isplay").Value(Playermuving::isplay);
    j.Key("speedmuving").Value(static_cast<double>(Playermuving::speedmuving));
    j.Key("score").Value(UImanager::coinmuving);
    j.Key("coins").Value(UImanager::coin);
    j.Key("power").Begin();
    j.Key("giay").Value(Manageritem::giay).Key("x2coin").Value(Manageritem::x2coin);
    j.Key("hutcoin").Value(Manageritem::hutcoin).Key("baycoin").Value(Manageritem::baycoin);
    j.Key("van").Value(Manageritem::van).Key("baylongcoin").Value(Manageritem::baylongcoin);
    j.Key("box").Value(Manageritem::box);
    j.End();
    if (const UImanager* flow = UImanager::uimanager.get()) {
      j.Key("panels").BeginArray();
      for (const std::string& panel : flow->ShownPanels()) j.Value(panel);
      j.EndArray();
    }
    if (const GameObject* focus = game_.ui().focused()) j.Key("focus").Value(focus->name());
    const ChaserState chaser = ReadChaserState();
    j.Key("chaser").Begin();
    j.Key("die").Value(chaser.die).Key("distance").Value(static_cast<double>(chaser.distance));
    j.Key("shown").Value(chaser.shown);
    j.End();
  });
}

std::string Console::Get(const Args& args) {
  if (args.size() != 1) return Fail("usage: get NAME");
  const std::string name = Unquoted(args[0]);
  const World& world = game_.world();
  // "A/B" is the child B of the first object named A (objects of one kind share child names).
  const std::size_t slash = name.find('/');
  // Without a slash `slash` is npos and this takes the whole name. Only the first slash counts:
  // A/B/C asks A for a child named "B/C".
  const std::string first = name.substr(0, slash);
  const GameObject* object = world.Find(first);
  // Hidden objects are tried only when the first search finds nothing, and "active" in the reply
  // tells which it was. For A/B the choice is made on A alone: if the A found has no child B the
  // command fails, and no other A is tried.
  if (!object) object = world.FindIncludingHidden(first);
  if (object && slash != std::string::npos) object = object->FindChild(std::string_view(name).substr(slash + 1));
  if (!object) return Fail("no object named '" + name + "'");
  const std::optional<WidgetReadout> widget = ReadWidget(*object);
  return Ok([&](Json& j) {
    j.Key("active").Value(object->activeInHierarchy());
    j.Key("tag").Value(object->tag());
    j.Key("pos").Value(object->transform().position());
    if (const Widget* placed = object->GetComponent<Widget>(); placed && placed->laidOut())
      j.Key("centre").Value(Vec3(placed->screenRect().centre(), 0.0f));  // where it shows, in pixels
    // An object that is no readable widget ends its reply here; for the others each field is
    // written only if the widget has it, so a missing "text" differs from an empty one.
    if (!widget) return;
    if (widget->text) j.Key("text").Value(*widget->text);
    if (widget->fill) j.Key("fill").Value(static_cast<double>(*widget->fill));
    if (widget->value) j.Key("value").Value(static_cast<double>(*widget->value));
    if (widget->max) j.Key("max").Value(static_cast<double>(*widget->max));
  });
}

std::string Console::Screenshot(const Args& args) {
  if (args.size() != 1) return Fail("usage: screenshot PATH");
  const std::string path = Unquoted(args[0]);
  if (path.empty()) return Fail("usage: screenshot PATH");
  // A quoted word can carry a NUL, and a file call that takes a C string would end the path there
  // and write to a shorter name.
  if (path.find('\0') != std::string::npos) return Fail("screenshot: the path holds a NUL byte");
  std::string error;
  if (!SaveScreenshot(game_.renderer(), path, &error)) return Fail(error);
  return Ok([&](Json& j) { j.Key("path").Value(path); });
}

// Finds the target by name and plays a tap at its centre, the way a finger would reach it. An ok
// says that the target was found and the tap scripted, not that the game has reacted.
std::string Console::Click(const Args& args) {
  if (args.size() != 1) return Fail("usage: click NAME");
  const ClickTarget target = FindClickTarget(game_.world(), game_.screen(), Unquoted(args[0]));
  if (target.status != ClickStatus::Ok) return Fail(target.error);
  game_.input().Script(TapTrack(target.centre));
  return Ok();
}

// The two numbers must be the last words: `from` is 1 after pointer's action and 0 for tap. The
// size is tested first, so the indexing stays in range. The finite tests are needed because "inf"
// and "nan" can be read as numbers.
static bool ParsePoint(const std::vector<std::string>& args, std::size_t from, Vec2& point) {
  return args.size() == from + 2 && ParseNumber(args[from], point.x) && ParseNumber(args[from + 1], point.y) &&
         std::isfinite(point.x) && std::isfinite(point.y);
}

std::string Console::Pointer(const Args& args) {
  static constexpr const char* kUsage = "usage: pointer down|move|up X Y";
  Vec2 point;
  if (args.empty() || !ParsePoint(args, 1, point)) return Fail(kUsage);
  PointerAction action;
  if (args[0] == "down")
    action = PointerAction::Down;
  else if (args[0] == "move")
    action = PointerAction::Move;
  else if (args[0] == "up")
    action = PointerAction::Up;
  else
    return Fail(kUsage);
  // One event per command: a drag is a down, some moves and an up, each sent by the caller with
  // steps between them.
  game_.input().Script({{action, point}});
  return Ok();
}

std::string Console::Swipe(const Args& args) {
  if (args.size() != 1) return Fail("usage: swipe up|down|left|right");
  SwipeDirection direction;
  if (args[0] == "up")
    direction = SwipeDirection::Up;
  else if (args[0] == "down")
    direction = SwipeDirection::Down;
  else if (args[0] == "left")
    direction = SwipeDirection::Left;
  else if (args[0] == "right")
    direction = SwipeDirection::Right;
  else
    return Fail("usage: swipe up|down|left|right");
  game_.input().Script(SwipeTrack(direction, game_.screen()));
  return Ok();
}

// A key or gamepad button by name, as the window hands it on ("Return", "Left", "Pad A"): the
// words of the name may be given apart ("key Pad A") or quoted.
std::string Console::KeyPress(const Args& args) {
  static constexpr const char* kUsage = "usage: key NAME (a key's name: Return, Escape, Left, Space, A, Pad A, ...)";
  std::string name;
  // Joins the words with one space however many were typed, so key Pad A and key "Pad A" both give
  // "Pad A".
  for (const std::string& word : args) name += (name.empty() ? "" : " ") + Unquoted(word);
  if (name.empty() || name.size() > 40) return Fail(kUsage);
  // Only printable ASCII passes, space included. The name isn't compared with any list of keys, so
  // a misspelt one still gets an ok.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) return Fail(kUsage);
  game_.input().PushKey(name);
  return Ok();
}

std::string Console::Tap(const Args& args) {
  Vec2 point;
  if (!ParsePoint(args, 0, point)) return Fail("usage: tap X Y");
  game_.input().Script(TapTrack(point));
  return Ok();
}

std::string Console::DoubleTap(const Args& args) {
  if (!args.empty()) return Fail("doubletap takes no arguments");
  const Screen& s = game_.screen();
  game_.input().Script(DoubleTapTrack({s.width * 0.5f, s.height * 0.5f}, 0.1f, static_cast<float>(game_.fps())));
  return Ok();
}

// A form is known by its verb and its exact number of words, so set without a value, or get with
// one too many, falls through to the usage line.
std::string Console::Store(const Args& args) {
  static constexpr const char* kUsage = "usage: store get KEY | store set KEY VALUE | store del KEY";
  if (args.size() < 2) return Fail(kUsage);
  const std::string& verb = args[0];
  const std::string key = Unquoted(args[1]);
  KeyValueStore& store = game_.store();
  if (verb == "get" && args.size() == 2) {
    const std::optional<StoreValue> value = store.Get(key);
    return Ok([&](Json& j) {
      // The key is written once, then each branch writes exactly one value. A key that isn't in
      // the store gives null with ok true, which tells it from an empty string and from a failed
      // command.
      j.Key("value");
      if (!value)
        j.Null();
      else if (const int* number = std::get_if<int>(&*value))
        j.Value(*number);
      else
        j.Value(std::get<std::string>(*value));
    });
  }
  if (verb == "set" && args.size() == 3) {
    const std::string& raw = args[2];
    bool written = false;
    // The quotes choose the stored type: set k 5 stores an integer, set k "5" a string. Bare text
    // such as abc is refused, not stored as a string.
    if (IsQuoted(raw)) {
      written = store.SetString(key, Unquoted(raw));
    } else {
      int number = 0;
      if (!ParseNumber(raw, number)) return Fail("store set: VALUE is a 32-bit integer or a string in double quotes");
      written = store.SetInt(key, number);
    }
    return written ? Ok() : Fail("store set: the write did not reach the disk");
  }
  if (verb == "del" && args.size() == 2)
    return store.DeleteKey(key) ? Ok() : Fail("store del: the write did not reach the disk");
  return Fail(kUsage);
}

// A century a move, and the clock stays in the years a calendar and the reward records
// reckon with: beyond them the time no longer fits the clock's whole seconds.
static constexpr double kMaxClockMove = 100.0 * 365.25 * 86400.0;
static constexpr double kClockEnd = 253402300800.0;  // 10000-01-01 UTC

// The plus is required, and ParseNumber steps over it: +-5 would come out as -5, which the test
// below zero catches, so the clock can't be moved back.
std::string Console::ClockCommand(const Args& args) {
  double seconds = 0.0;
  if (args.size() != 1 || args[0].empty() || args[0][0] != '+' || !ParseNumber(args[0], seconds) ||
      !std::isfinite(seconds) || seconds < 0.0)
    return Fail("usage: clock +S (seconds to move the clock forward)");
  // The sum below is made in double, so it can't wrap round as an integer might. A move of exactly
  // 100 years passes, while a sum equal to the end is refused.
  const double now = static_cast<double>(game_.clock().Now().unixSeconds);
  if (seconds > kMaxClockMove || now + seconds >= kClockEnd)
    return Fail("clock: a move is at most 3155760000 s (100 years) and the clock stays before the year 10000");
  game_.clock().Advance(seconds);
  return Ok([&](Json& j) { j.Key("now").Value(static_cast<long long>(game_.clock().Now().unixSeconds)); });
}

// Headless runs have no one to watch a video: this decides how the service answers from now on.
std::string Console::Ad(const Args& args) {
  static constexpr const char* kUsage = "usage: ad ready|notready|finish|skip|fail";
  if (args.size() != 1) return Fail(kUsage);
  // Two separate settings: ready and notready change whether a video is to be had, the other three
  // how a viewing ends. Setting one leaves the other as it was.
  LocalRewardedVideo& ads = game_.ads();
  const std::string& answer = args[0];
  if (answer == "ready")
    ads.SetReadiness(LocalRewardedVideo::Readiness::Always);
  else if (answer == "notready")
    ads.SetReadiness(LocalRewardedVideo::Readiness::Never);
  else if (answer == "finish")
    ads.SetViewer(LocalRewardedVideo::Viewer::Finish);
  else if (answer == "skip")
    ads.SetViewer(LocalRewardedVideo::Viewer::Skip);
  else if (answer == "fail")
    ads.SetViewer(LocalRewardedVideo::Viewer::Fail);
  else
    return Fail(kUsage);
  return Ok();
}

std::string Console::App(const Args& args) {
  if (args.size() != 1) return Fail("usage: app pause|resume|focus|blur|quit");
  World& world = game_.world();
  const std::string& event = args[0];
  if (event == "pause")
    world.SendAppPause(true);
  else if (event == "resume")
    world.SendAppPause(false);
  else if (event == "focus")
    world.SendAppFocus(true);
  else if (event == "blur")
    world.SendAppFocus(false);
  else if (event == "quit") {
    world.SendAppQuit();
    // The world is told of the quit before the console stops. The plain quit command sets only
    // this flag and sends the world nothing.
    quit_ = true;
  } else
    return Fail("usage: app pause|resume|focus|blur|quit");
  return Ok();
}

std::string Console::Scene(const Args& args) {
  if (args.size() != 1) return Fail("usage: scene NAME|INDEX");
  World& world = game_.world();
  int index = -1;
  const std::string name = Unquoted(args[0]);
  // A bare number is an index and anything else a name; a scene whose name is a number can be
  // reached by quoting it.
  if (!ParseNumber(args[0], index)) index = world.SceneIndexOf(name);
  // One test for both ways in: an index out of range and a name with no scene.
  if (index < 0 || index >= world.sceneCount()) return Fail("no scene '" + name + "'");
  game_.LoadSceneNow(index);  // between frames, so at once
  return Ok([&](Json& j) { j.Key("scene").Value(world.sceneName()); });
}

}  // namespace lr::app
