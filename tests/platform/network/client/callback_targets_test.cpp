// Callback targets may come and go while callbacks are being delivered, and a component that is
// destroyed without unregistering is simply no longer called.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/engine.hpp"
#include "platform/network/client/callback_targets.hpp"

namespace network {
namespace {

// Implements two of the callback interfaces, so a dispatch for either one should reach it. onCall
// runs inside the callback, which lets a test change the registrations in the middle of a
// dispatch.
struct Listener : engine::Component, ConnectionCallbacks, LobbyCallbacks {
  void OnConnectedToMaster() override {
    ++calls;
    if (onCall) onCall();
  }
  int calls = 0;
  std::function<void()> onCall;
};

class CallbackTargetsTest : public ::testing::Test {
 protected:
  // Gives each listener an object of its own, so that one can be destroyed without the other.
  Listener& Add(const std::string& name) {
    Listener& listener = engine_.CreateObject(name).AddComponent<Listener>();
    targets_.Add(listener);
    return listener;
  }
  void Connected() {
    targets_.Each<ConnectionCallbacks>([](ConnectionCallbacks& target) { target.OnConnectedToMaster(); });
  }

  engine::Engine engine_;
  CallbackTargets targets_;
};

TEST_F(CallbackTargetsTest, ATargetRemovedDuringADispatchIsNotCalledAgain) {
  Listener& first = Add("first");
  Listener& second = Add("second");
  // `second` was registered later and has not been reached yet when `first` removes it.
  first.onCall = [&] { targets_.Remove(second); };
  Connected();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(targets_.size(), 1u);
}

TEST_F(CallbackTargetsTest, ATargetAddedDuringADispatchHearsTheNextOne) {
  Listener& first = Add("first");
  Listener& late = engine_.CreateObject("late").AddComponent<Listener>();
  // Runs in both dispatches, so the second one adds a target that is already registered; the size
  // must stay at 2.
  first.onCall = [&] { targets_.Add(late); };
  Connected();
  EXPECT_EQ(late.calls, 0);
  Connected();
  EXPECT_EQ(late.calls, 1);
  EXPECT_EQ(targets_.size(), 2u) << "adding twice registers once";
}

TEST_F(CallbackTargetsTest, DestroyedComponentsAreSkippedAndEachInterfaceReachesItsImplementers) {
  Listener& kept = Add("kept");
  Listener& gone = Add("gone");
  // No Remove call is made. `gone` must not be read after the step, so the checks look at `kept`
  // and the counts.
  engine_.Destroy(&gone.gameObject());
  engine_.Step(1.0f / 60);
  Connected();
  EXPECT_EQ(kept.calls, 1);
  EXPECT_EQ(targets_.size(), 1u);
  int lobbyTargets = 0;
  targets_.Each<LobbyCallbacks>([&](LobbyCallbacks&) { ++lobbyTargets; });
  targets_.Each<MatchmakingCallbacks>(
      [&](MatchmakingCallbacks&) { ADD_FAILURE() << "no matchmaking target"; });
  EXPECT_EQ(lobbyTargets, 1);
}

}  // namespace
}  // namespace network
