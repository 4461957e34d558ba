#pragma once
// One room's row in the lobby's room list: name, track, head count, and a join control that reads
// "Join" while there is a free place and "Full" (not clickable) when there is none. Rows are made
// anew at every room list update, so a row shows the room as that update told.
#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"

class KZ_UI_RoomListLine : public engine::Component {
 public:
  engine::Handle<engine::Text> RoomNameText;
  engine::Handle<engine::Text> MapNameText;
  engine::Handle<engine::Text> RoomPlayersText;
  engine::Handle<engine::Button> JoinRoomButton;

  const std::string& roomName() const { return roomName_; }

  void Initialize(const std::string& _roomName, const std::string& mapName, uint8_t currentPlayers,
                  uint8_t maxPlayers);
  void OnStarted() override;

  // The join control's click: leaves the lobby if in it, then asks to join the row's room.
  void JoinRoom();

 private:
  std::string roomName_;
};
