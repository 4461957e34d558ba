/*
 * Starts a program with fork and execv and reads one of its output streams through a non-blocking
 * pipe. Output is collected only when a caller asks: WaitForLine and Poll both go through Pump,
 * which cuts the bytes into complete lines.
 */
#include "platform/network/client/child_process_support.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace network::testing {

ChildProcess::ChildProcess(std::vector<std::string> args, Capture capture) {
  int fds[2];
  // On failure pid_ and output_ keep their -1, so started() is false.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // The duplicate does not inherit close-on-exec, so it survives execv while both original pipe
    // ends close.
    dup2(fds[1], capture == Capture::Stdout ? STDOUT_FILENO : STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  // While the parent held a write end, the pipe would never report end of file.
  close(fds[1]);
  output_ = fds[0];
  fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  // Once the status is collected the system may reuse the pid, so a kill could hit another
  // process.
  if (pid_ > 0 && !exitStatus_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0 && !exitStatus_) kill(pid_, signal);
}

void ChildProcess::Pump() {
  char chunk[1024];
  ssize_t got;
  while (output_ >= 0 && (got = read(output_, chunk, sizeof chunk)) > 0) {
    partial_.append(chunk, static_cast<size_t>(got));
    // After "ab\ncd", "ab" becomes a line and "cd" waits in partial_ for its newline.
    for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
  }
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view fragment,
                                                     std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    Pump();
    for (; searched_ < lines_.size(); ++searched_) {
      // Moves past the match, so the next call does not return the same line again.
      if (lines_[searched_].find(fragment) != std::string::npos) return lines_[searched_++];
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    pollfd readable{output_, POLLIN, 0};
    poll(&readable, 1, 10);
  }
}

std::optional<int> ChildProcess::Poll() {
  Pump();
  int status = 0;
  if (!exitStatus_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
    exitStatus_ = status;
    // Picks up output written between the first Pump and the exit.
    Pump();
  }
  return exitStatus_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!Poll() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return exitStatus_;
}

bool ChildProcess::Printed(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::optional<std::string> RelayListeningPort(ChildProcess& relay, std::chrono::milliseconds timeout) {
  const std::optional<std::string> listening = relay.WaitForLine("event=listening", timeout);
  if (!listening) return std::nullopt;
  const size_t at = listening->find("port=");
  if (at == std::string::npos) return std::nullopt;
  // stoi stops at the first non-digit, so "port=7777 x" gives "7777".
  return std::to_string(std::stoi(listening->substr(at + 5)));
}

}  // namespace network::testing

