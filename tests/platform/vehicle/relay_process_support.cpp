/*
 * Starts the relay as a child process, learns its port and stops it again. The constructor sends
 * the child's stderr to a temporary file and polls that file until the port appears or the time
 * runs out; on failure it leaves a reason in problem_. The destructor ends the child and waits for
 * it.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/vehicle/relay_process.hpp"

namespace vehicle_test {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(5);

// The port of the relay's "event=listening ... port=N" line, or 0 before it is written.
uint16_t ListeningPort(const std::string& log) {
  const size_t line = log.find("event=listening");
  if (line == std::string::npos) return 0;
  const size_t field = log.find(" port=", line);
  if (field == std::string::npos) return 0;
  // 6 is the length of " port="; strtoul stops at the first character that is no digit.
  return static_cast<uint16_t>(std::strtoul(log.c_str() + field + 6, nullptr, 10));
}

std::filesystem::path RelayPath() {
  return std::filesystem::path(SIDEWAYS_TEST_HELPER_DIR).parent_path() / "server" / "sideways-relay";
}

}  // namespace

RelayProcess::RelayProcess() {
  const std::filesystem::path path = RelayPath();
  if (!std::filesystem::exists(path)) {
    problem_ = path.string() + " is not built";
    return;
  }
  // The relay logs to stderr, into a file here; its first line names the port it listens on.
  char logName[] = "/tmp/vehicle-relay-XXXXXX";
  const int logFile = mkstemp(logName);
  if (logFile < 0) {
    problem_ = "no file for the relay's log";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    dup2(logFile, STDERR_FILENO);
    execl(path.c_str(), path.c_str(), "--port", "0", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  close(logFile);
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
    std::ifstream log(logName);
    std::stringstream text;
    text << log.rdbuf();
    port_ = ListeningPort(text.str());
    if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Only the name goes; the relay's open stderr stays valid.
  std::filesystem::remove(logName);
  if (port_ == 0) problem_ = "the relay did not say where it listens";
}

RelayProcess::~RelayProcess() {
  // kill with 0 or a negative pid would signal a whole group of processes.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace vehicle_test
