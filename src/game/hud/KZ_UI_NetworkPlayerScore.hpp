#pragma once
// One player's row in the HUD's live score list of an online race: place, nickname and banked
// points, moved every frame to the player's rank among its parent's children. The local player's
// row is green; a row whose player's car has gone turns red and keeps what it showed last.
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class KZ_UI_NetworkPlayerScore : public engine::Component {
 public:
  engine::Handle<KZ_PlayerManager> player;  // set by the HUD when it makes the row
  engine::Handle<engine::Text> playerPlace;
  engine::Handle<engine::Text> playerName;
  engine::Handle<engine::Text> playerScore;
  engine::Handle<engine::Image> background;

  void OnStarted() override;
  void OnFrame() override;

 private:
  void Paint(engine::Color color);

  engine::Color backgroundColor_;  // the background's own colour, taken when the row starts
  bool nameShown_ = false;
};
