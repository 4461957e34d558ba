#pragma once
// The race HUD's gauges in its gameplay panel, as the HUD's builder adds them:
//
//   Speedometer      bottom right, over the nitro panel: Rev Dial (the rev arc the revs light),
//                    Speed ("123"), Speed Unit ("km/h"), Gear ("GEAR 3", "GEAR R")
//   Minimap          bottom left, over the frame rate: Track Map (the track's picture with a dot
//                    per car, the local one marked)
#include "game/hud/track_picture.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void AddSpeedometer(engine::GameObject& panel);
void AddMinimap(engine::GameObject& panel, const TrackOutline& outline);

}  // namespace content
