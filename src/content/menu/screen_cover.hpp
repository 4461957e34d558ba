#pragma once
// On a menu screen whose solid backing hides the showroom (the track choice, the online and credits
// screens, the loading screen): while one is shown the showroom's camera rests, so a frame draws no
// scene that nobody sees; on the software renderer the showroom costs as much as the interface over
// it. Screens shown in turn hand over in either order: the camera draws again once the last is hidden.
// Not on the options screen, whose applier sets the main camera's draw distance while it is shown.
#include "platform/engine/engine.hpp"

namespace content {

class ScreenCover : public engine::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Handle<engine::Camera> camera_;  // the one this screen rested
};

}  // namespace content
