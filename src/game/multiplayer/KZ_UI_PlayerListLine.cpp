/*
 * Fills one player row and passes its kick control's click on to the lobby manager. Register
 * stores the name and actor number that KickPlayer later hands to KickPlayerPanel, so a row
 * without a name ignores the click.
 */
#include "game/multiplayer/KZ_UI_PlayerListLine.hpp"

#include "game/hud/label_text.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/multiplayer/lobby_texts.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

void KZ_UI_PlayerListLine::OnEnabled() {
  if (engine::GameObject* kick = kickButton.get()) kick->SetActive(false);
}

void KZ_UI_PlayerListLine::Register(const std::string& nickName, int32_t actorNumber) {
  playerName_ = nickName;
  actorNumber_ = actorNumber;
  ShowText(PlayerNameText.get(), nickName);
  SetPlayerReady(false);
  const network::NetworkClient& client = network::Client();
  // Host status is read once, here: after a change of host the control stays as it was until
  // Register runs again.
  if (engine::GameObject* kick = kickButton.get())
    kick->SetActive(client.isHost() && actorNumber != client.localPlayer().actorNumber);
}

void KZ_UI_PlayerListLine::SetPlayerReady(bool playerReady) {
  isPlayerReady = playerReady;
  localization::Show(PlayerReadyText.get(), {playerReady ? lobby_texts::kReady : lobby_texts::kNotReady});
}

void KZ_UI_PlayerListLine::KickPlayer() {
  if (playerName_.empty()) return;
  if (KZ_NetLobbyManager* lobby = KZ_NetLobbyManager::Instance()) lobby->KickPlayerPanel(playerName_, actorNumber_);
}
