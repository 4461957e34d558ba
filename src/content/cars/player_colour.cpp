#include "content/cars/player_colour.hpp"

#include <array>

#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

constexpr std::array<engine::Color, 4> kSeatColours{{
    {0.85f, 0.12f, 0.1f, 1},   // red
    {0.1f, 0.35f, 0.9f, 1},    // blue
    {0.95f, 0.75f, 0.1f, 1},   // yellow
    {0.15f, 0.7f, 0.25f, 1},   // green
}};
constexpr const char* kPaintedPanels[] = {"Body", "Roof"};

}  // namespace

engine::Color PlayerColourFallback::ColourOf(int32_t actorNumber) {
  const auto seat = static_cast<size_t>(actorNumber > 0 ? actorNumber - 1 : 0);
  return kSeatColours[seat % kSeatColours.size()];
}

void PlayerColourFallback::OnStarted() {
  const network::NetworkView* view = GetComponent<network::NetworkView>();
  if (!view || !network::Client().inRoom() || GetComponentInChildren<KZ_VehicleUpgrade_PaintManager>(true)) return;
  const engine::Color colour = ColourOf(view->ownerActorNumber());
  for (const char* panel : kPaintedPanels)
    if (engine::Transform* part = transform().Find(panel))
      if (auto* look = part->gameObject().GetComponent<engine::MeshRenderer>()) look->material()->setColor(colour);
}

}  // namespace content
