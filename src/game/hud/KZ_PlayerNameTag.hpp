#pragma once
// A nickname floating over a player's car on a screen-space canvas, faded out with distance: solid
// up to 40 m from the camera, invisible from 50 m. A car behind the camera parks its tag far below
// the screen. The tag's parent must cover the whole screen (the HUD's tag layer), since the tag is
// pinned to the screen point by its parent's bottom-left corner.
//
// The HUD makes one tag for every other player's car in an online race, and for every rival's car.
#include "platform/engine/engine.hpp"

class KZ_PlayerManager;

class KZ_PlayerNameTag : public engine::Component {
 public:
  static constexpr float kFadeEnd = 50;  // m from the camera at which the tag has faded out

  engine::Vec3 offset;  // world units added to the car's position, e.g. above the roof
  engine::Handle<engine::CanvasGroup> cGroup;
  engine::Handle<engine::Text> playerName;

  void Initialize(KZ_PlayerManager* _player);
  // The scorer of the car followed, or null.
  KZ_PlayerManager* player() const { return player_.get(); }

  void OnLateFrame() override;

 private:
  void PlaceAt(engine::Vec3 screenPoint);
  void SetOpacity(float opacity);

  engine::Handle<KZ_PlayerManager> player_;
  engine::Handle<engine::RectTransform> rect_;
  engine::Handle<engine::Canvas> canvas_;  // the one the tag is drawn on, for its scale
  bool nameShown_ = false;
};
