/*
 * Fills a score row from a scorer's state: the name from set words or the network owner, the score
 * as a whole number, the rank as position and printed place.
 */
#include "game/hud/network_player_row.hpp"

#include "game/hud/label_text.hpp"
#include "game/hud/number_text.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/network/network.hpp"

namespace {

const network::Player* Owner(const KZ_PlayerManager& player) {
  const network::NetworkView* view = player.view();
  return view ? view->owner() : nullptr;
}

}  // namespace

const std::string* NetworkNickname(const KZ_PlayerManager& player) {
  const network::Player* owner = Owner(player);
  return owner ? &owner->nickname : nullptr;
}

// A known network owner settles it; the rival and remote-copy flags count only without one.
bool IsLocalPlayer(const KZ_PlayerManager& player) {
  if (const network::Player* owner = Owner(player)) return owner->isLocal;
  return !player.isRival && !player.IsRemoteCopy();
}

int RankIndex(const KZ_PlayerManager& player) { return KZ_GameplayManager::Instance() ? player.rank : -1; }

void ShowRacerName(const KZ_PlayerManager& player, engine::Text* label, bool& wordsShown) {
  if (!player.racerName.key.empty()) {
    // A caller that gives the label to another scorer must clear the flag, or the old words stay.
    if (!wordsShown) localization::Show(label, player.racerName);
    wordsShown = true;
  } else if (const std::string* nickname = NetworkNickname(player)) {
    ShowText(label, *nickname);
  }
}

void ShowPlayerRow(const KZ_PlayerManager& player, float score, engine::Transform& row, engine::Text* name,
                   bool& nameShown, engine::Text* scoreText, engine::Text* place) {
  ShowRacerName(player, name, nameShown);
  ShowText(scoreText, FormatF0(score));
  if (!KZ_GameplayManager::Instance()) return;
  const int index = RankIndex(player);
  // The -1 of an unranked player must not reach the cast, where it would become a huge position.
  // An index of 2 makes the row third and prints "3".
  if (index != -1 && row.GetSiblingIndex() != static_cast<size_t>(index))
    row.SetSiblingIndex(static_cast<size_t>(index));
  ShowText(place, std::to_string(index + 1));
}
