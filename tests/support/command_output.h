#pragma once
// A command run through the shell to its end, with what it wrote on its standard output.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lr::test {

struct CommandRun {
  int status = -1;     // its exit status; -1 when it could not start or did not exit
  std::string output;  // its standard output, whole
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

}  // namespace lr::test
