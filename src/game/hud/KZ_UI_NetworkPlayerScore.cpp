/*
 * Redraws the row from its scorer every frame and repaints the background each time, so the colour
 * follows the scorer without any remembered state.
 */
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"

#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_PlayerManager.hpp"

void KZ_UI_NetworkPlayerScore::OnStarted() {
  // Has to be read before the first Paint, which overwrites the very colour taken here.
  if (const engine::Image* image = background.get()) backgroundColor_ = image->color;
}

void KZ_UI_NetworkPlayerScore::OnFrame() {
  const KZ_PlayerManager* shown = player.get();
  if (!shown) {
    Paint(engine::Color::Red());
    return;
  }
  // Banked points only: the ranking counts the slide in progress too.
  ShowPlayerRow(*shown, shown->totalDriftPoints, transform(), playerName.get(), nameShown_, playerScore.get(),
                playerPlace.get());
  Paint(IsLocalPlayer(*shown) ? engine::Color::Green() : backgroundColor_);
}

void KZ_UI_NetworkPlayerScore::Paint(engine::Color color) {
  if (engine::Image* image = background.get()) image->color = color;
}
