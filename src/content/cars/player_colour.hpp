#pragma once
// Online, each player's car in a colour of its own where its owner has stored no paint, picked by
// the owner's actor number, so players tell each other apart. The owner's copy takes it while the
// car's stored body colour is the unpainted grey; another player's copy only once the paint
// received from the owner has been put on it, and only when that paint is the unpainted grey (as
// the owner's body shows it, in the painted shade). It paints the renderers and stores nothing, and
// it never covers a paint a player chose. Offline it does nothing.
#include "platform/engine/engine.hpp"

namespace content {

class PlayerColourFallback final : public engine::Component {
 public:
  // The colour of the player with `actorNumber`: four, one per seat of a room, then round again.
  static engine::Color ColourOf(int32_t actorNumber);

  void OnFrame() override;

 private:
  // True once this car has been judged (painted or left alone); nothing more to do then.
  bool Judge();
  bool judged_ = false;
};

}  // namespace content
