// With no connection the client answers "not connected" everywhere and refuses every request with a
// log line, so offline play needs no relay.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace network {
namespace {

// Exercises the client and one view in an engine that never connects. Queries must give their "not
// connected" answers, requests must return false and log a warning, and settings that concern only
// this device must still take effect. The engine is declared first because the view is created in
// it and members are initialised in order.
class Offline : public ::testing::Test {
 protected:
  engine::Engine engine_;
  NetworkClient& client_ = Client();
  NetworkView& view_ = engine_.CreateObject("Car").AddComponent<NetworkView>();
};

TEST_F(Offline, QueriesAnswerNotConnected) {
  // Running a few frames first shows that stepping the engine doesn't by itself start a connection
  // or change the state.
  engine_.RunFrames(3, 1.0f / 60);
  EXPECT_EQ(client_.state(), ClientState::Disconnected);
  EXPECT_EQ(client_.stateName(), "Disconnected");
  EXPECT_FALSE(client_.isConnected());
  EXPECT_FALSE(client_.isConnectedAndReady());
  EXPECT_FALSE(client_.inLobby());
  EXPECT_FALSE(client_.inRoom());
  EXPECT_EQ(client_.room(), nullptr);
  EXPECT_TRUE(client_.playerList().empty());
  EXPECT_TRUE(client_.lobbyRooms().empty());
  EXPECT_EQ(client_.host(), nullptr);
  EXPECT_FALSE(client_.isHost());
  // Actor numbers in a room start at 1, so -1 marks a player that has none yet.
  EXPECT_EQ(client_.localPlayer().actorNumber, -1);
  EXPECT_EQ(client_.FindPlayer(1), nullptr);
  EXPECT_EQ(NetworkView::Find(1001), nullptr);
  // Offline this device owns everything.
  EXPECT_TRUE(view_.isMine());
  // Ownership and an active owner are separate questions: game code that asks isMine can run the
  // car offline although no player in a room stands behind it.
  EXPECT_FALSE(view_.isOwnerActive());
}

TEST_F(Offline, EveryRequestIsRefusedWithALogLine) {
  engine::GameObject& object = engine_.CreateObject("Prop");
  // The first part is the exact text expected in the log line, which is why the remote call is
  // listed by its description and not as Rpc. The lambdas bring every request to a bool;
  // Instantiate returns a pointer, so null counts as refused.
  const std::vector<std::pair<std::string, std::function<bool()>>> requests = {
      {"JoinLobby", [&] { return client_.JoinLobby(); }},
      {"LeaveLobby", [&] { return client_.LeaveLobby(); }},
      {"CreateRoom", [&] { return client_.CreateRoom("track-1"); }},
      {"JoinRoom", [&] { return client_.JoinRoom("track-1"); }},
      {"JoinRandomRoom", [&] { return client_.JoinRandomRoom(); }},
      {"JoinOrCreateRoom", [&] { return client_.JoinOrCreateRoom("track-1"); }},
      {"RejoinRoom", [&] { return client_.RejoinRoom(); }},
      {"LeaveRoom", [&] { return client_.LeaveRoom(); }},
      {"SetRoomProperties",
       [&] {
         return client_.SetRoomProperties({{"scene", std::string("Harbour")}});
       }},
      {"SetRoomOpen", [&] { return client_.SetRoomOpen(false); }},
      {"SetRoomVisible", [&] { return client_.SetRoomVisible(false); }},
      {"LoadLevel", [&] { return client_.LoadLevel(1); }},
      {"Instantiate", [&] { return client_.Instantiate("Player Cars/Coupe", {}, {}) != nullptr; }},
      {"Destroy", [&] { return client_.Destroy(object); }},
      {"Disconnect", [&] { return client_.Disconnect(); }},
      {"remote call 'Honk'", [&] { return view_.Rpc("Honk", RpcTarget::All, int32_t{3}); }},
      {"RequestOwnership", [&] { return view_.RequestOwnership(); }},
      {"TransferOwnership", [&] { return view_.TransferOwnership(2); }},
  };
  for (const auto& [name, request] : requests) {
    // Captured anew for each request, so a warning from one can't stand in for another.
    engine::LogCapture capture;
    EXPECT_FALSE(request()) << name;
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Network: " + name + " refused: not connected"))
        << name;
  }
  EXPECT_EQ(client_.state(), ClientState::Disconnected);
}

TEST_F(Offline, LocalSettingsHoldWithoutAConnection) {
  client_.SetNickname("Kim");
  client_.SetLocalPlayerProperties({{"Ready", false}, {"Car", int32_t{2}}});
  // Properties merge key by key, and an empty Value removes its key: {Ready=false, Car=2} becomes
  // {Ready=false}, while Ready is left untouched.
  client_.SetLocalPlayerProperties({{"Car", Value{}}});
  client_.SetAutomaticallySyncScene(true);
  EXPECT_EQ(client_.localPlayer().nickname, "Kim");
  EXPECT_TRUE(client_.localPlayer().isLocal);
  EXPECT_EQ(client_.localPlayer().customProperties, (PropertyTable{{"Ready", false}}));
  EXPECT_TRUE(client_.automaticallySyncScene());
}

TEST_F(Offline, AStreamRateOutsideOneToSixtyIsRefused) {
  engine::LogCapture capture;
  // 0 and 61 lie just outside the accepted range. Each is refused with one warning and the default
  // of 20 stays, so the value is not clamped.
  client_.SetSendRate(0);
  client_.SetSendRate(61);
  EXPECT_EQ(client_.sendRate(), 20);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
  client_.SetSendRate(10);
  EXPECT_EQ(client_.sendRate(), 10);
}

TEST_F(Offline, SceneViewIdsOutsideTheSceneRangeAreRefused) {
  engine::LogCapture capture;
  // 1000 and 0 are both refused with an error and the view keeps id 0, meaning none. Spawned
  // objects take ids from 1001 on for the first player, so scene ids must stay below that.
  view_.SetSceneViewId(1000);
  view_.SetSceneViewId(0);
  EXPECT_EQ(view_.viewId(), 0);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
  view_.SetSceneViewId(7);
  EXPECT_TRUE(view_.isSceneView());
  // An accepted scene id can be looked up straight away, without a connection.
  EXPECT_EQ(NetworkView::Find(7), &view_);
}

}  // namespace
}  // namespace network
