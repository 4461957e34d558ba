// The real relay and two players as three processes on loopback: they meet in a room, exchange a
// buffered remote call and state streams on their cars, and the guest keeps playing as host after
// the host leaves. The relay is then stopped with SIGTERM.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/relay_child.hpp"

namespace {

using std::chrono::seconds;
using test_support::ChildProcess;

TEST(TwoProcesses, MeetTradeCallsAndStreamsAndOutliveTheirHost) {
  // Port 0 leaves the choice of port to the system, so a run does not depend on a fixed port being
  // free; the number passed to both players is the one the relay reports.
  test_support::RelayChild relay(0, {"--bind", "127.0.0.1"}, seconds(10));
  ASSERT_TRUE(relay.started());
  const std::optional<uint16_t> listening = relay.port();
  ASSERT_TRUE(listening.has_value()) << "the relay never said which port it listens on";
  const std::string port = std::to_string(*listening);

  ChildProcess host({SIDEWAYS_NETWORK_CLIENT_HELPER, "--port", port, "--nickname", "Host", "--role", "host"},
                    ChildProcess::Capture::Stdout);
  // The guest is started only once the host is in the room. That fixes the actor numbers, 1 for
  // the host and 2 for the guest, which the expected lines below rely on.
  ASSERT_TRUE(host.WaitForLine("joined room=process-room actor=1 host=1", seconds(10)).has_value())
      << host.Transcript();
  ChildProcess guest(
      {SIDEWAYS_NETWORK_CLIENT_HELPER, "--port", port, "--nickname", "Guest", "--role", "guest"},
      ChildProcess::Capture::Stdout);

  // Both exits are awaited before either is asserted, so a player that hangs still leaves both
  // transcripts in the failure message.
  const std::optional<int> hostExit = host.WaitForExit(seconds(20));
  const std::optional<int> guestExit = guest.WaitForExit(seconds(20));
  ASSERT_TRUE(hostExit && guestExit) << "host:\n" << host.Transcript() << "guest:\n" << guest.Transcript();
  EXPECT_EQ(*hostExit, 0) << host.Transcript();
  EXPECT_EQ(*guestExit, 0) << guest.Transcript();

  EXPECT_TRUE(host.Printed("copy view=2001 owner=2")) << host.Transcript();
  EXPECT_TRUE(host.Printed("rpc Greet from=2 text=Guest")) << host.Transcript();
  EXPECT_TRUE(host.Printed("stream view=2001 from=2")) << host.Transcript();
  EXPECT_TRUE(guest.Printed("joined room=process-room actor=2 host=1")) << guest.Transcript();
  EXPECT_TRUE(guest.Printed("copy view=1001 owner=1")) << guest.Transcript();
  EXPECT_TRUE(guest.Printed("rpc Greet from=1 text=Host")) << guest.Transcript();
  EXPECT_TRUE(guest.Printed("stream view=1001 from=1")) << guest.Transcript();
  EXPECT_TRUE(guest.Printed("host-changed to=2")) << guest.Transcript();
  EXPECT_TRUE(guest.Printed("playing-on round=2")) << guest.Transcript();

  // Sent only after both players have exited, so stopping the relay cannot cut their game short.
  relay.Signal(SIGTERM);
  const std::optional<int> relayExit = relay.WaitForExit(seconds(10));
  ASSERT_TRUE(relayExit.has_value()) << "the relay is still running after SIGTERM";
  // The value is a raw wait status, not an exit code. A relay killed by the signal itself fails
  // here; it has to catch SIGTERM and exit with 0.
  ASSERT_TRUE(WIFEXITED(*relayExit));
  EXPECT_EQ(WEXITSTATUS(*relayExit), 0);
}

}  // namespace
