#pragma once
// A program run as a child process with one of its output streams piped back line by line. It dies
// with its owner: killed when this goes while it still runs, or when the test process itself dies.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// What a killed writer had reported: the last number it wrote, whether they came 0, 1, 2, ... in
// order, and whether SIGKILL was what ended it.
struct KilledWriter {
  int last = -1;
  bool inOrder = true;
  bool killed = false;
};
// Forks a child that runs `work` (which never returns) with a pipe's write end, on which it reports
// each step done as a whole number; once `reports` numbers have come, kills it with SIGKILL in the
// middle of whatever it does next, as a player's crash would.
KilledWriter KillAfterReports(const std::function<void(int reportFd)>& work, int reports);

class ChildProcess {
 public:
  enum class Capture { Stdout, Stderr };

  // args[0] is the executable's path.
  ChildProcess(std::vector<std::string> args, Capture capture);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && output_ >= 0; }
  pid_t pid() const { return pid_; }
  // Does nothing once the child has ended, so that its reused pid is never hit.
  void Signal(int signal);

  // Reads what the child has written so far, without waiting, and keeps its complete lines.
  void Pump();
  // Reads what the child has written so far and forgets every line kept: a chatty child whose
  // output no one reads then never blocks on a full pipe.
  void DiscardOutput();
  // The first line containing `fragment` among those not yet returned or discarded, read within the
  // timeout; empty when it does not come before the timeout or the child closes the stream.
  std::optional<std::string> WaitForLine(std::string_view fragment, std::chrono::milliseconds timeout);
  // The exit status, as waitpid gives it, once the child has ended; empty while it runs.
  std::optional<int> Poll();
  // Poll until the child ends or the timeout passes, calling `meanwhile` between looks (to keep
  // other processes going, or their pipes empty) and resting a moment after each.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout,
                                 const std::function<void()>& meanwhile = nullptr);

  // Every complete line read and not discarded so far.
  const std::vector<std::string>& lines() const { return lines_; }
  bool Printed(std::string_view line) const;
  // The kept lines, indented one a line, for a failure message.
  std::string Transcript() const;

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  bool closed_ = false;  // the child's end of the pipe is shut: nothing more will come
  std::string partial_;
  std::vector<std::string> lines_;
  size_t searched_ = 0;
  std::optional<int> exitStatus_;
};

}  // namespace test_support
