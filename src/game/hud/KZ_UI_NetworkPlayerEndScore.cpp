#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"

#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"

void KZ_UI_NetworkPlayerEndScore::OnFrame() {
  const KZ_PlayerManager* shown = player.get();
  // The final rows are the ranked players, as every player's game lists them: one who left without
  // finishing, or whose car has gone, has no row.
  if (!shown || (KZ_GameplayManager::Instance() && RankIndex(*shown) == -1)) {
    engine().Destroy(&gameObject());
    return;
  }
  ShowPlayerRow(*shown, shown->SubTotalPoints(), transform(), playerName.get(), nameShown_, playerScore.get(),
                playerPlace.get());
}
