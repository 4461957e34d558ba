#pragma once
// One player's row in the game-over panel's final list of an online race: place, nickname and the
// points including the slide in progress, moved every frame to the player's rank. A row whose
// player's car has gone stays as it was.
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class KZ_UI_NetworkPlayerEndScore : public engine::Component {
 public:
  engine::Handle<KZ_PlayerManager> player;  // set by the HUD when it makes the row
  engine::Handle<engine::Text> playerPlace;
  engine::Handle<engine::Text> playerName;
  engine::Handle<engine::Text> playerScore;

  void OnFrame() override;

 private:
  bool nameShown_ = false;
};
