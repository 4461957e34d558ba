#pragma once
// The sideways-relay executable run as a child process with its stderr piped back; killed if its
// owner lets go of it while it still runs, or dies. Shared by the process test and the memory benchmark.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relay::testing {

class RelayProcess {
 public:
  using Clock = std::chrono::steady_clock;

  RelayProcess(std::string executable, std::vector<std::string> args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    args.insert(args.begin(), std::move(executable));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // Dies with its owner too, should that be killed before it can clean up.
      if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
      dup2(fds[1], STDERR_FILENO);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    stderr_ = fds[0];
  }
  ~RelayProcess() {
    if (pid_ > 0 && !exitStatus_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stderr_ >= 0) close(stderr_);
  }
  RelayProcess(const RelayProcess&) = delete;
  RelayProcess& operator=(const RelayProcess&) = delete;

  bool started() const { return pid_ > 0 && stderr_ >= 0; }
  pid_t pid() const { return pid_; }
  void Signal(int signal) { kill(pid_, signal); }

  // The first stderr line containing `fragment`, read within the timeout.
  std::optional<std::string> WaitForLine(std::string_view fragment, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
      for (size_t end; (end = buffered_.find('\n')) != std::string::npos;) {
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        if (line.find(fragment) != std::string::npos) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0 || !ReadChunk(static_cast<int>(left.count()))) return std::nullopt;
    }
  }

  // The port from the relay's "event=listening" line, once it has written it within the timeout.
  std::optional<uint16_t> WaitUntilListening(std::chrono::milliseconds timeout) {
    const std::optional<std::string> line = WaitForLine("event=listening", timeout);
    const size_t at = line ? line->find("port=") : std::string::npos;
    if (at == std::string::npos) return std::nullopt;
    uint16_t port = 0;
    const char* digits = line->data() + at + 5;
    const auto [end, error] = std::from_chars(digits, line->data() + line->size(), port);
    if (error != std::errc() || end == digits) return std::nullopt;
    return port;
  }

  // Throws away what the relay has written so far, so a chatty relay never blocks on a full pipe.
  void DiscardOutput() {
    buffered_.clear();
    while (ReadChunk(0)) buffered_.clear();
  }

  // The exit status once the process ends, calling `meanwhile` while it runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout, const std::function<void()>& meanwhile) {
    const auto deadline = Clock::now() + timeout;
    while (!exitStatus_ && Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitStatus_ = status;
      } else {
        meanwhile();
      }
    }
    return exitStatus_;
  }

 private:
  // Appends what stderr has within `waitMs`; false when nothing came or the pipe closed.
  bool ReadChunk(int waitMs) {
    pollfd readable{stderr_, POLLIN, 0};
    if (poll(&readable, 1, waitMs) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(stderr_, chunk, sizeof chunk);
    if (got <= 0) return false;
    buffered_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  pid_t pid_ = -1;
  int stderr_ = -1;
  std::string buffered_;
  std::optional<int> exitStatus_;
};

}  // namespace relay::testing
