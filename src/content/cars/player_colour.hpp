#pragma once
// Online, until cars carry their owners' paint: each player's car in a colour of its own, picked
// by the owner's actor number, on the painted panels ("Body", "Roof"), so players tell each other
// apart. It stands aside on any car that has a paint manager, which dresses the car from the
// owner's stored paint (or, on another player's copy, the paint received from them), so it never
// paints over a player's own choice. Offline it does nothing.
#include "platform/engine/engine.hpp"

namespace content {

class PlayerColourFallback final : public engine::Component {
 public:
  // The colour of the player with `actorNumber`: four, one per seat of a room, then round again.
  static engine::Color ColourOf(int32_t actorNumber);

  void OnStarted() override;
};

}  // namespace content
