#pragma once
// The showroom's caption: the name of the car on show, and whether it is the one the player races.
#include "platform/engine/engine.hpp"

class KZ_MainMenuManager;

namespace content {

class ShownCarLabel : public engine::Component {
 public:
  static constexpr const char* kSelectedKey = "menu.yourCar";

  engine::Handle<KZ_MainMenuManager> menu;
  engine::Handle<engine::Text> carName;
  engine::Handle<engine::Text> selectedMark;  // kSelectedKey's text while the shown car is the stored one

  void OnLateFrame() override;
};

}  // namespace content
