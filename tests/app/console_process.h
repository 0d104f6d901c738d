#pragma once
// Drives `lanerush --headless --console` as a separate process, the way a script does:
// one command a line in, one JSON reply a line out.

#include <optional>
#include <string>
#include <vector>

#include "tests/app/json_value.h"

namespace lr::test {

class ConsoleProcess {
 public:
  // Starts the game with --headless --console and the extra options; as the user asUser
  // when given and the tests run as root.
  explicit ConsoleProcess(const std::vector<std::string>& options, std::optional<unsigned> asUser = std::nullopt);
  ~ConsoleProcess();
  ConsoleProcess(const ConsoleProcess&) = delete;
  ConsoleProcess& operator=(const ConsoleProcess&) = delete;

  JsonValue Send(const std::string& line);  // one command, its reply parsed
  std::string SendRaw(const std::string& line);
  void SendAhead(const std::string& lines); // commands written without waiting for their replies
  void CloseInput();                        // end of input: the game should quit
  void Kill();                              // SIGKILL now, as a crash or a task killer would
  int Wait();                               // exit status, or -1 if it did not exit normally
  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int toGame_ = -1;
  int fromGame_ = -1;
  std::string buffered_;
};

std::string LanerushPath();
std::vector<std::string> Panels(const JsonValue& state);  // the panels a `state` reply lists

}  // namespace lr::test
