/*
 * Turns the state of the HUD and the gameplay manager into single text lines and yes-or-no answers
 * that a frame loop can poll. The line builders and the filled check walk the HUD's lists through
 * one shared row visitor, while the ranking and the check for a gone player read the manager
 * directly. Nothing here changes the game, and a missing HUD or manager gives a fixed answer.
 */
#include "race_hud_readout.hpp"

#include "game/hud/KZ_UICanvasManager.hpp"
#include "game/hud/KZ_UI_NetworkPlayerEndScore.hpp"
#include "game/hud/KZ_UI_NetworkPlayerScore.hpp"
#include "game/hud/network_player_row.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"

namespace race_test {
namespace {

// The question mark stands for a label that is gone, which keeps it apart from a label whose text
// is still empty.
std::string TextOf(const engine::Handle<engine::Text>& label) { return label ? label->text : "?"; }

void Append(std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; }

// Calls `each` with every row of type Row under the HUD's list `content`, top to bottom.
template <class Row, class Each>
size_t ForEachRow(const engine::Handle<engine::GameObject>& content, Each each) {
  // Only direct children that carry a Row are counted and visited, so other objects in the list
  // don't disturb the total. A list that is gone gives 0.
  size_t rows = 0;
  if (!content) return rows;
  for (engine::Transform* child : content->transform().children())
    if (const Row* row = child->gameObject().GetComponent<Row>()) {
      ++rows;
      each(*row);
    }
  return rows;
}

}  // namespace

std::string LiveRowsLine() {
  const KZ_UICanvasManager* hud = KZ_UICanvasManager::Instance();
  if (!hud) return "hud live none";
  std::string shown, green, red;
  const size_t rows = ForEachRow<KZ_UI_NetworkPlayerScore>(
      hud->networkPlayerScoreContent, [&](const KZ_UI_NetworkPlayerScore& row) {
        const std::string name = TextOf(row.playerName);
        Append(shown, name + ":" + TextOf(row.playerScore));
        const engine::Color color = row.background ? row.background->color : engine::Color{};
        if (color == engine::Color::Green()) Append(green, name);
        if (color == engine::Color::Red()) Append(red, name);
      });
  // Built from the manager and not from the rows, so that a reader can compare the order on screen
  // with the ranking itself.
  std::string ranked;
  if (const KZ_GameplayManager* manager = KZ_GameplayManager::Instance())
    for (const auto& scorer : manager->allNetworkPlayersInOrder) {
      const std::string* nickname = scorer ? NetworkNickname(*scorer) : nullptr;
      Append(ranked, nickname ? *nickname : "?");
    }
  const bool listed = hud->multiplayerPanel && hud->multiplayerPanel->activeInHierarchy();
  return "hud live rows=" + std::to_string(rows) + " shown=" + shown + " ranked=" + ranked +
         " green=" + green + " red=" + red + " listed=" + (listed ? "on" : "off");
}

std::string FinalRowsLine() {
  const KZ_UICanvasManager* hud = KZ_UICanvasManager::Instance();
  if (!hud) return "hud final none";
  std::string shown;
  const size_t rows = ForEachRow<KZ_UI_NetworkPlayerEndScore>(
      hud->networkPlayerEndScoreContent, [&](const KZ_UI_NetworkPlayerEndScore& row) {
        Append(shown, TextOf(row.playerName) + ":" + TextOf(row.playerScore));
      });
  return "hud final rows=" + std::to_string(rows) + " shown=" + shown;
}

bool FinalRowsFilled(size_t players) {
  const KZ_UICanvasManager* hud = KZ_UICanvasManager::Instance();
  if (!hud) return false;
  bool named = true;
  const size_t rows = ForEachRow<KZ_UI_NetworkPlayerEndScore>(
      hud->networkPlayerEndScoreContent,
      [&](const KZ_UI_NetworkPlayerEndScore& row) {
        // One unnamed row makes this false for good. An empty list leaves it true, which is why
        // the row count is checked as well.
        named = named && row.playerName && !row.playerName->text.empty();
      });
  return rows == players && named;
}

bool PlayerGone(size_t players) {
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!manager) return false;
  size_t present = 0;
  // Entries with an empty handle are not counted, so the map's size alone would not do: three
  // entries with one empty give 2, and 2 < 3 reports a player gone.
  for (const auto& [viewId, scorer] : manager->allNetworkPlayers) present += scorer ? 1 : 0;
  return present < players;
}

}  // namespace race_test
