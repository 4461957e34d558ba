#pragma once
// The body paint. The paint manager hands every paint component below it the colour; each paints
// its renderer's material number `index` with the colour darkened and stores the colour as chosen
// under the car's "BodyColor". Enabled on its own, a component shows the stored colour darkened a
// little more (0.7 against 0.75).
#include <cstdint>
#include <vector>

#include "platform/engine/engine.hpp"

class KZ_VehicleUpgrade_Paint final : public engine::Component {
 public:
  static constexpr float kEnabledShade = 0.7f;
  static constexpr float kPaintedShade = 0.75f;

  // Paints newColor x 0.75 (when a renderer is set) and stores newColor.
  void UpdatePaint(engine::Color newColor);
  void OnEnabled() override;

  engine::Handle<engine::MeshRenderer> bodyRenderer;
  int32_t index = 0;  // which of the renderer's materials is the body paint

 private:
  engine::Color color{0.5f, 0.5f, 0.5f, 1};  // the stored body colour as last read
};

class KZ_VehicleUpgrade_PaintManager final : public engine::Component {
 public:
  // Puts a manager on `holder` with a child "Paint_1" carrying a paint component (kept when it
  // exists), as a car template is set up; returns that component for its renderer to be set.
  static KZ_VehicleUpgrade_Paint& AddTo(engine::GameObject& holder);

  // Every paint component below the manager shows the stored colour (and stores it back).
  void Initialize();
  // Every paint component below the manager takes newColor.
  void Paint(engine::Color newColor);

 private:
  void Refresh();

  std::vector<engine::Handle<KZ_VehicleUpgrade_Paint>> paints;
};
