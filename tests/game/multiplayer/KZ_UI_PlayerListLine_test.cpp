// The player row on its own: readiness words, and a row never registered ignores its kick control.
#include "game/multiplayer/KZ_UI_PlayerListLine.hpp"

#include <gtest/gtest.h>

#include "game/multiplayer/lobby_fixture.hpp"

namespace lobby_test {
namespace {

using PlayerRow = LobbyFixture;

TEST_F(PlayerRow, ShowsReadinessAndAnUnregisteredRowIgnoresItsKick) {
  lobby->OpenMenu(lobby->playerListPanel.get());  // rows wake with their list
  engine::GameObject& row = e.Instantiate(*lobby->playerListEntryPrefab, {}, {}, &lobby->playerListContent->transform());
  bed.StepFrames(1);
  auto& line = *row.GetComponent<KZ_UI_PlayerListLine>();
  EXPECT_FALSE(line.kickButton->activeSelf());
  EXPECT_EQ(line.PlayerNameText->text, "Waiting Player...");
  line.SetPlayerReady(true);
  EXPECT_EQ(line.PlayerReadyText->text, "Ready");
  EXPECT_TRUE(line.isPlayerReady);
  line.SetPlayerReady(false);
  EXPECT_EQ(line.PlayerReadyText->text, "Not Ready");

  line.KickPlayer();
  EXPECT_FALSE(lobby->kickPlayerPanel->activeSelf());
  // Offline nobody is host: a registered row shows no kick control either.
  line.Register("Bob", 2);
  EXPECT_EQ(line.PlayerNameText->text, "Bob");
  EXPECT_FALSE(line.kickButton->activeSelf());
  line.KickPlayer();
  EXPECT_TRUE(lobby->kickPlayerPanel->activeSelf());
}

}  // namespace
}  // namespace lobby_test
