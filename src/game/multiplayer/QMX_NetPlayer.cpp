#include "game/multiplayer/QMX_NetPlayer.hpp"

#include "platform/enterexit/enterexit.hpp"

// At once as well as every frame, so that another player's copy never shows its camera.
void QMX_NetPlayer::OnCreated() {
  player = GetComponent<enterexit::EnterExitPlayer>();
  view_ = GetComponent<network::NetworkView>();
  Apply();
}

void QMX_NetPlayer::OnFrame() { Apply(); }

void QMX_NetPlayer::Apply() {
  enterexit::EnterExitPlayer* walker = player.get();
  const network::NetworkView* view = view_.get();
  if (walker && view) walker->canControl = view->isOwnerLocal();
}
