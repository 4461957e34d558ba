// The real sideways-relay executable: started as its own process, used by two clients, stopped with
// SIGTERM. It must say goodbye to both and exit 0.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A child process with its stderr piped back, killed if the test ends early.
class RelayProcess {
 public:
  explicit RelayProcess(std::vector<std::string> args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    args.insert(args.begin(), SIDEWAYS_RELAY_EXE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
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
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      pollfd readable{stderr_, POLLIN, 0};
      if (left <= 0 || poll(&readable, 1, static_cast<int>(left)) <= 0) return std::nullopt;
      char chunk[512];
      const ssize_t got = read(stderr_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffered_.append(chunk, static_cast<size_t>(got));
    }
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
  pid_t pid_ = -1;
  int stderr_ = -1;
  std::string buffered_;
  std::optional<int> exitStatus_;
};

struct Client {
  Client() : connection(net::CreateEnetClient(error)) {}
  void Poll() {
    for (net::ClientEvent& event : connection.Poll(2)) events.push_back(std::move(event));
  }
  template <class E> size_t Count() const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [](const net::ClientEvent& e) { return std::holds_alternative<E>(e); }));
  }
  std::string error;
  net::ClientConnection connection;
  std::vector<net::ClientEvent> events;
};

bool PollUntil(Client& a, Client& b, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!done() && Clock::now() < deadline) {
    a.Poll();
    b.Poll();
  }
  return done();
}

TEST(RelayProcess, ServesTwoClientsAndExitsCleanlyOnSigterm) {
  RelayProcess relay({"--bind", "127.0.0.1", "--port", "0", "--app-id", "sideways-process-test"});
  ASSERT_TRUE(relay.started());
  const std::optional<std::string> listening = relay.WaitForLine("event=listening", std::chrono::seconds(10));
  ASSERT_TRUE(listening.has_value());
  const size_t portAt = listening->find("port=");
  ASSERT_NE(portAt, std::string::npos) << *listening;
  const auto port = static_cast<uint16_t>(std::stoi(listening->substr(portAt + 5)));

  Client a, b;
  ASSERT_TRUE(a.connection.Connect({"127.0.0.1", port}, "sideways-process-test", "A"));
  ASSERT_TRUE(b.connection.Connect({"127.0.0.1", port}, "sideways-process-test", "B"));
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::Welcome>() == 1 && b.Count<net::Welcome>() == 1; }));
  a.connection.Send(net::CreateRoom{"track-1", {}});
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.connection.inRoom(); }));
  b.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(PollUntil(a, b, [&] { return b.connection.inRoom() && a.Count<net::PlayerJoined>() == 1; }));
  b.connection.Send(net::RaiseEvent{9, net::EventTarget::Others, {}});
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::RoomEvent>() == 1; }));

  relay.Signal(SIGTERM);
  const std::optional<int> status = relay.WaitForExit(std::chrono::seconds(10), [&] {
    a.Poll();
    b.Poll();
  });
  ASSERT_TRUE(status.has_value()) << "relay still running after SIGTERM";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::Disconnected>() == 1 && b.Count<net::Disconnected>() == 1; }));
  EXPECT_EQ(std::get<net::Disconnected>(a.events.back()).reason, net::DisconnectReason::ShuttingDown);
  EXPECT_TRUE(relay.WaitForLine("event=stopped", std::chrono::seconds(1)).has_value());
}

}  // namespace
