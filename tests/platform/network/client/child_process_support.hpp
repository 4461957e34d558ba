#pragma once
// A child process with one of its output streams piped back line by line, killed if the test ends
// before it does.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace network::testing {

class ChildProcess {
 public:
  enum class Capture { Stdout, Stderr };

  // args[0] is the executable's path.
  ChildProcess(std::vector<std::string> args, Capture capture);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && output_ >= 0; }
  void Signal(int signal);

  // Reads what the child has written so far, without waiting.
  void Pump();
  // The first line containing `fragment` from now on, within the timeout.
  std::optional<std::string> WaitForLine(std::string_view fragment, std::chrono::milliseconds timeout);
  // The exit status once the child has ended; empty while it runs.
  std::optional<int> Poll();
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

  // Every complete line read so far.
  const std::vector<std::string>& lines() const { return lines_; }
  bool Printed(std::string_view line) const;

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  size_t searched_ = 0;
  std::optional<int> exitStatus_;
};

// The port a relay started with "--port 0" reports on its listening line, once written within the
// timeout; empty when it never says.
std::optional<std::string> RelayListeningPort(ChildProcess& relay, std::chrono::milliseconds timeout);

}  // namespace network::testing
