// What the pieces of a cluster publish on NATS reads back only as the cluster signed it: a report from
// anyone else who reaches the NATS server is ignored, so nobody can pose as a game server.
#include "server/cluster/cluster_messages.hpp"

#include <gtest/gtest.h>

namespace cluster {
namespace {

constexpr std::string_view kSecret = "cluster-secret-for-tests";

TEST(ClusterMessages, ReportsReadBackOnlyAsTheClusterSignedThem) {
  const GameServerLoad load{.serverId = "game-1", .address = "10.0.0.7", .port = 5101, .incarnation = 9,
                            .rooms = 3, .players = 11, .maxRooms = 256, .maxClients = 1024, .cpuPercent = 12.5f};
  const std::vector<uint8_t> signed_ = Encode(load, kSecret);
  EXPECT_EQ(DecodeLoad(signed_, kSecret), load);

  std::vector<uint8_t> altered = signed_;
  altered[2] ^= 0x20;
  std::vector<uint8_t> longer = signed_;
  longer.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string_view secret;
  };
  for (const Case& bad : {Case{"another cluster's secret", signed_, "another-cluster-secret"},
                          Case{"an altered byte", altered, kSecret},
                          Case{"a byte more", longer, kSecret},
                          Case{"too short for a signature", {1, 2, 3}, kSecret},
                          Case{"empty", {}, kSecret}}) {
    EXPECT_EQ(DecodeLoad(bad.bytes, bad.secret), std::nullopt) << bad.what;
  }

  const GameServerRooms rooms{"game-1", 9, true, {{.name = "Harbour", .playerCount = 2, .maxPlayers = 4}}};
  EXPECT_EQ(DecodeRooms(Encode(rooms, kSecret), kSecret), rooms);
  EXPECT_EQ(DecodeSync(Encode(DirectorySync{"game-1"}, kSecret), kSecret), DirectorySync{"game-1"});
  EXPECT_EQ(DecodeSync(Encode(rooms, kSecret), kSecret), std::nullopt) << "one kind is not read as another";
}

}  // namespace
}  // namespace cluster
