#pragma once
// Lets a key or controller button press a button on screen: when the named input button goes down,
// the button's click listeners run directly, with no visual press and whether or not the button is
// interactable.
#include <string>

#include "platform/engine/engine.hpp"

class KZ_UIKeyEnter : public engine::Component {
 public:
  std::string inputName = "Submit";  // an input button of the input map

  void OnStarted() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::Button> button_;
};
