// Network-instantiated objects and their views: the local owner and everyone else's copies, remote
// calls with the relay's stamped sender, buffered calls and objects replayed to a late joiner,
// ownership moving on request, state streams at the send rate, and clean-up when the owner leaves.
#include <gtest/gtest.h>

#include <map>

#include "platform/network/client/testbed_support.hpp"

namespace network::testing {
namespace {

// Drives several clients in one process and checks how a spawned car, its remote calls and its
// state stream look from each of them. The fixture registers the car's template under this key and
// then gathers A and B in one room, so A is actor 1, B is actor 2, and A's first car gets view ids
// 1001 for the root and 1002 for the wheel. A spawn or call made on one peer shows up on the
// others only after frames are stepped, so tests wait with StepUntil before they look at a copy.
// RacerState, Trail and SpawnRegistry record what reached them for the tests to compare.
constexpr const char* kRacer = "Test Cars/Racer";

// The car's root component: streams its state and takes the "Honk" call.
class RacerState : public engine::Component, public StreamObserver, public RpcReceiver {
 public:
  // The view has to be on the object already, so the template adds NetworkView before this
  // component. The id is not read here but in OnEnabled, by which time it has been assigned.
  void OnCreated() override {
    view = GetComponent<NetworkView>();
    view->Observe(*this);
    RegisterRpc("Honk", [this](int32_t times, const MessageInfo& info) {
      honks.push_back(std::to_string(times) + " from " + std::to_string(info.senderActor));
    });
  }
  // Snapshots taken at enable time let a test prove that id and ownership were known this early,
  // which reading the view later could not show.
  void OnEnabled() override {
    viewIdAtEnable = view->viewId();
    mineAtEnable = view->isMine();
    ownerAtEnable = view->ownerActorNumber();
  }
  // One body serves both directions, so the order of the Serialize calls is the wire format. The
  // writer raises tick before sending, so successive updates carry 1, 2, 3; a reader's tick is
  // overwritten by the received value and then recorded.
  void OnSerializeView(Stream& stream, const MessageInfo&) override {
    if (stream.isWriting()) {
      ++tick;
      // Counted apart from tick because tick is overwritten on a reading copy, while this stays a
      // count of local writes.
      ++writes;
    }
    stream.Serialize(tick);
    stream.Serialize(points);
    stream.Serialize(lastPosition);
    if (stream.isReading()) receivedTicks.push_back(tick);
  }

  NetworkView* view = nullptr;
  int32_t viewIdAtEnable = 0;
  bool mineAtEnable = false;
  int32_t ownerAtEnable = -1;
  int32_t tick = 0;
  float points = 0;
  engine::Vec3 lastPosition;
  int writes = 0;
  std::vector<int32_t> receivedTicks;
  std::vector<std::string> honks;
};

// A second observer of the same view: its values follow the racer's in the same update.
class Trail : public engine::Component, public StreamObserver {
 public:
  // Observers of one view share one stream, so they must register in the same order on every peer.
  // Building each car from the same template, with RacerState before Trail, ensures that.
  void OnCreated() override { GetComponent<NetworkView>()->Observe(*this); }
  void OnSerializeView(Stream& stream, const MessageInfo&) override {
    stream.Serialize(lit);
    stream.Serialize(colour);
  }
  bool lit = false;
  std::string colour = "none";
};

// What a track's manager does with "NetworkPlayerSpawned": registers each car's view once.
class SpawnRegistry : public engine::Component, public RpcReceiver {
 public:
  void OnCreated() override {
    RegisterRpc("NetworkPlayerSpawned", [this](int32_t carViewId, const MessageInfo& info) {
      // Counted before the duplicate check, so a call delivered twice shows in calls even though
      // cars keeps only the first entry.
      ++calls;
      if (cars.contains(carViewId)) return;
      // Several clients live in this process, so the lookup goes through the client that received
      // the call and finds that client's own copy of the car.
      NetworkView* car = info.view->client().FindView(carViewId);
      // The flag is true only when the car's view already exists here and belongs to someone else;
      // on the creator's side it stays false.
      cars[carViewId] = {info.senderActor, car != nullptr && !car->isMine()};
    });
  }
  struct Entry {
    int32_t sender = 0;
    bool foundRemoteCopy = false;
  };
  std::map<int32_t, Entry> cars;
  int calls = 0;
};

void RegisterRacer(engine::Engine& engine) {
  engine.Get<engine::Resources>().Register(
      kRacer, std::make_shared<engine::Template>("Racer", [](engine::GameObject& root) {
        root.AddComponent<NetworkView>();
        root.AddComponent<RacerState>();
        root.AddComponent<Trail>();
        // The wheel carries its own view and is parented inside the builder, so it belongs to the
        // car's hierarchy when ids are handed out: root first, wheel second.
        engine::GameObject& wheel = root.engine().CreateObject("Wheel");
        wheel.transform().SetParent(&root.transform(), false);
        wheel.AddComponent<NetworkView>();
      }));
}

// Null when the peer has no such view yet, or when the view, like the wheel's, sits on an object
// without a RacerState. Callers that dereference the result wait for the copy first.
RacerState* RacerOf(const Peer& peer, int32_t viewId) {
  NetworkView* view = peer.client.FindView(viewId);
  return view != nullptr ? view->GetComponent<RacerState>() : nullptr;
}

class NetworkObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRacer(bed_.engine());
    bed_.Gather("track-1", {}, a_, {&b_});
  }

  // The position, the group 2 and the data {7, "red"} are fixed here because the first test
  // compares the remote copy against exactly these values.
  engine::GameObject& SpawnCar(Peer& peer) {
    engine::GameObject* car = peer.client.Instantiate(
        kRacer, engine::Vec3(1, 2, 3), engine::Quat::Euler(0, 90, 0), 2, {int32_t{7}, std::string("red")});
    EXPECT_NE(car, nullptr);
    return *car;
  }

  bool EveryoneHas(int32_t viewId, std::vector<Peer*> peers) {
    return bed_.StepUntil([&] {
      return std::all_of(peers.begin(), peers.end(),
                         [&](Peer* p) { return p->client.FindView(viewId) != nullptr; });
    });
  }

  // Declared before the peers because their initialisers call AddPeer on it; members are
  // initialised in declaration order.
  Testbed bed_;
  Peer& a_ = bed_.AddPeer("A");
  Peer& b_ = bed_.AddPeer("B");
};

TEST_F(NetworkObjects, TheCreatorOwnsTheObjectAndOthersGetACopy) {
  engine::GameObject& car = SpawnCar(a_);
  const std::vector<NetworkView*> views = car.GetComponentsInChildren<NetworkView>();
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->viewId(), 1001) << "ids in hierarchy order";
  EXPECT_EQ(views[1]->viewId(), 1002);
  EXPECT_EQ(views[1]->gameObject().name(), "Wheel");
  const RacerState& mine = *car.GetComponent<RacerState>();
  EXPECT_EQ(mine.viewIdAtEnable, 1001) << "the view had its id before the components were enabled";
  EXPECT_TRUE(mine.mineAtEnable);

  ASSERT_TRUE(EveryoneHas(1002, {&b_}));
  NetworkView& copy = *b_.client.FindView(1001);
  EXPECT_NE(&copy.gameObject(), &car);
  EXPECT_EQ(copy.gameObject().name(), "Racer");
  EXPECT_EQ(copy.transform().position(), engine::Vec3(1, 2, 3));
  EXPECT_FALSE(copy.isMine());
  EXPECT_TRUE(copy.isOwnerActive());
  EXPECT_EQ(copy.ownerActorNumber(), 1);
  EXPECT_EQ(copy.owner()->nickname, "A");
  EXPECT_EQ(copy.group(), 2);
  EXPECT_EQ(copy.instantiationData(), (ValueList{int32_t{7}, std::string("red")}));
  const RacerState& theirs = *copy.GetComponent<RacerState>();
  EXPECT_FALSE(theirs.mineAtEnable) << "a copy knows it is not the owner's as soon as it is enabled";
  EXPECT_EQ(theirs.ownerAtEnable, 1);
  EXPECT_TRUE(views[0]->isMine());

  // Destroying the root on the owner's side also removes B's copy, but only some frames later,
  // hence the wait.
  ASSERT_TRUE(a_.client.Destroy(car));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.client.FindView(1001) == nullptr; }));
  EXPECT_EQ(a_.client.FindView(1001), nullptr);
}

TEST_F(NetworkObjects, RemoteCallsReachTheirTargetsWithTheSenderTheRelayStamped) {
  Peer& c = bed_.AddPeer("C");
  ASSERT_TRUE(c.client.JoinRoom("track-1"));
  engine::GameObject& car = SpawnCar(a_);
  ASSERT_TRUE(EveryoneHas(1001, {&b_, &c}));
  NetworkView& onB = *b_.client.FindView(1001);
  // B is actor 2. Others skips B, so A and C record "2 from 2"; All includes B, so all three
  // record "5 from 2".
  ASSERT_TRUE(onB.Rpc("Honk", RpcTarget::Others, int32_t{2}));
  ASSERT_TRUE(onB.Rpc("Honk", RpcTarget::All, int32_t{5}));
  ASSERT_TRUE(bed_.StepUntil(
      [&] { return RacerOf(c, 1001)->honks.size() == 2 && RacerOf(b_, 1001)->honks.size() == 1; }));
  EXPECT_EQ(car.GetComponent<RacerState>()->honks, (std::vector<std::string>{"2 from 2", "5 from 2"}));
  EXPECT_EQ(RacerOf(c, 1001)->honks, (std::vector<std::string>{"2 from 2", "5 from 2"}));
  EXPECT_EQ(RacerOf(b_, 1001)->honks, (std::vector<std::string>{"5 from 2"})) << "All includes the sender";

  engine::LogCapture capture;
  // Both sends succeed, because arguments and handlers are checked where the call arrives. Honk
  // expects an int32 and gets text; Wave has no handler. Honk goes first, so waiting for Wave's
  // log line covers both.
  ASSERT_TRUE(onB.Rpc("Honk", RpcTarget::Others, std::string("loud")));
  ASSERT_TRUE(onB.Rpc("Wave", RpcTarget::Others));
  ASSERT_TRUE(bed_.StepUntil([&] { return capture.Contains("handles the remote call 'Wave'"); }));
  EXPECT_TRUE(capture.Contains("remote call 'Honk' from actor 2 on view 1001 not run: argument 1 is text"));
  EXPECT_EQ(RacerOf(c, 1001)->honks.size(), 2u);
}

TEST_F(NetworkObjects, ALateJoinerGetsBufferedObjectsAndCallsInOrder) {
  // A scene view isn't spawned over the network: each peer makes its own with the same id, 1, and
  // that id is how a call on A's manager finds Late's.
  NetworkView& managerA = bed_.AddSceneView(a_, 1, "Manager A");
  SpawnRegistry& registryA = managerA.gameObject().AddComponent<SpawnRegistry>();
  engine::GameObject& car = SpawnCar(a_);
  // This unbuffered call is the control: Late must not see it, while the buffered one below must
  // arrive.
  ASSERT_TRUE(car.GetComponent<NetworkView>()->Rpc("Honk", RpcTarget::Others, int32_t{1}));
  ASSERT_TRUE(managerA.Rpc("NetworkPlayerSpawned", RpcTarget::AllBuffered, int32_t{1001}));
  ASSERT_TRUE(bed_.StepUntil([&] { return registryA.calls == 1; })) << "AllBuffered reaches the sender too";
  EXPECT_EQ(registryA.cars.at(1001).sender, 1);

  Peer& late = bed_.AddPeer("Late");
  // The manager is set up before Late joins, so view 1 exists when the buffered call for it is
  // delivered.
  NetworkView& managerLate = bed_.AddSceneView(late, 1, "Manager Late");
  SpawnRegistry& registryLate = managerLate.gameObject().AddComponent<SpawnRegistry>();
  ASSERT_TRUE(late.client.JoinRoom("track-1"));
  ASSERT_TRUE(bed_.StepUntil([&] { return registryLate.calls == 1; }));
  EXPECT_EQ(registryLate.cars.at(1001).sender, 1) << "the original sender, as the relay stamped it";
  EXPECT_TRUE(registryLate.cars.at(1001).foundRemoteCopy) << "the car was built before the call was replayed";
  // Extra frames give an unwanted replay time to arrive before its absence is checked.
  bed_.StepFrames(5);
  EXPECT_TRUE(RacerOf(late, 1001)->honks.empty()) << "unbuffered calls are not replayed";
  EXPECT_EQ(registryLate.calls, 1);
}

TEST_F(NetworkObjects, OwnershipMovesOnRequestAndTheStreamFollows) {
  SpawnCar(a_);
  ASSERT_TRUE(EveryoneHas(1001, {&b_}));
  NetworkView& onA = *a_.client.FindView(1001);
  NetworkView& onB = *b_.client.FindView(1001);
  {
    engine::LogCapture capture;
    // B doesn't control the view yet, so the attempt is refused on B itself with a log line. B has
    // to ask the owner instead.
    EXPECT_FALSE(onB.TransferOwnership(2));
    EXPECT_TRUE(capture.Contains("only the view's controller gives it away"));
  }
  // Set before the request is sent, so A's callback answers it with a grant when it arrives.
  a_.log.grantOwnership = true;
  ASSERT_TRUE(onB.RequestOwnership());
  ASSERT_TRUE(bed_.StepUntil([&] {
    return a_.log.Has("OwnershipTransferred 1001 1->2") && b_.log.Has("OwnershipTransferred 1001 1->2");
  }));
  EXPECT_TRUE(a_.log.Has("OwnershipRequest 1001 2"));
  EXPECT_TRUE(onB.isMine());
  EXPECT_FALSE(onA.isMine());
  // The creator stays 1 for the life of the view while the owner becomes 2, so the two numbers
  // must not be used interchangeably.
  EXPECT_EQ(onA.creatorActorNumber(), 1);
  EXPECT_EQ(onA.ownerActorNumber(), 2);

  RacerState& racerB = *onB.GetComponent<RacerState>();
  // B's value turning up on A shows the stream has reversed direction; the same component that
  // read before now writes.
  racerB.points = 77;
  RacerState& racerA = *onA.GetComponent<RacerState>();
  ASSERT_TRUE(bed_.StepUntil([&] { return racerA.points == 77; }))
      << "the new owner streams, the old one reads";
}

TEST_F(NetworkObjects, StreamsArriveInOrderAtTheSendRate) {
  engine::GameObject& car = SpawnCar(a_);
  ASSERT_TRUE(EveryoneHas(1001, {&b_}));
  RacerState& mine = *car.GetComponent<RacerState>();
  // Changed after B already has its copy, so these values can reach B only through the state
  // stream.
  mine.points = 1234.5f;
  mine.lastPosition = engine::Vec3(4, 5, 6);
  car.GetComponent<Trail>()->lit = true;
  car.GetComponent<Trail>()->colour = "green";
  bed_.StepFrames(2);

  const int before = mine.writes;
  // At 20 updates a second and 60 frames, one write falls on every third frame; at the later rate
  // of 10, on every sixth.
  bed_.StepFrames(60);  // one second of engine time
  EXPECT_EQ(mine.writes - before, 20) << "20 ticks a second by default";
  a_.client.SetSendRate(10);
  const int atTen = mine.writes;
  bed_.StepFrames(60);
  EXPECT_EQ(mine.writes - atTen, 10);

  RacerState& theirs = *RacerOf(b_, 1001);
  // Waits until the last tick B received equals the sender's current one, so the comparisons below
  // see a reader that has caught up.
  ASSERT_TRUE(bed_.StepUntil(
      [&] { return !theirs.receivedTicks.empty() && theirs.receivedTicks.back() == mine.tick; }));
  for (size_t i = 1; i < theirs.receivedTicks.size(); ++i) {
    EXPECT_LT(theirs.receivedTicks[i - 1], theirs.receivedTicks[i]) << "in order, never stale";
  }
  // Tolerates two missing updates: with 32 writes, at least 30 must have been received.
  EXPECT_GE(theirs.receivedTicks.size() + 2, static_cast<size_t>(mine.writes))
      << "loopback loses next to nothing";
  EXPECT_EQ(theirs.points, 1234.5f);
  EXPECT_EQ(theirs.lastPosition, engine::Vec3(4, 5, 6));
  const Trail& trail = *b_.client.FindView(1001)->GetComponent<Trail>();
  EXPECT_TRUE(trail.lit);
  EXPECT_EQ(trail.colour, "green");
  EXPECT_EQ(theirs.writes, 0) << "a copy never writes";
}

TEST_F(NetworkObjects, AnOwnerLeavingTakesTheirObjectsWithThem) {
  engine::GameObject& car = SpawnCar(a_);
  ASSERT_TRUE(EveryoneHas(1001, {&b_}));
  // A handle turns false once its object is destroyed, so it can be tested safely where the plain
  // reference could not.
  const engine::Handle<engine::GameObject> local(&car);
  ASSERT_TRUE(a_.client.LeaveRoom(false));
  ASSERT_TRUE(bed_.StepUntil([&] { return b_.client.FindView(1001) == nullptr && !local; }));
  EXPECT_TRUE(b_.client.isHost());
}

}  // namespace
}  // namespace network::testing
