// Two players as processes meet through a relay cluster (a NATS server, a master and two game
// servers): the network package follows the master to the room's game server by itself, the game
// sees the callbacks it sees from a single relay, and the host that leaves is back at the master.
#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/relay_cluster.hpp"

namespace {

using std::chrono::seconds;
using test_support::ChildProcess;

TEST(ClusterTwoProcesses, MeetOnAGameServerThroughTheMasterAndTheHostGoesBackToIt) {
  test_support::RelayCluster::Options options;
  options.gameServers = 2;
  test_support::RelayCluster cluster(options);
  ASSERT_TRUE(cluster.problem().empty()) << cluster.problem();
  const std::string port = std::to_string(cluster.masterPort());

  ChildProcess host({SIDEWAYS_NETWORK_CLIENT_HELPER, "--port", port, "--nickname", "Host", "--role", "host"},
                    ChildProcess::Capture::Both);
  ASSERT_TRUE(host.WaitForLine("joined room=process-room actor=1 host=1", seconds(10)).has_value())
      << host.Report() << cluster.master().Report();
  ChildProcess guest({SIDEWAYS_NETWORK_CLIENT_HELPER, "--port", port, "--nickname", "Guest", "--role", "guest"},
                     ChildProcess::Capture::Both);
  const auto keepPipesEmpty = [&] { cluster.DiscardOutput(); };
  const std::optional<int> hostExit = host.WaitForExit(seconds(20), keepPipesEmpty);
  const std::optional<int> guestExit = guest.WaitForExit(seconds(20), keepPipesEmpty);
  ASSERT_TRUE(hostExit && guestExit) << host.Report() << guest.Report();
  EXPECT_EQ(*hostExit, 0) << host.Report();
  EXPECT_EQ(*guestExit, 0) << guest.Report();

  for (const char* line : {"copy view=2001 owner=2", "rpc Greet from=2 text=Guest", "stream view=2001 from=2", "done"})
    EXPECT_TRUE(host.Printed(line)) << line << host.Report();
  for (const char* line : {"joined room=process-room actor=2 host=1", "stream view=1001 from=1", "host-changed to=2"})
    EXPECT_TRUE(guest.Printed(line)) << line << guest.Report();
  for (const ChildProcess* player : {&host, &guest}) {
    EXPECT_NE(player->err().find("Joining -> ConnectingToGameServer (Redirected)"), std::string::npos) << player->err();
    EXPECT_NE(player->err().find("ConnectingToGameServer -> Joining (GameServerWelcomed)"), std::string::npos);
  }
  EXPECT_NE(host.err().find("ConnectingToMaster -> ConnectedToMaster (Welcomed)"), std::string::npos)
      << "the host that left its room is back at the master:\n" << host.err();
}

}  // namespace
