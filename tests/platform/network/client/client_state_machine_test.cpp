// Every (state, event) pair of the client: the allowed moves are taken with one information line,
// every other pair is refused with an error line and leaves the state where it was (and stops a
// debug build).
#include "platform/network/client/client_state_machine.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.hpp"

namespace network {
namespace {

using State = ClientState;
using Event = ClientStateEvent;

// One row says that `event`, arriving in `from`, leads to `to`. Where `to` equals `from`, the
// event is accepted but changes nothing, which differs from a refusal: no line is logged and
// nothing traps.
struct AllowedMove {
  State from;
  Event event;
  State to;
};

// The moves written out pair by pair, so that a change to the client's table shows here as well.
constexpr AllowedMove kAllowed[] = {
    {State::Disconnected, Event::Connect, State::ConnectingToMaster},
    {State::ConnectingToMaster, Event::Welcomed, State::ConnectedToMaster},
    {State::ConnectedToMaster, Event::JoinLobby, State::JoiningLobby},
    {State::JoiningLobby, Event::LobbyJoined, State::JoinedLobby},
    {State::JoiningLobby, Event::LobbyRefused, State::ConnectedToMaster},
    {State::JoiningLobby, Event::LeaveLobby, State::ConnectedToMaster},
    {State::JoinedLobby, Event::LeaveLobby, State::ConnectedToMaster},
    {State::Joining, Event::LeaveLobby, State::Joining},
    {State::ConnectedToMaster, Event::JoinRoom, State::Joining},
    {State::JoiningLobby, Event::JoinRoom, State::Joining},
    {State::JoinedLobby, Event::JoinRoom, State::Joining},
    {State::Joining, Event::RoomJoined, State::Joined},
    {State::Reconnecting, Event::RoomJoined, State::Joined},
    {State::Joining, Event::JoinFailed, State::ConnectedToMaster},
    {State::Joining, Event::JoinFailedInLobby, State::JoinedLobby},
    {State::Joined, Event::LeaveRoom, State::Leaving},
    {State::Leaving, Event::LeaveFailed, State::Joined},
    {State::Joined, Event::RoomLeft, State::ConnectedToMaster},
    {State::Leaving, Event::RoomLeft, State::ConnectedToMaster},
    {State::Disconnecting, Event::RoomLeft, State::Disconnecting},
    {State::Joined, Event::LinkLost, State::Reconnecting},
    {State::Joining, Event::Redirected, State::ConnectingToGameServer},
    {State::ConnectingToGameServer, Event::GameServerWelcomed, State::Joining},
    {State::Joining, Event::ReturnToMaster, State::ConnectingToMaster},
    {State::Joined, Event::ReturnToMaster, State::ConnectingToMaster},
    {State::Leaving, Event::ReturnToMaster, State::ConnectingToMaster},
    {State::ConnectingToMaster, Event::Disconnect, State::Disconnecting},
    {State::ConnectedToMaster, Event::Disconnect, State::Disconnecting},
    {State::JoiningLobby, Event::Disconnect, State::Disconnecting},
    {State::JoinedLobby, Event::Disconnect, State::Disconnecting},
    {State::Joining, Event::Disconnect, State::Disconnecting},
    {State::Joined, Event::Disconnect, State::Disconnecting},
    {State::ConnectingToGameServer, Event::Disconnect, State::Disconnecting},
    {State::Leaving, Event::Disconnect, State::Disconnecting},
    {State::Disconnected, Event::ConnectionEnded, State::Disconnected},
    {State::ConnectingToMaster, Event::ConnectionEnded, State::Disconnected},
    {State::ConnectedToMaster, Event::ConnectionEnded, State::Disconnected},
    {State::JoiningLobby, Event::ConnectionEnded, State::Disconnected},
    {State::JoinedLobby, Event::ConnectionEnded, State::Disconnected},
    {State::Joining, Event::ConnectionEnded, State::Disconnected},
    {State::Joined, Event::ConnectionEnded, State::Disconnected},
    {State::ConnectingToGameServer, Event::ConnectionEnded, State::Disconnected},
    {State::Reconnecting, Event::ConnectionEnded, State::Disconnected},
    {State::Leaving, Event::ConnectionEnded, State::Disconnected},
    {State::Disconnecting, Event::ConnectionEnded, State::Disconnected},
};

// The counts hold only while Disconnecting and ConnectionEnded are the last values of their enums
// and the values run on from 0 without gaps. A value added after them would be passed over by the
// refusal test without notice.
constexpr int kStates = static_cast<int>(State::Disconnecting) + 1;
constexpr int kEvents = static_cast<int>(Event::ConnectionEnded) + 1;

// Looks at the pair alone and not at where it leads, so rows that stay put count as allowed and
// are kept out of the refusal test.
bool IsAllowed(State from, Event event) {
  for (const AllowedMove& move : kAllowed) {
    if (move.from == from && move.event == event) return true;
  }
  return false;
}

// Gives the event's name, " from " and the state's name. The refusal test looks for these very
// words in the error line, so a change here must match the client's message.
std::string Pair(State from, Event event) {
  return std::string(ClientStateEventName(event)) + " from " + std::string(ClientStateName(from));
}

TEST(ClientStateMachine, TakesEveryAllowedMoveWithOneInformationLine) {
  for (const AllowedMove& move : kAllowed) {
    SCOPED_TRACE(Pair(move.from, move.event));
    // Each row gets a new machine put straight into its starting state, so no row depends on the
    // moves before it.
    ClientStateMachine machine(move.from);
    // Installed after the machine is built, so only the lines of the transition are counted.
    engine::LogCapture log;
    machine.Transition(move.event);
    EXPECT_EQ(machine.state(), move.to);
    // Joining on LeaveLobby is such a row: the event is taken, the state stays Joining and the log
    // must stay empty.
    if (move.to == move.from) {
      EXPECT_TRUE(log.lines().empty()) << "staying put is no move";
      continue;
    }
    // An assertion and not an expectation, because the lines below index the first entry. A
    // failure here ends the whole test, so the rows after it are not tried.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[0].text, "Network: " + std::string(ClientStateName(move.from)) + " -> " +
                                       std::string(ClientStateName(move.to)) + " (" +
                                       std::string(ClientStateEventName(move.event)) + ")");
  }
}

// A death test in debug builds, where a refused move traps after its error line (which reaches
// stderr, as no capture is installed there).
TEST(ClientStateMachineDeathTest, RefusesEveryOtherPairAndStaysPut) {
  // Walks the full grid of states and events and skips the allowed pairs, so a pair missing from
  // the table above is expected to be refused without being listed.
  for (int s = 0; s < kStates; ++s) {
    for (int e = 0; e < kEvents; ++e) {
      const auto from = static_cast<State>(s);
      const auto event = static_cast<Event>(e);
      if (IsAllowed(from, event)) continue;
      SCOPED_TRACE(Pair(from, event));
      ClientStateMachine machine(from);
      // The constant is fixed at compile time, so a given build runs just one of the two branches.
      if constexpr (kRefusedClientMoveTraps) {
        // The transition runs in a child process, so the trap ends the child and the loop goes on.
        // The text is a pattern searched for in the child's stderr, so part of the error line is
        // enough. The child's state is lost with it, which is why only the other branch checks
        // that the machine stays put.
        EXPECT_DEATH(machine.Transition(event), "cannot move on " + Pair(from, event));
      } else {
        engine::LogCapture log;
        machine.Transition(event);
        // The state is checked as well as the message, since a machine could report the refusal
        // and still move.
        EXPECT_EQ(machine.state(), from);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        // The line names the state twice: once within the pair and once as the state it stays in.
        EXPECT_EQ(log.lines()[0].text, "Network: the client cannot move on " + Pair(from, event) + "; it stays " +
                                           std::string(ClientStateName(from)));
      }
    }
  }
}

}  // namespace
}  // namespace network
