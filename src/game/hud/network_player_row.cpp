/*
 * Fills a score row from two sources: the network view's owner gives the name and tells whether
 * the player is local, and the gameplay manager's ordered list gives the rank. That one index sets
 * both the row's position and the place it shows.
 */
#include "game/hud/network_player_row.hpp"

#include "game/hud/label_text.hpp"
#include "game/hud/number_text.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/network/network.hpp"

namespace {

const network::Player* Owner(const KZ_PlayerManager& player) {
  const auto* view = player.GetComponent<network::NetworkView>();
  return view ? view->owner() : nullptr;
}

}  // namespace

// The pointer leads into the network player's own record, so use it at once rather than keep it.
const std::string* NetworkNickname(const KZ_PlayerManager& player) {
  const network::Player* owner = Owner(player);
  return owner ? &owner->nickname : nullptr;
}

bool IsLocalPlayer(const KZ_PlayerManager& player) {
  const network::Player* owner = Owner(player);
  return owner && owner->isLocal;
}

int RankIndex(const KZ_PlayerManager& player) {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!manager) return -1;
  const auto& order = manager->allNetworkPlayersInOrder;
  // Testing before the decrement lets the unsigned index stop at 0, and an empty list skips the
  // loop.
  for (size_t i = order.size(); i-- > 0;)
    if (order[i].get() == &player) return static_cast<int>(i);
  return -1;
}

void ShowPlayerRow(const KZ_PlayerManager& player, float score, engine::Transform& row, engine::Text* name,
                   engine::Text* scoreText, engine::Text* place) {
  // A player whose owner is not known (yet) keeps the name shown last.
  if (const std::string* nickname = NetworkNickname(player)) ShowText(name, *nickname);
  ShowText(scoreText, FormatF0(score));
  if (!KZ_GameplayManager::Instance()) return;
  const int index = RankIndex(player);
  // Index 2 makes the row sibling 2 and shows "3". An unranked player's row stays where it is.
  if (index != -1 && row.GetSiblingIndex() != static_cast<size_t>(index))
    row.SetSiblingIndex(static_cast<size_t>(index));
  ShowText(place, std::to_string(index + 1));
}
