#pragma once
// One player's row in the lobby's player list: nickname, readiness and, for the host, the control
// that kicks that player. The lobby manager makes and destroys the rows; a row keeps only what it shows.
#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"

class KZ_UI_PlayerListLine : public engine::Component {
 public:
  engine::Handle<engine::Text> PlayerNameText;
  engine::Handle<engine::Text> PlayerReadyText;
  engine::Handle<engine::GameObject> kickButton;
  // The readiness last shown; read by the lobby's start rule.
  bool isPlayerReady = false;

  const std::string& playerName() const { return playerName_; }
  int32_t actorNumber() const { return actorNumber_; }

  void OnEnabled() override;

  // The row stands for the player `actorNumber`, shown as `nickName` (two players may share a
  // nickname, so the kick names the actor). The kick control shows on the host's screen, on every
  // row but the host's own.
  void Register(const std::string& nickName, int32_t actorNumber);
  void SetPlayerReady(bool playerReady);
  // Bound to the kick control: asks the lobby to confirm kicking this row's player.
  void KickPlayer();

 private:
  std::string playerName_;
  int32_t actorNumber_ = -1;
};
