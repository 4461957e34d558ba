#pragma once
// A body panel drawn as its side view pushed out across the car: a convex outline in the car's
// length-height plane (x forward along the car's z, y up) extruded `width` metres along x, centred.
// One mesh gives a wedge nose, a raked windscreen or a sloping tail where boxes would need several.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace content {

// `outline` is convex, its points in order round it (either way round).
std::shared_ptr<const engine::Mesh> ExtrudedProfile(std::string name,
                                                    const std::vector<engine::Vec2>& outline, float width);

}  // namespace content
