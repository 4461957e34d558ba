/*
 * Runs a program as a child with one of its output streams on a pipe, and lets a test wait for
 * lines or for its end. Pump is the heart of it: it drains the pipe without blocking and cuts the
 * bytes into lines, which the waiting and searching methods then use. No thread reads in the
 * background, so output is collected only while one of the methods that pump is called. The exit
 * status is stored once the child has been reaped, and from then on its pid is left alone. A
 * separate helper forks a function and kills it midway.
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
#include <cstdio>
#include <thread>
#include <utility>

namespace test_support {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(std::vector<std::string> args, Capture capture) {
  int fds[2];
  if (args.empty() || pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Taken before the fork so the child can compare: if the owner died before prctl took effect, no
  // death signal would come, but getppid would have changed.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Dies with its owner too, should that be killed before it can clean up.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    dup2(fds[1], capture == Capture::Stdout ? STDOUT_FILENO : STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent must give up its write end, or reading would never reach the end of the output
  // after the child exits.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return;
  }
  output_ = fds[0];
  fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
  // Once reaped, the pid may belong to another process, so it must not be signalled. The wait
  // after the kill leaves no zombie.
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
  char chunk[4096];
  while (output_ >= 0 && !closed_) {
    const ssize_t got = read(output_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
      closed_ = true;
      // A last line without its newline still counts.
      if (!partial_.empty()) lines_.push_back(std::exchange(partial_, {}));
      return;
    }
    partial_.append(chunk, static_cast<size_t>(got));
    // Reading "ab\ncd" stores the line "ab" and keeps "cd" until its newline or the end of output
    // arrives.
    size_t start = 0;
    for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
      lines_.push_back(partial_.substr(start, end - start));
    }
    partial_.erase(0, start);
  }
}

void ChildProcess::DiscardOutput() {
  Pump();
  lines_.clear();
  searched_ = 0;
}

std::optional<std::string> ChildProcess::WaitForLine(std::string_view fragment,
                                                     std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (started()) {
    Pump();
    // The position carries over between calls, so each line is looked at once and a match is used
    // up. Waiting for lines out of their printed order therefore fails.
    for (; searched_ < lines_.size(); ++searched_) {
      if (lines_[searched_].find(fragment) != std::string::npos) return lines_[searched_++];
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (closed_ || left.count() <= 0) break;
    pollfd readable{output_, POLLIN, 0};
    poll(&readable, 1, static_cast<int>(left.count()));
  }
  return std::nullopt;
}

std::optional<int> ChildProcess::Poll() {
  Pump();
  int status = 0;
  // The child may have written between the first Pump and its exit, so a second one follows. The
  // status is kept raw, for WIFEXITED and its kin to decode.
  if (!exitStatus_ && pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
    exitStatus_ = status;
    Pump();
  }
  return exitStatus_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout,
                                             const std::function<void()>& meanwhile) {
  const auto deadline = Clock::now() + timeout;
  // This tests whether a status is there, not its value, so an exit code of 0 ends the wait too.
  // After a timeout the child keeps running.
  while (pid_ > 0 && !Poll() && Clock::now() < deadline) {
    if (meanwhile) meanwhile();
    // A moment's rest either way: a wait that spins would take a core from the children it waits for.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return exitStatus_;
}

bool ChildProcess::Printed(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::string ChildProcess::Transcript() const {
  std::string text;
  for (const std::string& line : lines_) text += "  " + line + "\n";
  return text;
}

// The work runs in a forked child and writes its report numbers, counted from 0, to the pipe. With
// reports at 3, the child is killed once number 2 has been read. If it ended by itself before
// that, killed is false.
KilledWriter KillAfterReports(const std::function<void(int reportFd)>& work, int reports) {
  KilledWriter result;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return result;
  const pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    close(pipeFds[0]);
    work(pipeFds[1]);
    _exit(127);
  }
  close(pipeFds[1]);
  FILE* lines = fdopen(pipeFds[0], "r");
  int index = 0;
  while (result.last + 1 < reports && std::fscanf(lines, "%d", &index) == 1) {
    result.inOrder = result.inOrder && index == result.last + 1;
    result.last = index;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(lines);
  result.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return result;
}

}  // namespace test_support
