// Automatic scene sync: the host's level loads reach the room, and a player joining later loads the
// room's level before the buffered calls meant for that level's views are delivered. The other side
// is a bare protocol client, since one engine holds one active scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/network/client/testbed_support.hpp"

namespace network::testing {
namespace {

// The track's manager: a scene view with a fixed id and a call the host makes on it.
class TrackManager : public engine::Component, public RpcReceiver {
 public:
  // The sender is recorded with the track name, so a test can check both what arrived and who the
  // relay says sent it.
  void OnCreated() override {
    RegisterRpc("TrackReady", [this](const std::string& track, const MessageInfo& info) {
      calls.push_back(track + " from " + std::to_string(info.senderActor));
    });
  }
  std::vector<std::string> calls;
};

// Pairs one full client, whose engine really changes scene, with a bare connection that only sends
// and records protocol messages. Whichever of the two creates the room is its host, so the tests
// pick the roles by who goes first.
class SceneSync : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::BuildList& scenes = bed_.engine().buildList();
    // The lobby has no builder, so it contains no track manager.
    scenes.Add({1, "Lobby", "Scenes/Lobby.scene", nullptr});
    for (const auto& [index, name] : {std::pair{2, "Harbour"}, std::pair{3, "Desert"}}) {
      scenes.Add({index, name, std::string("Scenes/") + name + ".scene", [](engine::Scene&) {
                    engine::GameObject& manager = engine::CurrentEngine().CreateObject("Track Manager");
                    // Both tracks give their manager the same view id, 1, so a call addressed to
                    // view 1 reaches the manager of whichever track is loaded. A call that came
                    // before the load would find no such view.
                    manager.AddComponent<NetworkView>().SetSceneViewId(1);
                    manager.AddComponent<TrackManager>();
                  }});
    }
    a_.client.SetAutomaticallySyncScene(true);
  }

  int ActiveLevel() { return bed_.engine().activeScene().buildIndex(); }
  // Null until a track is loaded, so callers test it before reading calls.
  TrackManager* Manager() { return bed_.engine().FindFirst<TrackManager>(); }

  Testbed bed_;
  Peer& a_ = bed_.AddPeer("A");
  BareClient& host_ = bed_.AddBare("Host");
};

TEST_F(SceneSync, FollowersLoadTheHostsLevelWhileSyncIsOn) {
  // The bare client creates the room and becomes its host, which is what lets its LoadLevel count
  // for everyone.
  host_.connection.Send(net::CreateRoom{"track-1", {}});
  ASSERT_TRUE(bed_.StepUntil([&] { return host_.connection.inRoom(); }));
  ASSERT_TRUE(a_.client.JoinRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.client.inRoom(); }));

  host_.connection.Send(net::LoadLevel{2});
  ASSERT_TRUE(bed_.StepUntil([&] { return ActiveLevel() == 2; }));
  EXPECT_EQ(a_.client.room()->level, 2);

  a_.client.SetAutomaticallySyncScene(false);
  host_.connection.Send(net::LoadLevel{3});
  // The room's level moves to 3 while the active scene stays at 2: the client keeps track of the
  // level even when it doesn't follow it.
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.client.room()->level == 3; }));
  // A few more frames give an unwanted load the chance to happen before the level is checked.
  bed_.StepFrames(3);
  EXPECT_EQ(ActiveLevel(), 2) << "with sync off the level is only noted";
}

TEST_F(SceneSync, ALateJoinerLoadsTheLevelBeforeItsBufferedCallsArrive) {
  host_.connection.Send(net::CreateRoom{"track-1", {}});
  ASSERT_TRUE(bed_.StepUntil([&] { return host_.connection.inRoom(); }));
  host_.connection.Send(net::LoadLevel{3});
  // Sent after the level and addressed to view 1, which on A exists only once level 3 has been
  // loaded.
  host_.connection.Send(net::CallRemote{1, "TrackReady", RpcTarget::AllBuffered, {std::string("Desert")}});
  // Lets the relay take both messages before A joins, so A meets them as stored room state and not
  // as live traffic.
  bed_.StepFrames(3);

  // Started before joining, so a call delivered too early would leave its complaint in this
  // capture.
  engine::LogCapture capture;
  ASSERT_TRUE(a_.client.JoinRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return Manager() != nullptr && !Manager()->calls.empty(); }));
  EXPECT_EQ(ActiveLevel(), 3);
  // A single entry shows the replayed call ran once, with the bare host, actor 1, as its sender.
  EXPECT_EQ(Manager()->calls, std::vector<std::string>{"Desert from 1"});
  EXPECT_FALSE(capture.Contains("does not exist here")) << "the call waited for the level";
}

TEST_F(SceneSync, TheHostsLoadReachesTheRoomAndLoadsHere) {
  // The roles are swapped here: A creates the room, so its own LoadLevel is the host's.
  ASSERT_TRUE(a_.client.CreateRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return a_.client.inRoom(); }));
  host_.connection.Send(net::JoinRoom{"track-1"});
  ASSERT_TRUE(bed_.StepUntil([&] { return host_.connection.inRoom(); }));

  ASSERT_TRUE(a_.client.LoadLevel(2));
  // Both effects are awaited, the scene changing in A's engine and the notice reaching the other
  // member.
  ASSERT_TRUE(bed_.StepUntil([&] { return ActiveLevel() == 2 && !host_.All<net::LevelChanged>().empty(); }));
  EXPECT_EQ(host_.All<net::LevelChanged>().back().level, 2);

  engine::LogCapture capture;
  // A is still host, so the refusal comes from the index alone: only 1, 2 and 3 were added to the
  // build list.
  EXPECT_FALSE(a_.client.LoadLevel(42));
  EXPECT_TRUE(capture.Contains("Network: LoadLevel refused: build index 42 is not in the build list"));
}

// A host that starts the race the moment its room is made, as the command line's online start does.
class LoadOnJoin : public engine::Component, public MatchmakingCallbacks {
 public:
  // Added and removed in step with being enabled, so the client doesn't keep calling a component
  // that is disabled.
  void OnEnabled() override { Client().AddCallbackTarget(*this); }
  void OnDisabled() override { Client().RemoveCallbackTarget(*this); }
  // Asks for the load from inside the join callback, the moment when the room's own level handling
  // could also start one.
  void OnJoinedRoom() override { Client().LoadLevel(2); }
};

TEST_F(SceneSync, AHostLoadingItsLevelOnJoiningLoadsItOnce) {
  // The level load replaces the scene, so the object whose callback started it is kept alive
  // across the change.
  bed_.engine().KeepAlive(bed_.engine().CreateObject("Starter"));
  bed_.engine().FindObject("Starter")->AddComponent<LoadOnJoin>();
  engine::LogCapture capture;
  ASSERT_TRUE(a_.client.CreateRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return ActiveLevel() == 2; }));
  // A second load, prompted by the room's level notice coming back to A, would need some frames to
  // appear; these give it time before the lines are counted.
  bed_.StepFrames(5);
  const auto loads = std::count_if(capture.lines().begin(), capture.lines().end(), [](const engine::LogLine& line) {
    return line.text == "Network: loading level 2";
  });
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace network::testing
