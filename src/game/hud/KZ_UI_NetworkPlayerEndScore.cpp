#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"

#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_PlayerManager.hpp"

void KZ_UI_NetworkPlayerEndScore::OnFrame() {
  const KZ_PlayerManager* shown = player.get();
  if (!shown) return;
  ShowPlayerRow(*shown, shown->SubTotalPoints(), transform(), playerName.get(), playerScore.get(),
                playerPlace.get());
}
