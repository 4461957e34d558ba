#pragma once
// What the live and the final score rows show of a player in an online race.
#include <string>

#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

// The nickname of the network player who owns the scorer's view, or null when that is not known
// (no view, or an owner who is not in the room).
const std::string* NetworkNickname(const KZ_PlayerManager& player);
// The scorer's view is owned by the player on this client.
bool IsLocalPlayer(const KZ_PlayerManager& player);
// The scorer's position in the gameplay manager's ranking (the last one if listed twice), -1 when it
// is not ranked or there is no manager.
int RankIndex(const KZ_PlayerManager& player);

// Name, score and place of a row: the row moves to its rank among its parent's children, and the
// place shows rank + 1 (0 when the player is not ranked). Without a gameplay manager the row keeps
// its place and position.
void ShowPlayerRow(const KZ_PlayerManager& player, float score, engine::Transform& row, engine::Text* name,
                   engine::Text* scoreText, engine::Text* place);
