// The HUD's score rows in an online race of three clients: an in-process relay, the game's own
// client racing on the test track with the HUD, and two other players as extra clients of the same
// network module that put their cars in the room and announce them as their games would. One engine
// holds one gameplay manager and one HUD, so the rows are seen from the game's own client; the
// other two clients take part through their cars, scorers, streams and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.hpp"
#include "game/hud/KZ_PlayerNameTag.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "platform/network/client/testbed_support.hpp"
#include "race_hud_fixture.hpp"

namespace hud_test {
namespace {

using network::testing::Peer;
using network::testing::Testbed;

// A row as it reads on screen: place, nickname, score.
struct RowText {
  std::string place, name, score;
  bool operator==(const RowText&) const = default;
};

void PrintTo(const RowText& row, std::ostream* out) {
  *out << "{" << row.place << ", " << row.name << ", " << row.score << "}";
}

// The rows under the list at `path`, top to bottom.
std::vector<RowText> Rows(const std::string& path) {
  std::vector<RowText> rows;
  for (const engine::Transform* row : HudObject(path).transform().children()) {
    const auto text = [&](const char* part) {
      return row->Find(part)->gameObject().GetComponent<engine::Text>()->text;
    };
    rows.push_back({text("Place"), text("Name"), text("Score")});
  }
  return rows;
}

engine::Color RowColor(const std::string& path, size_t index) {
  return HudObject(path).transform().GetChild(index)->gameObject().GetComponent<engine::Image>()->color;
}

constexpr const char* kLive = "Multiplayer Panel/Live Scores";
constexpr const char* kFinal = "Game Over Panel/Final Scores";

class OnlineRows : public ::testing::Test {
 protected:
  OnlineRows() { content::Register(e); }

  void SetUp() override {
    // A player who steps away keeps their slot and car for a while, as in the game's rooms.
    network::RoomOptions options;
    options.playerTtlMs = 10000;
    ASSERT_NO_FATAL_FAILURE(bed.Gather("race", options, game, {&second, &third}));
    RequestTrackWithHud(e, {});
    bed.StepFrames(1);
    manager = KZ_GameplayManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(bed.StepUntil([&] { return manager->raceStarted; }));
  }

  // Another player's car, parked so that it neither scores nor banks, announced on a scene view of
  // that player's own; returns that player's scorer.
  KZ_PlayerManager& Join(Peer& peer, engine::Vec3 at) {
    engine::GameObject* car = peer.client.Instantiate("Player Cars/Coupe", at, {});
    EXPECT_NE(car, nullptr);
    auto& scorer = *car->GetComponent<KZ_PlayerManager>();
    scorer.CarController()->canControl = false;
    bed.AddSceneView(peer, content::kTestTrackManagerViewId, peer.client.nickname() + "'s manager view")
        .Rpc("NetworkPlayerSpawned", network::RpcTarget::AllBuffered,
             scorer.GetComponent<network::NetworkView>()->viewId());
    return scorer;
  }

  // Steps until the list at `path` reads `expected`.
  bool StepUntilRows(const std::string& path, const std::vector<RowText>& expected) {
    return bed.StepUntil([&] { return Rows(path) == expected; }, 600);
  }

  Testbed bed;
  engine::Engine& e = bed.engine();
  Peer& game = bed.AddPeer("Racer");
  Peer& second = bed.AddPeer("Second");
  Peer& third = bed.AddPeer("Third");
  KZ_GameplayManager* manager = nullptr;
};

TEST_F(OnlineRows, RankedLiveRowsFinalRowsAndTheLeavingPlayersRedRow) {
  KZ_PlayerManager& secondCar = Join(second, {30, 0.8f, -60});
  KZ_PlayerManager& thirdCar = Join(third, {40, 0.8f, -60});
  secondCar.totalDriftPoints = 500;
  thirdCar.totalDriftPoints = 200;
  ASSERT_TRUE(StepUntilRows(kLive, {{"1", "Second", "500"}, {"2", "Third", "200"}, {"3", "Racer", "0"}}))
      << ::testing::PrintToString(Rows(kLive));
  EXPECT_EQ(RowColor(kLive, 2), engine::Color::Green()) << "the local player";
  EXPECT_EQ(RowColor(kLive, 0), RowColor(kLive, 1));
  EXPECT_NE(RowColor(kLive, 0), engine::Color::Green());

  thirdCar.totalDriftPoints = 900;
  ASSERT_TRUE(StepUntilRows(kLive, {{"1", "Third", "900"}, {"2", "Second", "500"}, {"3", "Racer", "0"}}))
      << "reordered: " << ::testing::PrintToString(Rows(kLive));
  // Second's unbanked slide ranks it first while its row shows banked points only.
  secondCar.currentDriftPoints = 1000;
  ASSERT_TRUE(StepUntilRows(kLive, {{"1", "Second", "500"}, {"2", "Third", "900"}, {"3", "Racer", "0"}}))
      << ::testing::PrintToString(Rows(kLive));
  // The local player's row is green at the top too.
  manager->currentPlayerCar()->GetComponent<KZ_PlayerManager>()->totalDriftPoints = 2000;
  ASSERT_TRUE(StepUntilRows(kLive, {{"1", "Racer", "2000"}, {"2", "Second", "500"}, {"3", "Third", "900"}}))
      << ::testing::PrintToString(Rows(kLive));
  EXPECT_EQ(RowColor(kLive, 0), engine::Color::Green());
  EXPECT_EQ(RowColor(kLive, 1), RowColor(kLive, 2));

  // A name tag over each other player's car, none over the local one.
  std::vector<std::string> tagged;
  for (const engine::Transform* tag : KZ_UICanvasManager::Instance()->playerNameTagContent->transform().children())
    tagged.push_back(tag->gameObject().GetComponent<engine::Text>()->text);
  EXPECT_EQ(tagged, (std::vector<std::string>{"Second", "Third"}));

  ASSERT_TRUE(third.client.LeaveRoom(false));  // for good: the room drops the car
  ASSERT_TRUE(bed.StepUntil([&] { return RowColor(kLive, 2) == engine::Color::Red(); }));
  bed.StepFrames(10);
  EXPECT_EQ(Rows(kLive),
            (std::vector<RowText>{{"1", "Racer", "2000"}, {"2", "Second", "500"}, {"3", "Third", "900"}}))
      << "the leaving player's row keeps what it showed";
  EXPECT_EQ(RowColor(kLive, 0), engine::Color::Green());

  manager->currentTimer = 0.001f;  // the race ends by the timer in the next frame
  ASSERT_TRUE(StepUntilRows(kFinal, {{"1", "Racer", "2000"}, {"2", "Second", "1500"}}))
      << "sub-totals, ranked, of the players still there: " << ::testing::PrintToString(Rows(kFinal));
  // The final rows stand alone: the live list is hidden.
  EXPECT_FALSE(HudObject("Multiplayer Panel").activeInHierarchy());
}

// A player away at the finish: the host (this game) controls their car now, which stays their copy;
// without a final score they are not ranked, so no final row of theirs stands where another
// player's game lists none.
TEST_F(OnlineRows, APlayerAwayAtTheFinishStaysACopyAndWithoutAFinalScoreHasNoFinalRow) {
  KZ_PlayerManager& secondCar = Join(second, {30, 0.8f, -60});
  KZ_PlayerManager& thirdCar = Join(third, {40, 0.8f, -60});
  secondCar.totalDriftPoints = 500;
  thirdCar.totalDriftPoints = 900;
  ASSERT_TRUE(StepUntilRows(kLive, {{"1", "Third", "900"}, {"2", "Second", "500"}, {"3", "Racer", "0"}}))
      << ::testing::PrintToString(Rows(kLive));
  const int32_t thirdView = thirdCar.GetComponent<network::NetworkView>()->viewId();
  // Away, the slot and the car kept for the time-to-live (Third's own client drops its car).
  ASSERT_TRUE(third.client.LeaveRoom(true));
  bed.StepFrames(10);
  ASSERT_TRUE(game.client.isHost());
  const network::NetworkView* copy = game.client.FindView(thirdView);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isMine()) << "the host acts for the away player's car";
  const KZ_PlayerManager* scorer = copy->GetComponent<KZ_PlayerManager>();
  ASSERT_NE(scorer, nullptr) << copy->gameObject().name();
  EXPECT_TRUE(scorer->IsRemoteCopy()) << "and it stays their copy";

  manager->currentTimer = 0.001f;
  ASSERT_TRUE(StepUntilRows(kFinal, {{"1", "Second", "500"}, {"2", "Racer", "0"}}))
      << ::testing::PrintToString(Rows(kFinal));
  bed.StepFrames(10);
  EXPECT_EQ(Rows(kFinal), (std::vector<RowText>{{"1", "Second", "500"}, {"2", "Racer", "0"}}));
}

}  // namespace
}  // namespace hud_test
