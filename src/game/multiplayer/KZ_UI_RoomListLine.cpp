/*
 * Shows one room as a row and joins it on a click. Initialize fills the texts and keeps the room
 * name, OnStarted ties the button to JoinRoom, and JoinRoom sends the kept name to the network
 * client.
 */
#include "game/multiplayer/KZ_UI_RoomListLine.hpp"

#include "game/hud/label_text.hpp"
#include "game/multiplayer/lobby_texts.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

void KZ_UI_RoomListLine::Initialize(const std::string& _roomName, const std::string& mapName,
                                    uint8_t currentPlayers, uint8_t maxPlayers) {
  roomName_ = _roomName;
  // Joined by its own name; shown, as every received name, without what could disguise it.
  ShowText(RoomNameText.get(), net::ShownName(_roomName));
  ShowText(MapNameText.get(), net::ShownName(mapName));
  localization::Show(RoomPlayersText.get(),
                     {lobby_texts::kPlayerCount, {std::to_string(currentPlayers), std::to_string(maxPlayers)}});
  engine::Button* join = JoinRoomButton.get();
  if (!join) return;
  // With 3 of 4 players 3 < 4 holds, so the button is clickable; 4 of 4 turns it off. A maximum of
  // 0 also counts as full.
  const bool room = currentPlayers < maxPlayers;
  join->interactable = room;
  localization::Show(join->GetComponentInChildren<engine::Text>(true), {room ? lobby_texts::kJoin : lobby_texts::kFull});
}

void KZ_UI_RoomListLine::OnStarted() {
  if (engine::Button* join = JoinRoomButton.get()) join->onClick.Subscribe(this, &KZ_UI_RoomListLine::JoinRoom);
}

void KZ_UI_RoomListLine::JoinRoom() {
  network::NetworkClient& client = network::Client();
  if (client.inLobby()) client.LeaveLobby();
  client.JoinRoom(roomName_);
}
