#pragma once
// A program run as a child process, started from its argv (never through a shell), with one or both
// of its output streams piped back line by line. It dies with its owner: killed when this goes while
// it still runs, or when the test process itself dies.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class ChildProcess {
 public:
  // Which streams are piped back; the other goes where the test's own does. With Both, the lines
  // watched (WaitForLine, lines(), Printed) are stdout's.
  enum class Capture { Stdout, Stderr, Both };

  // args[0] is the executable's path. `environment` holds "NAME=value" entries that join this
  // process's own environment, each replacing one of the same name.
  ChildProcess(std::vector<std::string> args, Capture capture, std::vector<std::string> environment = {});
  // A forked copy of this process that runs `body` and exits with what it returns: for a test whose
  // child runs the test's own code (as another user, or to be killed in the middle of it).
  ChildProcess(const std::function<int()>& body, Capture capture);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && watched().fd >= 0; }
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
  // Reads the child's output until it ends within the deadline, and its exit status; a child still
  // running then is killed, hung() holds, and the status is empty.
  std::optional<int> Finish(std::chrono::milliseconds deadline);
  bool hung() const { return hung_; }

  // Every complete line of the watched stream read and not discarded so far.
  const std::vector<std::string>& lines() const { return watched().lines; }
  bool Printed(std::string_view line) const;
  // Everything read and not discarded from each stream, as written; empty for one not piped back.
  const std::string& out() const { return out_.text; }
  const std::string& err() const { return err_.text; }
  // The kept lines, indented one a line, for a failure message.
  std::string Transcript() const;
  // For a failure message: the command, whether it hung, and what it printed on each stream piped.
  std::string Report() const;

 private:
  struct Stream {
    int fd = -1;
    bool closed = false;  // the child's end of the pipe is shut: nothing more will come
    std::string text;
    std::string partial;
    std::vector<std::string> lines;
    size_t searched = 0;
  };
  // Forks with the pipes of `capture` in place; in the child, runs `run` and exits with 127 should
  // it return.
  void Start(Capture capture, const std::function<int()>& run);
  static void Read(Stream& stream);
  const Stream& watched() const { return capture_ == Capture::Stderr ? err_ : out_; }
  Stream& watched() { return capture_ == Capture::Stderr ? err_ : out_; }

  std::string command_;
  Capture capture_;
  pid_t pid_ = -1;
  Stream out_, err_;
  std::optional<int> exitStatus_;
  bool hung_ = false;
};

// What a killed writer had reported: the last number it wrote, whether they came 0, 1, 2, ... in
// order, and whether SIGKILL was what ended it.
struct KilledWriter {
  int last = -1;
  bool inOrder = true;
  bool killed = false;
};
// Reads the whole numbers `writer` prints on its watched stream, one a line, each a step done; once
// `reports` have come (or it stops, or a minute passes), kills it with SIGKILL in the middle of
// whatever it does next, as a player's crash would.
KilledWriter KillAfterReports(ChildProcess& writer, int reports);

}  // namespace test_support
