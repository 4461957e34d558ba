#pragma once
// The free-roam scene's HUD, following this machine's walker (the enter/exit manager's active
// player): the enter/exit button, shown only while a car is in reach ("GET IN") or the walker sits
// in one ("GET OUT"), and pressing it does what the Interact key does; the car's speed while
// driving; a word when there is no room beside the car to get out; and the on-screen walker
// controls while the walker is on foot and the on-screen controls are on, their buttons handed to
// the walker so that it shows the ones that make sense.
#include "platform/engine/engine.hpp"

class CharacterControl;

class FreeRoamHud : public engine::Component {
 public:
  engine::Handle<engine::GameObject> interactButton;
  engine::Handle<engine::Text> interactCaption;
  engine::Handle<engine::GameObject> speedReadout;
  engine::Handle<engine::Text> speedText;
  engine::Handle<engine::Text> messageText;
  // The on-screen walker controls, and the buttons the walker shows and hides.
  engine::Handle<engine::GameObject> walkerControls;
  engine::Handle<engine::GameObject> walkButton, jumpButton, crouchButton, standButton;

  // The walker the HUD follows, or null before it has spawned.
  static CharacterControl* ActiveWalker();
  // What the enter/exit button does.
  void Interact();

  void OnLateFrame() override;

 private:
  enum class Offer { None, GetIn, GetOut };
  void ShowOffer(Offer offer);
  void ShowSpeed(const engine::GameObject* car);

  engine::Handle<CharacterControl> wired_;
  Offer offer_ = Offer::None;
  int shownSpeed_ = -1;
  bool blockedShown_ = false;
};
