#pragma once
// The showroom the menu's cars stand in: a lit garage room (floor, walls with light boxes, a ceiling
// of light panels, a tool chest, tyre stacks, a roller door and the game's title in neon) round a
// turntable, with the scene's own lighting: one light from above and the walls' bounce light.
// Objects keep these names:
//
//   Showroom                 the room's parts: Floor, Bay Lines, Turntable, Turntable Rim, Walls,
//                            Wainscot, Accent Line, Light Boxes, Ceiling, Light Panels, Roller Door,
//                            Tool Chest, Drawers, Tyre Stack 1..3, Title Board, Title Sign
//   Showroom Floor           what the cars stand on (a collider whose top is at the spot's foot)
//   Ceiling Light            the scene's sun, high over the camera's first view
//   Showroom Spot            where the showroom cars stand; the camera's target
#include "platform/engine/engine.hpp"

namespace content {

// Half the room's floor across and its height, in metres: room for the showroom camera's orbit.
inline constexpr float kShowroomHalfSize = 15;
inline constexpr float kShowroomHeight = 8;

// Builds the room into `scene` and returns the spot the cars stand on.
engine::GameObject& BuildShowroomStage(engine::Scene& scene);

}  // namespace content
