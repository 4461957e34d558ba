#include "content/cars/player_colour.hpp"

#include <array>

#include "game/customization/KZ_ModApplier.hpp"
#include "game/customization/KZ_VehicleUpgrade_Paint.hpp"
#include "game/customization/body_color.hpp"
#include "game/customization/material_slot.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

constexpr std::array<engine::Color, 4> kSeatColours{{
    {0.85f, 0.12f, 0.1f, 1},  // red
    {0.1f, 0.35f, 0.9f, 1},   // blue
    {0.95f, 0.75f, 0.1f, 1},  // yellow
    {0.15f, 0.7f, 0.25f, 1},  // green
}};

bool SameShade(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A stored body colour that no player chose.
bool Unpainted(engine::Color stored) { return SameShade(stored, customization::kUnpaintedBodyColor); }

// The owner sends the colour its body shows: an unpainted car shows the grey in the painted shade.
bool ShowsUnpainted(engine::Color shown) {
  return SameShade(shown, customization::kUnpaintedBodyColor * KZ_VehicleUpgrade_Paint::kPaintedShade);
}

}  // namespace

engine::Color PlayerColourFallback::ColourOf(int32_t actorNumber) {
  const auto seat = static_cast<size_t>(actorNumber > 0 ? actorNumber - 1 : 0);
  return kSeatColours[seat % kSeatColours.size()];
}

void PlayerColourFallback::OnFrame() {
  if (!judged_) judged_ = Judge();
}

bool PlayerColourFallback::Judge() {
  const network::NetworkView* view = GetComponent<network::NetworkView>();
  if (!view || !network::Client().inRoom()) return true;
  // Another player's copy waits for the owner's paint (asking each frame), then leaves any real
  // choice alone.
  if (!view->isMine()) {
    const KZ_ModApplier* applier = GetComponent<KZ_ModApplier>();
    if (!applier) return true;
    if (!applier->isInitialized()) return false;
    if (!ShowsUnpainted(applier->Received().paint)) return true;
  }
  const auto paints = gameObject().GetComponentsInChildren<KZ_VehicleUpgrade_Paint>(true);
  if (paints.empty()) return true;
  if (view->isMine() && !Unpainted(customization::StoredBodyColor(*paints.front()))) return true;
  const engine::Color colour = ColourOf(view->ownerActorNumber()) * KZ_VehicleUpgrade_Paint::kPaintedShade;
  for (KZ_VehicleUpgrade_Paint* paint : paints)
    if (engine::MeshRenderer* renderer = paint->bodyRenderer.get())
      customization::SetMaterialColor(*renderer, paint->index, colour);
  return true;
}

}  // namespace content
