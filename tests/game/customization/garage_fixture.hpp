#pragma once
// The garage around a dressed car shown in the showroom: a menu manager (its start left out) whose
// shown car is the Coupe, the garage controller with its nine panels and buttons and three level
// labels, and the not-enough-money popup. Shop items are added by the tests.
#include <string>

#include "dressed_car_fixture.hpp"
#include "game/customization/KZ_ModHandler.hpp"
#include "game/hud/KZ_InfoDisplayer.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"

namespace customization_test {

class GarageTest : public DressedCarTest {
 protected:
  GarageTest();

  // Shows `shown` in the showroom: the only active car, and the menu's current car.
  void Show(const DressedCar& shown);
  // An item control under the canvas: its first label "Price" on an image "Price Tag".
  engine::GameObject& ItemControl(const std::string& name);
  // A family item with its buy control and price label.
  template <class Item>
  Item& FamilyItem(const std::string& name, int32_t index, int32_t price) {
    engine::GameObject& control = ItemControl(name);
    control.SetActive(false);
    auto& item = control.AddComponent<Item>();
    item.index = index;
    item.price = price;
    item.buyButton = &Child(control, "Buy");
    item.priceText = control.GetComponentInChildren<engine::Text>(true);
    control.SetActive(true);
    return item;
  }
  engine::GameObject& Child(engine::GameObject& parent, const std::string& name);
  void Frame() { e.Step(kFrame); }
  bool PopupShown() const { return popups->notEnoughMoney->activeSelf(); }
  const std::string& PopupText() const { return popups->notEnoughMoneyDescText->text; }
  void ClosePopup() { popups->CloseInfo(); }

  DressedCar coupe = Build("Coupe");
  engine::GameObject& canvas = e.CreateObject("Garage");
  KZ_MainMenuManager* menu = nullptr;
  KZ_ModHandler* garage = nullptr;
  KZ_InfoDisplayer* popups = nullptr;
};

}  // namespace customization_test
