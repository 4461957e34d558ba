#pragma once
// The ear of the scene: positional sounds are placed relative to the first enabled listener.
// The listener's global volume and pause live on the AudioSystem module
// (setListenerVolume, setListenerPaused), as there is one of each whatever the listener count.
#include "platform/engine/object.hpp"

namespace engine {

class AudioListener : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace engine
