/*
 * Runs the game as a child process with one pipe on its standard input and one on its standard
 * output, so a test can talk to it line by line. The constructor forks and keeps the parent's two
 * ends; a command goes down one pipe and the reply is the next whole line from the other. Replies
 * carry no number, so they match commands only by order, and text read past a newline waits in
 * buffered_ for the next call. Killing or waiting reaps the child and sets pid_ to -1, which tells
 * later calls and the destructor that no process is left.
 */
#include "tests/app/console_process.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace lr::test {

std::string LanerushPath() { return LANERUSH_BINARY; }

ConsoleProcess::ConsoleProcess(const std::vector<std::string>& options, std::optional<unsigned> asUser) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {LanerushPath(), "--headless", "--console"};
  args.insert(args.end(), options.begin(), options.end());
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    // The group changes first: once setuid has given up root, setgid would be refused.
    if (asUser && geteuid() == 0 && (setgid(*asUser) != 0 || setuid(*asUser) != 0)) _exit(126);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit leaves the exit handlers and stdio buffers copied from
    // the test program alone.
    _exit(127);
  }
  // While the parent held out[1] itself, read() could not report end of file after the game exits.
  close(in[0]);
  close(out[1]);
  toGame_ = in[1];
  fromGame_ = out[0];
  // Writing to a game that has gone now fails with EPIPE, which becomes an exception, where the
  // signal would end the test program.
  std::signal(SIGPIPE, SIG_IGN);
}

ConsoleProcess::~ConsoleProcess() {
  CloseInput();
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (fromGame_ >= 0) close(fromGame_);
}

std::string ConsoleProcess::SendRaw(const std::string& line) {
  const std::string sent = line + "\n";
  if (write(toGame_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
    throw std::runtime_error("the game stopped reading");
  for (;;) {
    // Looks before polling: the reply may already have come in with an earlier chunk.
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string reply = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return reply;
    }
    pollfd waitFor{fromGame_, POLLIN, 0};
    if (poll(&waitFor, 1, 60'000) <= 0) throw std::runtime_error("no reply to '" + line + "' within 60 s");
    char chunk[4096];
    const ssize_t got = read(fromGame_, chunk, sizeof chunk);
    if (got <= 0) throw std::runtime_error("the game closed its output after '" + line + "'");
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

JsonValue ConsoleProcess::Send(const std::string& line) { return ParseJson(SendRaw(line)); }

void ConsoleProcess::SendAhead(const std::string& lines) {
  std::size_t sent = 0;
  while (sent < lines.size()) {
    const ssize_t wrote = write(toGame_, lines.data() + sent, lines.size() - sent);
    if (wrote <= 0) throw std::runtime_error("the game stopped reading");
    sent += static_cast<std::size_t>(wrote);
  }
}

void ConsoleProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void ConsoleProcess::CloseInput() {
  if (toGame_ >= 0) close(toGame_);
  toGame_ = -1;
}

int ConsoleProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Panels(const JsonValue& state) {
  std::vector<std::string> out;
  for (const JsonValue& item : state["panels"].items) out.push_back(item.text);
  return out;
}

}  // namespace lr::test
