// The real sideways-relay executable: started as its own process, used by two clients, stopped with
// SIGTERM. It must say goodbye to both and exit 0.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/enet_transport.hpp"
#include "support/child_process.hpp"
#include "support/relay_child.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::ChildProcess;

// A client together with each event it has received, in arrival order, so the test can count
// events by type after the fact.
struct Client {
  Client() : connection(net::CreateEnetClient(error)) {}
  void Poll() {
    // Events are appended across polls, so the counts only grow and a condition once met by a
    // count of at least one stays met.
    for (net::ClientEvent& event : connection.Poll(2)) events.push_back(std::move(event));
  }
  template <class E> size_t Count() const {
    return static_cast<size_t>(std::count_if(events.begin(), events.end(),
                                             [](const net::ClientEvent& e) { return std::holds_alternative<E>(e); }));
  }
  // Declared before the connection because members are built in this order, and the connection's
  // initializer hands this string to CreateEnetClient.
  std::string error;
  net::ClientConnection connection;
  std::vector<net::ClientEvent> events;
};

// Polls both clients in turn for up to ten seconds, since either one may have to receive or send
// before the other's condition can hold.
bool PollUntil(Client& a, Client& b, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!done() && Clock::now() < deadline) {
    a.Poll();
    b.Poll();
  }
  // Asked again rather than assumed, so a condition met by the last pass before the deadline still
  // counts.
  return done();
}

TEST(RelayProcess, ServesTwoClientsAndExitsCleanlyOnSigterm) {
  test_support::RelayChild relay(0, {"--bind", "127.0.0.1", "--app-id", "sideways-process-test"},
                                 std::chrono::seconds(10));
  ASSERT_TRUE(relay.started());
  // The relay was given port 0, so the clients need the port it reports back.
  const std::optional<uint16_t> listening = relay.port();
  ASSERT_TRUE(listening.has_value());
  const uint16_t port = *listening;

  Client a, b;
  ASSERT_TRUE(a.connection.Connect({"127.0.0.1", port}, "sideways-process-test", "A"));
  ASSERT_TRUE(b.connection.Connect({"127.0.0.1", port}, "sideways-process-test", "B"));
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::Welcome>() == 1 && b.Count<net::Welcome>() == 1; }));
  a.connection.Send(net::CreateRoom{"track-1", {}});
  // B may join only once A is in, because the room exists only after A's request has been handled.
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.connection.inRoom(); }));
  b.connection.Send(net::JoinRoom{"track-1"});
  // A sees one PlayerJoined, for B; its own entry is not counted.
  ASSERT_TRUE(PollUntil(a, b, [&] { return b.connection.inRoom() && a.Count<net::PlayerJoined>() == 1; }));
  b.connection.Send(net::RaiseEvent{9, net::EventTarget::Others, {}});
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::RoomEvent>() == 1; }));

  relay.Signal(SIGTERM);
  // The clients are polled while the relay winds down, so that they can take their goodbyes before
  // it exits.
  const std::optional<int> status = relay.WaitForExit(std::chrono::seconds(10), [&] {
    a.Poll();
    b.Poll();
  });
  ASSERT_TRUE(status.has_value()) << "relay still running after SIGTERM";
  // The value is a raw wait status, and WEXITSTATUS means something only after a normal exit.
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  ASSERT_TRUE(PollUntil(a, b, [&] { return a.Count<net::Disconnected>() == 1 && b.Count<net::Disconnected>() == 1; }));
  // The goodbye must also be A's last event: std::get throws if anything followed it.
  EXPECT_EQ(std::get<net::Disconnected>(a.events.back()).reason, net::DisconnectReason::ShuttingDown);
  EXPECT_TRUE(relay.WaitForLine("event=stopped", std::chrono::seconds(1)).has_value());
}

}  // namespace

namespace {

// A flag taken for another flag's value is refused as the game refuses it, naming both; --help is
// the table's.
TEST(RelayProcess, AFlagGivenAsAValueExitsTwoNamingBoth) {
  ChildProcess relay({SIDEWAYS_RELAY_EXE, "--app-id", "--port", "5056"}, ChildProcess::Capture::Stderr);
  ASSERT_TRUE(relay.started());
  ASSERT_TRUE(relay.WaitForLine("option --app-id needs a value, not the option '--port'", std::chrono::seconds(10)))
      << relay.Transcript();
  const std::optional<int> status = relay.WaitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(status && WIFEXITED(*status)) << relay.Transcript();
  // A failed exec would end in 127, so 2 shows that the executable ran and refused its arguments.
  EXPECT_EQ(WEXITSTATUS(*status), 2);

  ChildProcess help({SIDEWAYS_RELAY_EXE, "--help"}, ChildProcess::Capture::Stdout);
  // WaitForLine goes on from the line after its last match, so these fragments must stand in the
  // order the help prints them, each on a line of its own.
  for (const char* line : {"Usage: sideways-relay [options]", "--help, -h", "--bind ADDR", "--port N",
                           "--config FILE", "--app-id ID"})
    EXPECT_TRUE(help.WaitForLine(line, std::chrono::seconds(10))) << line << help.Transcript();
  const std::optional<int> helped = help.WaitForExit(std::chrono::seconds(10));
  ASSERT_TRUE(helped && WIFEXITED(*helped));
  EXPECT_EQ(WEXITSTATUS(*helped), 0);
}

}  // namespace
