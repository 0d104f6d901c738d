#pragma once
// The headless console: one command a line in, one JSON line out, driving the game as a
// player would. The protocol is part of the product: commands are added, never changed.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "app/json.h"

namespace lr::app {

class Console {
 public:
  explicit Console(Game& game) : game_(game) {}

  // Runs one command and returns its reply line (without the newline).
  std::string Handle(std::string_view line);
  bool quitRequested() const;  // by the quit command or by the game itself

 private:
  using Args = std::vector<std::string>;
  std::string Ok(const std::function<void(Json&)>& fields = {}) const;
  static std::string Fail(std::string_view message);

  std::string Step(const Args& args);
  std::string RunSeconds(const Args& args);
  std::string State();
  std::string Get(const Args& args);
  std::string Click(const Args& args);
  std::string Pointer(const Args& args);
  std::string Swipe(const Args& args);
  std::string KeyPress(const Args& args);
  std::string Tap(const Args& args);
  std::string DoubleTap(const Args& args);
  std::string Store(const Args& args);
  std::string ClockCommand(const Args& args);
  std::string Ad(const Args& args);
  std::string App(const Args& args);
  std::string Scene(const Args& args);
  std::string Screenshot(const Args& args);
  std::string Record(const Args& args);  // console_record.cpp
  std::string Frames(long long count);
  double RealSeconds() const;

  Game& game_;
  bool quit_ = false;
  std::string recordFile_;        // `record start`'s file; empty when not recording
  long long recordFrom_ = 0;      // the session's frame when it started
};

// Splits a command line into words; a word in double quotes may hold spaces and \" escapes.
// Returns false on an unterminated quote.
bool SplitCommand(std::string_view line, std::vector<std::string>& words);

}  // namespace lr::app
