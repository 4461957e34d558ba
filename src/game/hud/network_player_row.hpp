#pragma once
// What the live and the final score rows show of a player in an online race, or of the player and
// the rivals offline.
#include <string>

#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

// The nickname of the network player who owns the scorer's view, or null when that is not known
// (no view, or an owner who is not in the room).
const std::string* NetworkNickname(const KZ_PlayerManager& player);
// The scorer is the player's on this client: its view's owner is, or, with no owner, it is no rival.
bool IsLocalPlayer(const KZ_PlayerManager& player);
// The scorer's place in the gameplay manager's ranking (0 for the first), -1 when it is not ranked or
// there is no manager.
int RankIndex(const KZ_PlayerManager& player);

// The car's name on `label`: its racerName in the tables' words (a rival, the player offline), else
// its owner's nickname; while neither is known, the name shown last. `wordsShown` is the caller's
// note that the words are on the label already, so a refresh every frame writes them once.
void ShowRacerName(const KZ_PlayerManager& player, engine::Text* label, bool& wordsShown);

// Name, score and place of a row: the row moves to its rank among its parent's children, and the
// place shows rank + 1 (0 when the player is not ranked). Without a gameplay manager the row keeps
// its place and position.
void ShowPlayerRow(const KZ_PlayerManager& player, float score, engine::Transform& row, engine::Text* name,
                   bool& nameShown, engine::Text* scoreText, engine::Text* place);
