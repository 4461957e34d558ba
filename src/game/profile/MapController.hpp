#pragma once
// A map shop with a balance of its own, "money" (a float32, apart from the coin balance), shown as
// "1500$". Records the owned maps in the same "ownedMaps" as AddCoins; a scene holds one of the two.
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

class MapController : public engine::Component {
 public:
  // The string-table key of what messageText says when the coins do not cover the map.
  static constexpr const char* kRefusal = "menu.notEnoughForMap";

  engine::Handle<engine::Text> messageText;
  engine::Handle<engine::Text> moneyText;
  std::vector<engine::Handle<engine::GameObject>> mapLockButtons;  // each carries a Map
  float money = 0;
  std::vector<std::string> mapsNames;  // kept as authored
  std::vector<std::string> ownedMaps;  // loaded at start

  void OnStarted() override;

  // Buys the map of `lock` with "money"; too little shows kRefusal in messageText. The balance and
  // the ownership are stored together: a crash keeps both or neither.
  void buyMap(engine::GameObject* lock);
  void earnMoney(float m);

 private:
  void ShowMoney();
};

// The "0$" format: rounded to a whole number, then a dollar sign.
std::string FormatMoney(float money);
