#pragma once
// The decal panel's slot buttons show which slot the decal designs go on: the shown car's decal
// manager's chosen slot in the garage's chosen colour, the other slots in their idle colour. It
// reads the manager every frame, so it follows a new choice, another car and a restart alike; the
// manager is looked up again only once the one it read has gone or is out of the scene.
#include <vector>

#include "game/customization/KZ_VehicleUpgrade_Decal.hpp"
#include "platform/engine/engine.hpp"

namespace content {

class DecalSlotMarks : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Image>> slots;  // the slot buttons' images, by slot number
  engine::Color idleColor = engine::Color::White();

  void OnLateFrame() override;

 private:
  engine::Handle<KZ_VehicleUpgrade_DecalManager> decals_;
};

}  // namespace content
