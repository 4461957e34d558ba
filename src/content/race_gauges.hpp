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

inline constexpr engine::Vec2 kSpeedometerSize{280, 280};
inline constexpr engine::Vec2 kMinimapSize{340, 340};  // the track's picture with a margin round it

// Each pinned at `anchor` of the panel and moved by `at`, as a part is.
void AddSpeedometer(engine::GameObject& panel, engine::Vec2 anchor, engine::Vec2 at);
void AddMinimap(engine::GameObject& panel, engine::Vec2 anchor, engine::Vec2 at, const TrackOutline& outline);

}  // namespace content
