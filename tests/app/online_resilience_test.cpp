// Online races as players meet them: a lossy, jittery link; a player whose game dies mid-race (the
// host among them); a relay that dies and comes back; a link that goes dark for a few seconds. Every
// test prints the figure it measures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/online_game_support.hpp"
#include "support/child_process.hpp"
#include "support/udp_impairment_proxy.hpp"

namespace {

using namespace std::chrono_literals;
using app_test::OnlineGame;
using app_test::SharedRanking;
using test_support::ChildProcess;
using Clock = std::chrono::steady_clock;

// Lets the children run for `length` with their pipes kept empty: every connection is past the few
// seconds a new one is given to settle (a game loading its track) before the test cuts something.
void Settle(const std::vector<ChildProcess*>& children, std::chrono::milliseconds length = 3s) {
  const auto end = Clock::now() + length;
  while (Clock::now() < end) {
    for (ChildProcess* child : children) child->DiscardOutput();
    std::this_thread::sleep_for(50ms);
  }
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The names in the report's final ranking.
std::set<std::string> Ranked(const nlohmann::json& report) {
  std::set<std::string> names;
  for (const nlohmann::json& player : report["players"]) names.insert(player["nickname"].get<std::string>());
  return names;
}

// The report's warning and error lines, for a failure message.
std::string Troubles(const nlohmann::json& report) {
  std::string lines;
  for (const nlohmann::json& line : report["log"])
    if (line["level"] != "info") lines += "\n  " + line["text"].get<std::string>();
  return lines;
}

// A race that ran its countdown to the end, with every player of `expected` ranked the same as on
// the first report checked.
void ExpectFinishedByTheTimer(const nlohmann::json& report, const std::string& me,
                              const std::set<std::string>& expected, nlohmann::json& shared) {
  ASSERT_TRUE(report.is_object()) << me;
  EXPECT_EQ(report["race"]["finished"], true) << me;
  EXPECT_EQ(report["race"]["finishedBy"], "timer") << me << ": " << report["race"].dump();
  EXPECT_EQ(Ranked(report), expected) << me << ": " << report["players"].dump() << Troubles(report);
  if (shared.is_null()) shared = SharedRanking(report);
  EXPECT_EQ(SharedRanking(report), shared) << me;
}

class OnlineResilience : public OnlineGame {
 protected:
  // Each named player's run ended with `code`; its report's troubles say why not.
  void ExpectExits(const std::vector<std::optional<int>>& statuses, const std::vector<std::string>& names,
                   int code) {
    for (size_t i = 0; i < names.size(); ++i) {
      const auto& status = statuses[i];
      EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == code)
          << names[i] << ": status " << status.value_or(-1) << Troubles(Report(names[i]));
    }
  }
};

TEST_F(OnlineResilience, ThreePlayersOnALossyJitteryLinkAllFinishAndRankAlike) {
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const test_support::LinkImpairment lossy{0.10, 100ms, 20ms};
  test_support::UdpImpairmentProxy proxy({port, lossy, lossy, 7, 90s});
  ASSERT_TRUE(proxy.started()) << proxy.error();

  const Child ann = Player("Ann", proxy.address(), 20, 12);
  ASSERT_TRUE(WaitForLine(*ann, "created and joined room", 15s, {relay.get()}));
  const Child bob = Player("Bob", proxy.address(), 20, 12);
  const Child cid = Player("Cid", proxy.address(), 20, 12);
  ExpectExits(WaitForExits({ann.get(), bob.get(), cid.get()}, 60s, {}), {"Ann", "Bob", "Cid"}, 0);
  EXPECT_GT(proxy.dropped(), 0u);

  nlohmann::json shared;
  float peakDelay = 0;
  for (const std::string me : {"Ann", "Bob", "Cid"}) {
    const nlohmann::json report = Report(me);
    ExpectFinishedByTheTimer(report, me, {"Ann", "Bob", "Cid"}, shared);
    ASSERT_EQ(report["remoteCars"].size(), 2u) << me;
    for (const nlohmann::json& car : report["remoteCars"]) {
      const float delay = car["interpolationDelay"], peak = car["peakInterpolationDelay"];
      EXPECT_LT(peak, 0.5f) << me;
      peakDelay = std::max(peakDelay, peak);
      std::printf("[ figure ] %s shows view %d %.0f ms behind (at most %.0f ms)\n", me.c_str(),
                  car["viewId"].get<int>(), delay * 1000, peak * 1000);
    }
  }
  RecordProperty("peakInterpolationDelayMs", static_cast<int>(peakDelay * 1000));
  relay->Pump();
  if (HasFailure()) std::printf("The relay's log:\n%s\n", relay->Transcript().c_str());
}

TEST_F(OnlineResilience, TheHostAndAMiddleCarDieMidRaceAndTheOthersFinishWithTheHostMoved) {
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const std::string online = "127.0.0.1:" + std::to_string(port);
  // One after another, so that the actors are 1 to 4 in this order and Ann is the host.
  std::vector<Child> players;
  std::vector<ChildProcess*> everyone{relay.get()};
  for (const std::string name : {"Ann", "Bob", "Cid", "Dan"}) {
    players.push_back(Player(name, online, 20, 14));
    ASSERT_TRUE(WaitForLine(*players.back(), "Race Started", 15s, everyone)) << name;
    everyone.push_back(players.back().get());
  }
  ChildProcess &ann = *players[0], &bob = *players[1], &cid = *players[2], &dan = *players[3];
  Settle(everyone);

  const Clock::time_point killed = Clock::now();
  ann.Signal(SIGKILL);
  cid.Signal(SIGKILL);
  // Dan's lines are kept meanwhile: the host's move may reach him first.
  ASSERT_TRUE(WaitForLine(bob, "actor 1 went inactive", 5s, {relay.get()}));
  const double gone = SecondsSince(killed);
  std::printf("[ figure ] a dead player left the room %.2f s after being killed\n", gone);
  RecordProperty("deadPlayerLeftMs", static_cast<int>(gone * 1000));
  // About two seconds on a quiet machine; the bound leaves room for a loaded one.
  EXPECT_LT(gone, 4.0);
  EXPECT_TRUE(WaitForLine(dan, "the host is now actor 2", 5s, {relay.get(), &bob}));

  ExpectExits(WaitForExits({&bob, &dan}, 30s, {relay.get()}), {"Bob", "Dan"}, 0);
  nlohmann::json shared;
  for (const std::string me : {"Bob", "Dan"}) {
    const nlohmann::json report = Report(me);
    ExpectFinishedByTheTimer(report, me, {"Bob", "Dan"}, shared);
    for (const nlohmann::json& player : report["players"]) EXPECT_GT(player["subTotalPoints"], 0) << me;
  }
}

TEST_F(OnlineResilience, ARelayThatDiesAndComesBackWithoutTheRoomEndsTheRaceAsDisconnected) {
  uint16_t port = 0;
  RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  const std::string online = "127.0.0.1:" + std::to_string(port);
  const Child ann = Player("Ann", online, 40, 30);
  ASSERT_TRUE(WaitForLine(*ann, "Race Started", 15s, {relay.get()}));
  const Child bob = Player("Bob", online, 40, 30);
  ASSERT_TRUE(WaitForLine(*bob, "Race Started", 15s, {relay.get(), ann.get()}));
  Settle({relay.get(), ann.get(), bob.get()});

  relay->Signal(SIGKILL);
  ASSERT_TRUE(WaitForLine(*ann, "lost the relay at " + online, 5s, {bob.get()}));
  uint16_t again = 0;
  const Clock::time_point restarted = Clock::now();
  relay = Relay(port, again);
  ASSERT_EQ(again, port);
  ASSERT_TRUE(WaitForLine(*ann, "the relay answers again", 10s, {relay.get(), bob.get()}));
  const double back = SecondsSince(restarted);
  std::printf("[ figure ] reconnected %.2f s after the relay restarted\n", back);
  RecordProperty("reconnectAfterRestartMs", static_cast<int>(back * 1000));
  EXPECT_TRUE(WaitForLine(*ann, "the relay at " + online + " no longer holds room 'Test Room'", 5s,
                          {relay.get(), bob.get()}));

  ExpectExits(WaitForExits({ann.get(), bob.get()}, 20s, {relay.get()}), {"Ann", "Bob"}, 1);
  for (const std::string me : {"Ann", "Bob"}) {
    const nlohmann::json report = Report(me);
    ASSERT_TRUE(report.is_object()) << me;
    EXPECT_EQ(report["race"]["finishedBy"], "disconnected") << me;
    bool named = false;
    for (const nlohmann::json& line : report["log"])
      named = named || (line["level"] == "error" &&
                        line["text"].get<std::string>().find("room_not_found") != std::string::npos);
    EXPECT_TRUE(named) << me << ": no error line gives the cause";
  }
}

TEST_F(OnlineResilience, PlayersCutOffForAFewSecondsRejoinTheirRoomAndFinish) {
  uint16_t port = 0;
  const RelayProcess relay = Relay(0, port);
  ASSERT_NE(port, 0);
  test_support::UdpImpairmentProxy proxy({port, {}, {}, 3, 90s});
  ASSERT_TRUE(proxy.started()) << proxy.error();
  const Child ann = Player("Ann", proxy.address(), 22, 14);
  ASSERT_TRUE(WaitForLine(*ann, "Race Started", 15s, {relay.get()}));
  const Child bob = Player("Bob", proxy.address(), 22, 14);
  ASSERT_TRUE(WaitForLine(*bob, "Race Started", 15s, {relay.get(), ann.get()}));
  Settle({relay.get(), ann.get(), bob.get()});

  // Longer than the transport's timeout with room to spare: a link back within about the timeout may
  // (rightly) never be given up at all, and then there is nothing to rejoin.
  constexpr auto kBlackout = 5s;
  const Clock::time_point cut = Clock::now();
  proxy.Blackout(kBlackout);
  ASSERT_TRUE(WaitForLine(*ann, "reconnecting to room 'Test Room'", 8s, {relay.get(), bob.get()}));
  ASSERT_TRUE(WaitForLine(*ann, "back in room 'Test Room' as actor 1", 12s, {relay.get(), bob.get()}));
  const double back = SecondsSince(cut) - std::chrono::duration<double>(kBlackout).count();
  std::printf("[ figure ] back in the room %.2f s after the link came back\n", back);
  RecordProperty("rejoinAfterLinkBackMs", static_cast<int>(back * 1000));

  ExpectExits(WaitForExits({ann.get(), bob.get()}, 30s, {relay.get()}), {"Ann", "Bob"}, 0);
  nlohmann::json shared;
  for (const std::string me : {"Ann", "Bob"}) ExpectFinishedByTheTimer(Report(me), me, {"Ann", "Bob"}, shared);
}

}  // namespace
