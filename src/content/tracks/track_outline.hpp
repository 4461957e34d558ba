#pragma once
// A catalogue track's outline as its pictures show it (the race's minimap, the menu's card): its
// centre line and the two walls, from the same layout the builder makes the scene from.
#include "content/tracks/track_layout.hpp"
#include "game/hud/track_picture.hpp"

namespace content {

// Empty when the layout cannot be built (the builder reports why).
TrackOutline OutlineOf(const TrackLayout& layout);

}  // namespace content
