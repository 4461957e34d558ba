// Engine clients against an in-process relay: the client states on the way into a room and out, the
// lobby's room list, and creating, joining and failing to join rooms.
#include <gtest/gtest.h>

#include "platform/network/client/testbed_support.hpp"

namespace network::testing {
namespace {

// The scene is set as a room property and also named in lobbyProperties, because the tests both
// read it in the lobby's list and filter random joins on it. With the default of four seats a new
// room shows up as "1/4 scene=Harbour".
RoomOptions ListedTrack(std::string scene, uint8_t maxPlayers = 4) {
  RoomOptions options;
  options.maxPlayers = maxPlayers;
  options.properties = {{"scene", std::move(scene)}};
  options.lobbyProperties = {"scene"};
  return options;
}

// The information lines of the client's state moves, in order.
std::vector<std::string> Moves(const engine::LogCapture& capture) {
  std::vector<std::string> moves;
  for (const engine::LogLine& line : capture.lines()) {
    // A move is recognised by its arrow alone, so refusals and other text are skipped, while an
    // Info line from elsewhere that held " -> " would be counted too.
    if (line.level == engine::LogLevel::Info && line.text.find(" -> ") != std::string::npos) moves.push_back(line.text);
  }
  return moves;
}

// The state is sampled twice per step, right after the request and again once the answer has
// arrived, so the ten samples show each waiting state between its two neighbours.
TEST(ClientStates, NameEveryStepFromConnectingToDisconnected) {
  Testbed bed;
  Peer& a = bed.AddIdlePeer("A");
  // Capturing starts before Connect, so the move out of Disconnected is the first line collected.
  engine::LogCapture capture;
  std::vector<std::string> seen;
  const auto note = [&] { seen.emplace_back(a.client.stateName()); };

  ASSERT_TRUE(a.client.Connect(bed.Settings()));
  note();
  ASSERT_TRUE(bed.StepUntil([&] { return a.client.isConnectedAndReady(); }));
  note();
  ASSERT_TRUE(a.client.JoinLobby());
  note();
  ASSERT_TRUE(bed.StepUntil([&] { return a.client.inLobby(); }));
  note();
  ASSERT_TRUE(a.client.CreateRoom("track-1"));
  note();
  EXPECT_FALSE(a.client.isConnectedAndReady()) << "between rooms";
  ASSERT_TRUE(bed.StepUntil([&] { return a.client.inRoom(); }));
  note();
  EXPECT_FALSE(a.client.inLobby()) << "entering a room leaves the lobby";
  ASSERT_TRUE(a.client.LeaveRoom());
  note();
  // The room must still count as entered while the state is Leaving. If inRoom turned false with
  // the request, this wait would end without a frame and the next sample would read "Leaving" a
  // second time.
  ASSERT_TRUE(bed.StepUntil([&] { return !a.client.inRoom(); }));
  note();
  ASSERT_TRUE(a.client.Disconnect());
  note();
  // Waiting for the callback line instead of the state means both the sampled state and the log
  // are complete when they are compared below.
  ASSERT_TRUE(bed.StepUntil([&] { return a.log.Has("Disconnected ClosedByClient"); }));
  note();

  EXPECT_EQ(seen, (std::vector<std::string>{"ConnectingToMaster", "ConnectedToMaster", "JoiningLobby",
                                            "JoinedLobby", "Joining", "Joined", "Leaving",
                                            "ConnectedToMaster", "Disconnecting", "Disconnected"}));
  // ConnectedToMaster appears twice among the states but once here: coming back from a room
  // restores the state without repeating the callback. Entering the room from the lobby adds no
  // LeftLobby line either.
  EXPECT_EQ(a.log.lines, (std::vector<std::string>{"ConnectedToMaster", "JoinedLobby", "CreatedRoom",
                                                   "JoinedRoom", "LeftRoom", "Disconnected ClosedByClient"}));
  EXPECT_EQ(a.client.localPlayer().actorNumber, -1);
  // The word in brackets is the request or the answer that caused the move. CreateRoom is logged
  // as JoinRoom, since both ways in share the Joining state.
  EXPECT_EQ(Moves(capture), (std::vector<std::string>{
                                "Network: Disconnected -> ConnectingToMaster (Connect)",
                                "Network: ConnectingToMaster -> ConnectedToMaster (Welcomed)",
                                "Network: ConnectedToMaster -> JoiningLobby (JoinLobby)",
                                "Network: JoiningLobby -> JoinedLobby (LobbyJoined)",
                                "Network: JoinedLobby -> Joining (JoinRoom)",
                                "Network: Joining -> Joined (RoomJoined)",
                                "Network: Joined -> Leaving (LeaveRoom)",
                                "Network: Leaving -> ConnectedToMaster (RoomLeft)",
                                "Network: ConnectedToMaster -> Disconnecting (Disconnect)",
                                "Network: Disconnecting -> Disconnected (ConnectionEnded)",
                            }))
      << "one line per move, however many frames the client waits in a state";
}

// Nothing listens at the address: a disconnect ends the attempt at the next frame, where the
// transport alone would never confirm it, and the client can connect again.
TEST(ClientStates, ADisconnectBeforeAnyRelayAnswersEndsAtOnce) {
  Testbed bed;
  Peer& a = bed.AddIdlePeer("A");
  NetworkSettings nobody = bed.Settings();
  nobody.port = 1;
  ASSERT_TRUE(a.client.Connect(nobody));
  // A few frames without an answer show that the attempt is still pending, so the disconnect below
  // meets an open attempt and not a finished one.
  bed.StepFrames(3);
  ASSERT_EQ(a.client.state(), ClientState::ConnectingToMaster);
  ASSERT_TRUE(a.client.Disconnect());
  // The limit of 2 allows two frames at the most, with the condition checked before each and once
  // after the last. Raising it would hide a client that waits for the transport to give up.
  ASSERT_TRUE(bed.StepUntil([&] { return a.log.Has("Disconnected ClosedByClient"); }, 2));
  EXPECT_EQ(a.client.state(), ClientState::Disconnected);
  ASSERT_TRUE(a.client.Connect(bed.Settings()));
  EXPECT_TRUE(bed.StepUntil([&] { return a.log.Has("ConnectedToMaster"); }));
}

// Connect still returns true here, because the id is judged by the relay and not by the client.
// The refusal comes later as a disconnect that carries the cause.
TEST(ClientStates, AWrongAppIdIsRefusedWithItsCause) {
  Testbed bed;
  Peer& a = bed.AddIdlePeer("A");
  NetworkSettings settings = bed.Settings();
  settings.appId = "another-game";
  ASSERT_TRUE(a.client.Connect(settings));
  ASSERT_TRUE(bed.StepUntil([&] { return a.log.Has("Disconnected WrongAppId"); }));
  EXPECT_EQ(a.client.state(), ClientState::Disconnected);
  // And the client can try again.
  ASSERT_TRUE(a.client.Connect(bed.Settings()));
  EXPECT_TRUE(bed.StepUntil([&] { return a.log.Has("ConnectedToMaster"); }));
}

// Once the connection is gone the queries must give neutral answers instead of the last room's
// data: no players, actor number -1, not host. Requests return false and log why.
TEST(ClientStates, ARelayShuttingDownEndsTheRoomAndEveryQueryAnswersNotConnected) {
  Testbed bed;
  Peer& a = bed.AddPeer("A");
  Peer& b = bed.AddPeer("B");
  bed.Gather("track-1", {}, a, {&b});
  bed.relay().Shutdown(50);
  ASSERT_TRUE(bed.StepUntil(
      [&] { return a.log.Has("Disconnected ShuttingDown") && b.log.Has("Disconnected ShuttingDown"); }));
  EXPECT_EQ(a.client.state(), ClientState::Disconnected);
  EXPECT_FALSE(a.client.inRoom());
  EXPECT_TRUE(a.client.playerList().empty());
  EXPECT_EQ(a.client.localPlayer().actorNumber, -1);
  EXPECT_FALSE(a.client.isHost());
  // Opened only after the shutdown, so the refusal found below must come from the one request that
  // follows.
  engine::LogCapture capture;
  EXPECT_FALSE(a.client.SetRoomProperties({{"laps", int32_t{3}}}));
  EXPECT_TRUE(capture.Contains("Network: SetRoomProperties refused: not connected (Disconnected)"));
}

// One watcher stays in the lobby while others change a room, and every change must reach it as a
// new line for that room. The lines read name, players/seats, an optional "closed", then the
// listed properties.
TEST(Lobby, ListsRoomsAndFollowsTheirChanges) {
  Testbed bed;
  Peer& watcher = bed.AddPeer("Watcher");
  Peer& host = bed.AddPeer("Host");
  Peer& guest = bed.AddPeer("Guest");
  ASSERT_TRUE(host.client.CreateRoom("early", ListedTrack("Harbour")));
  ASSERT_TRUE(bed.StepUntil([&] { return host.client.inRoom(); }));

  // The room already exists at this point, so its first line must come from joining the lobby and
  // not from a later change.
  ASSERT_TRUE(watcher.client.JoinLobby());
  ASSERT_TRUE(bed.StepUntil([&] { return watcher.log.Has("JoinedLobby"); }));
  ASSERT_TRUE(bed.StepUntil([&] { return watcher.log.Has("RoomList early 1/4 scene=Harbour"); }))
      << "joining the lobby lists the rooms there";
  EXPECT_EQ(watcher.client.lobbyRooms().at("early").playerCount, 1);

  ASSERT_TRUE(guest.client.JoinRoom("early"));
  ASSERT_TRUE(bed.StepUntil([&] { return watcher.log.Has("RoomList early 2/4 scene=Harbour"); }));
  ASSERT_TRUE(host.client.SetRoomOpen(false));
  // Closing a room keeps it in the list with a mark; only hiding it, further down, takes it out.
  ASSERT_TRUE(bed.StepUntil([&] { return watcher.log.Has("RoomList early 2/4 closed scene=Harbour"); }));
  EXPECT_FALSE(watcher.client.lobbyRooms().at("early").isOpen);

  RoomOptions hidden;
  hidden.visible = false;
  ASSERT_TRUE(bed.AddPeer("Hider").client.CreateRoom("hidden", hidden));
  // Hiding a listed room reaches the watcher as a removal. The map being empty afterwards also
  // shows that the room created invisible did not enter it.
  ASSERT_TRUE(host.client.SetRoomVisible(false));
  ASSERT_TRUE(bed.StepUntil([&] { return watcher.log.Has("RoomList early removed"); }));
  EXPECT_TRUE(watcher.client.lobbyRooms().empty());
  EXPECT_TRUE(watcher.log.Starting("RoomList hidden").empty()) << "invisible rooms are never listed";

  // The state changes inside the call, but the callback is held until the next frame, so code that
  // calls LeaveLobby is not called back from within it.
  ASSERT_TRUE(watcher.client.LeaveLobby());
  EXPECT_FALSE(watcher.client.inLobby());
  EXPECT_FALSE(watcher.log.Has("LeftLobby")) << "callbacks come from the frame's dispatch only";
  bed.StepFrames(1);
  EXPECT_TRUE(watcher.log.Has("LeftLobby"));
}

// Each test starts with the host alone in "duo", a listed Harbour room with two seats, while b_
// and c_ are connected but in no room. One more join therefore fills the room.
class Matchmaking : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.client.CreateRoom("duo", ListedTrack("Harbour", 2)));
    ASSERT_TRUE(bed_.StepUntil([&] { return host_.client.inRoom(); }));
  }

  // Asks `request`, steps until `peer` hears `expected`, and checks the client is ready again.
  void ExpectAnswer(Peer& peer, const std::function<bool()>& request, const std::string& expected) {
    // The count is compared instead of asking Has, because the same line may be in the log from an
    // earlier request. When c_ is told room_full a second time, the count has to go from 1 to 2.
    const size_t before = peer.log.Count(expected);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(request()) << expected;
    ASSERT_TRUE(bed_.StepUntil([&] { return peer.log.Count(expected) > before; })) << expected;
    EXPECT_TRUE(peer.client.isConnectedAndReady()) << expected;
    EXPECT_FALSE(peer.client.inRoom()) << expected;
  }

  // The peers below are references made by bed_, so bed_ has to be declared first to be
  // constructed before them and destroyed after them.
  Testbed bed_;
  Peer& host_ = bed_.AddPeer("Host");
  Peer& b_ = bed_.AddPeer("B");
  Peer& c_ = bed_.AddPeer("C");
};

// The room is led through three conditions in turn: one seat free, full, then closed with a seat
// free. Each refusal is thus tied to a single reason.
TEST_F(Matchmaking, RefusalsArriveAsFailureCallbacks) {
  ExpectAnswer(
      b_, [&] { return b_.client.CreateRoom("duo"); }, "CreateRoomFailed room_already_exists");
  ExpectAnswer(
      b_, [&] { return b_.client.JoinRoom("nowhere"); }, "JoinRoomFailed room_not_found");
  ExpectAnswer(
      b_,
      [&] {
        return b_.client.JoinRandomRoom({{"scene", std::string("Desert")}});
      },
      "JoinRandomFailed no_matching_room");

  // Host and b_ now hold both seats of the room.
  ASSERT_TRUE(b_.client.JoinRoom("duo"));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.client.inRoom(); }));
  ExpectAnswer(
      c_, [&] { return c_.client.JoinRoom("duo"); }, "JoinRoomFailed room_full");
  // JoinOrCreateRoom creates only when the name is unknown. Here the room exists, so a full room
  // is a join failure and no second "duo" appears.
  ExpectAnswer(
      c_, [&] { return c_.client.JoinOrCreateRoom("duo"); }, "JoinRoomFailed room_full");

  ASSERT_TRUE(b_.client.LeaveRoom(false));
  // The seat must be seen as free before the room is closed, or c_ could be refused with room_full
  // instead of room_closed.
  ASSERT_TRUE(bed_.StepUntil([&] { return host_.client.playerList().size() == 1; }));
  ASSERT_TRUE(host_.client.SetRoomOpen(false));
  // These frames carry the host's change to the relay before c_ asks; no callback of c_ could be
  // waited for, as it is in no room.
  bed_.StepFrames(3);
  ExpectAnswer(
      c_, [&] { return c_.client.JoinRoom("duo"); }, "JoinRoomFailed room_closed");
  // No filter is given and a seat is free, so being closed is what keeps the room out of the
  // random choice.
  ExpectAnswer(
      c_, [&] { return c_.client.JoinRandomRoom(); }, "JoinRandomFailed no_matching_room");
}

TEST_F(Matchmaking, AJoinRefusedEndsWhereTheClientWaitedForIt) {
  ASSERT_TRUE(c_.client.JoinLobby());
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.client.inLobby(); }));
  ASSERT_TRUE(c_.client.JoinRoom("nowhere"));
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.log.Has("JoinRoomFailed room_not_found"); }));
  EXPECT_EQ(c_.client.state(), ClientState::JoinedLobby) << "still in the lobby";

  // Leaving the lobby while the answer is on its way does not end the wait for it.
  ASSERT_TRUE(c_.client.JoinRoom("nowhere"));
  ASSERT_TRUE(c_.client.LeaveLobby());
  // LeaveLobby does not interrupt the pending join; it only changes where a refusal leads, which
  // is ConnectedToMaster now and not JoinedLobby as above.
  EXPECT_EQ(c_.client.state(), ClientState::Joining);
  EXPECT_FALSE(c_.client.CreateRoom("second")) << "one way into a room at a time";
  // The first refusal is already in the log, so only a count of two proves that this request was
  // answered.
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.log.Count("JoinRoomFailed room_not_found") == 2; }));
  EXPECT_EQ(c_.client.state(), ClientState::ConnectedToMaster);
}

// Two listed rooms with different scenes are open, so the filter has to choose: Harbour must lead
// to "duo" and not to "desert".
TEST_F(Matchmaking, RandomJoinMatchesListedPropertiesAndJoinOrCreateMakesWhatIsMissing) {
  ASSERT_TRUE(c_.client.CreateRoom("desert", ListedTrack("Desert")));
  ASSERT_TRUE(bed_.StepUntil([&] { return c_.client.inRoom(); }));
  ASSERT_TRUE(b_.client.JoinRandomRoom({{"scene", std::string("Harbour")}}));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.client.inRoom(); }));
  EXPECT_EQ(b_.client.room()->name, "duo");
  EXPECT_EQ(b_.log.Starting("CreatedRoom").size(), 0u);

  Peer& d = bed_.AddPeer("D");
  Peer& e = bed_.AddPeer("E");
  // The same call creates for D and joins for E. Only the log tells them apart: CreatedRoom is
  // heard by the one who made the room, and the second to enter gets actor number 2.
  ASSERT_TRUE(d.client.JoinOrCreateRoom("free-roam"));
  ASSERT_TRUE(bed_.StepUntil([&] { return d.client.inRoom(); }));
  ASSERT_TRUE(e.client.JoinOrCreateRoom("free-roam"));
  ASSERT_TRUE(bed_.StepUntil([&] { return e.client.inRoom(); }));
  EXPECT_EQ(d.log.Starting("CreatedRoom").size(), 1u);
  EXPECT_EQ(e.log.Starting("CreatedRoom").size(), 0u);
  EXPECT_EQ(e.client.localPlayer().actorNumber, 2);
  EXPECT_TRUE(d.client.isHost());
  EXPECT_FALSE(e.client.isHost());
}

// No frame is stepped between a request and its check, so every false here is decided by the
// client itself, without asking the relay.
TEST_F(Matchmaking, RequestsThatCannotApplyAreRefusedLocally) {
  engine::LogCapture capture;
  EXPECT_FALSE(host_.client.JoinRoom("elsewhere"));
  EXPECT_TRUE(capture.Contains("Network: JoinRoom refused: already in room 'duo'"));
  EXPECT_FALSE(host_.client.JoinLobby());
  EXPECT_FALSE(b_.client.JoinRoom(""));
  EXPECT_FALSE(b_.client.LeaveRoom());
  EXPECT_TRUE(capture.Contains("Network: LeaveRoom refused: not in a room"));
  ASSERT_TRUE(b_.client.JoinRoom("duo"));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.client.inRoom(); }));
  // b_ is inside the room by now, so the missing host role is the reason for the refusal, not the
  // missing room.
  EXPECT_FALSE(b_.client.SetRoomOpen(false));
  EXPECT_TRUE(capture.Contains("Network: SetRoomOpen refused: only the host"));
}

}  // namespace
}  // namespace network::testing
