/*
 * Runs a command or a function in a forked child, collects its piped output as lines and reports
 * how it ended. Both constructors go through Start, which sets up the pipes and forks; after that,
 * output moves only when a waiting or polling call pumps the non-blocking pipes into the two
 * streams. The exit status is stored once the child is reaped, and from then on its pid is neither
 * signalled nor waited for again. KillAfterReports builds on this to kill a writer partway through
 * its numbered output.
 */
#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace test_support {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// This process's environment with `extra`'s "NAME=value" entries in place of those of their names.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  // The part before '=': with "A=2" in extra, an inherited "A=1" is left out and "A=2" is appended
  // at the end.
  const auto name = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view own(*entry);
    if (std::none_of(extra.begin(), extra.end(), [&](const std::string& e) { return name(e) == name(own); }))
      entries.emplace_back(own);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}

// The pointers lead into the given strings, which must outlive the result and stay unchanged while
// it is used.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Never negative, because poll takes a negative timeout as a wait without end.
milliseconds Left(Clock::time_point deadline) {
  return std::max(std::chrono::duration_cast<milliseconds>(deadline - Clock::now()), milliseconds(0));
}

}  // namespace

// With no arguments nothing is started, and the waiting calls return empty.
ChildProcess::ChildProcess(std::vector<std::string> args, Capture capture, std::vector<std::string> environment)
    : capture_(capture) {
  for (const std::string& arg : args) command_ += (command_.empty() ? "" : " ") + arg;
  if (args.empty()) return;
  // Everything the child needs is made here: between fork and exec it may not allocate.
  std::vector<char*> argv = NullTerminated(args);
  std::vector<std::string> entries = EnvironmentWith(environment);
  std::vector<char*> envp = NullTerminated(entries);
  Start(capture, [&] {
    // execve returns only when it fails, and 127 then becomes the child's exit code.
    execve(argv[0], argv.data(), envp.data());
    return 127;
  });
}

// The body's result becomes the exit code through _exit, which runs no exit handlers and flushes
// no stdio buffers, so the body must flush what it wants read.
ChildProcess::ChildProcess(const std::function<int()>& body, Capture capture)
    : command_("a forked copy of the test"), capture_(capture) {
  Start(capture, body);
}

void ChildProcess::Start(Capture capture, const std::function<int()>& run) {
  // The -1 marks an end that was never opened, so each cleanup loop can close just what exists, as
  // when the second pipe fails after the first.
  int outFds[2] = {-1, -1}, errFds[2] = {-1, -1};
  const bool out = capture != Capture::Stderr, err = capture != Capture::Stdout;
  if ((out && pipe2(outFds, O_CLOEXEC) != 0) || (err && pipe2(errFds, O_CLOEXEC) != 0)) {
    for (const int fd : {outFds[0], outFds[1], errFds[0], errFds[1]})
      if (fd >= 0) close(fd);
    return;
  }
  // Taken before the fork so the child can tell whether its owner died before prctl took effect;
  // no death signal would come for that.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Dies with its owner too, should that be killed before it can clean up.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    // The copy made by dup2 does not carry O_CLOEXEC, so it survives the exec while the original
    // pipe ends close.
    if (out) dup2(outFds[1], STDOUT_FILENO);
    if (err) dup2(errFds[1], STDERR_FILENO);
    _exit(run());
  }
  // The parent must drop its write ends, or reading would never reach the end of the output.
  for (const int fd : {outFds[1], errFds[1]})
    if (fd >= 0) close(fd);
  for (auto [stream, fd] : {std::pair{&out_, outFds[0]}, std::pair{&err_, errFds[0]}}) {
    if (fd < 0) continue;
    if (pid_ < 0) {
      close(fd);
      continue;
    }
    stream->fd = fd;
    // Non-blocking, so that Read can take all there is and return instead of waiting for more.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exitStatus_) {
    // A child still running is killed and then reaped, so it does not stay behind as a zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {out_.fd, err_.fd})
    if (fd >= 0) close(fd);
}

void ChildProcess::Signal(int signal) {
  // Once reaped, the pid may belong to another process, so nothing is sent to it.
  if (pid_ > 0 && !exitStatus_) kill(pid_, signal);
}

// Takes all the pipe holds now and splits it into lines. "ab\ncd" yields the line "ab" and keeps
// "cd"; a following "e\n" completes "cde".
void ChildProcess::Read(Stream& stream) {
  char chunk[4096];
  while (stream.fd >= 0 && !stream.closed) {
    const ssize_t got = read(stream.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
      stream.closed = true;
      // A last line without its newline still counts.
      if (!stream.partial.empty()) stream.lines.push_back(std::exchange(stream.partial, {}));
      return;
    }
    stream.text.append(chunk, static_cast<size_t>(got));
    stream.partial.append(chunk, static_cast<size_t>(got));
    size_t start = 0;
    for (size_t end; (end = stream.partial.find('\n', start)) != std::string::npos; start = end + 1) {
      stream.lines.push_back(stream.partial.substr(start, end - start));
    }
    stream.partial.erase(0, start);
  }
}

void ChildProcess::Pump() {
  Read(out_);
  Read(err_);
}

// The unfinished line in partial is kept, so a line caught halfway still arrives whole later.
void ChildProcess::DiscardOutput() {
  Pump();
  for (Stream* stream : {&out_, &err_}) {
    stream->lines.clear();
    stream->text.clear();
    stream->searched = 0;
  }
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view fragment, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  Stream& stream = watched();
  while (started()) {
    Pump();
    for (; stream.searched < stream.lines.size(); ++stream.searched) {
      // Steps past the match as well, so each line is offered once and the next call starts after
      // it.
      if (stream.lines[stream.searched].find(fragment) != std::string::npos) return stream.lines[stream.searched++];
    }
    const milliseconds left = Left(deadline);
    // Tested after the search, so lines that came in just before the pipe closed are still found.
    if (stream.closed || left.count() <= 0) break;
    pollfd readable{stream.fd, POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left.count()));
  }
  return std::nullopt;
}

std::optional<int> ChildProcess::Poll() {
  Pump();
  int status = 0;
  if (!exitStatus_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
    exitStatus_ = status;
    // Picks up what the child wrote between the first pump and its exit.
    Pump();
  }
  return exitStatus_;
}

// Returns the raw wait status, or empty on timeout, in which case the child is left running.
std::optional<int> ChildProcess::WaitForExit(milliseconds timeout, const std::function<void()>& meanwhile) {
  const auto deadline = Clock::now() + timeout;
  while (pid_ > 0 && !Poll() && Clock::now() < deadline) {
    if (meanwhile) meanwhile();
    // A moment's rest either way: a wait that spins would take a core from the children it waits for.
    std::this_thread::sleep_for(milliseconds(5));
  }
  return exitStatus_;
}

std::optional<int> ChildProcess::Finish(milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (pid_ > 0 && !Poll() && Clock::now() < end) {
    // Waits on the pipes, so that a child writing much never stalls on a full one; a child that has
    // shut them is looked at again a moment later.
    pollfd readable[2] = {{out_.closed ? -1 : out_.fd, POLLIN, 0}, {err_.closed ? -1 : err_.fd, POLLIN, 0}};
    poll(readable, 2, static_cast<int>(std::min(Left(end), milliseconds(5)).count()));
  }
  if (pid_ > 0 && !exitStatus_) {
    hung_ = true;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Stored even though the caller gets an empty result, so the destructor does not kill or wait
    // for this pid again.
    exitStatus_ = status;
    Pump();
    return std::nullopt;
  }
  return exitStatus_;
}

bool ChildProcess::Printed(std::string_view line) const {
  return std::find(lines().begin(), lines().end(), line) != lines().end();
}

std::string ChildProcess::Transcript() const {
  std::string text;
  for (const std::string& line : lines()) text += "  " + line + "\n";
  return text;
}

std::string ChildProcess::Report() const {
  std::string report = "`" + command_ + "`" + (hung_ ? " did not end in time and was killed" : "") + "\n";
  if (out_.fd >= 0) report += "stdout:\n" + out_.text + "\n";
  if (err_.fd >= 0) report += "stderr:\n" + err_.text + "\n";
  return report;
}

KilledWriter KillAfterReports(ChildProcess& writer, int reports) {
  KilledWriter result;
  const auto deadline = Clock::now() + std::chrono::minutes(1);
  // Reports count from 0: with reports at 3, the loop ends once line "2" has been read.
  while (result.last + 1 < reports) {
    // An empty fragment matches every line, so the reports are taken one by one.
    const std::optional<std::string> line = writer.WaitForLine("", Left(deadline));
    if (!line) break;
    const int index = std::atoi(line->c_str());
    result.inOrder = result.inOrder && index == result.last + 1;
    result.last = index;
  }
  writer.Signal(SIGKILL);
  const std::optional<int> status = writer.WaitForExit(std::chrono::seconds(10));
  // A writer that ended by itself before the signal does not count as killed.
  result.killed = status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL;
  return result;
}

}  // namespace test_support
