/*
 * Finds a nats-server executable, picks a free loopback port and starts the server on it,
 * returning from the constructor once the server has logged that it is ready. Each step that fails
 * leaves its reason in problem_ and skips the rest, so callers check problem() before they use
 * url().
 */
#include "support/nats_child.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace test_support {

// PATH is searched in its own order and the two fixed folders come last, so a server on PATH wins
// over the packaged one. The first file this process may execute is taken.
std::string FindNatsServer() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("PATH")) {
    std::istringstream in(path);
    for (std::string folder; std::getline(in, folder, ':');) folders.push_back(folder);
  }
  folders.insert(folders.end(), {"/usr/bin", "/usr/sbin"});
  for (const std::string& folder : folders) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "nats-server";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

uint16_t FreeLoopbackTcpPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  uint16_t port = 0;
  // sin_port is still 0, which makes bind pick a free port; getsockname then reads back which one.
  // If either call fails the result stays 0, which the constructor takes as no port.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

NatsChild::NatsChild(std::chrono::milliseconds timeout) {
  const std::string executable = FindNatsServer();
  if (executable.empty()) {
    problem_ = "nats-server is not installed (on PATH, /usr/bin or /usr/sbin): run scripts/install-deps.sh, "
               "which installs Debian's nats-server";
    return;
  }
  port_ = FreeLoopbackTcpPort();
  if (port_ == 0) {
    problem_ = "no free loopback TCP port for nats-server";
    return;
  }
  // The server's stderr is piped back because the line waited for below is read from there.
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{executable, "-a", "127.0.0.1", "-p", std::to_string(port_)}, ChildProcess::Capture::Stderr);
  // The process is kept even when this fails, and the problem text carries what it printed.
  if (!process_->started() || !process_->WaitForLine("Server is ready", timeout)) {
    problem_ = "nats-server did not get ready on port " + std::to_string(port_) + ":\n" + process_->Report();
  }
}

}  // namespace test_support
