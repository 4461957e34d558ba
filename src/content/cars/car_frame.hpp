#pragma once
// A car's body measured in its own frame: the chassis' centre is at chassisHeight above the ground,
// lengths run forward of the chassis' centre. The looks and the body kits place their parts by it.
#include <string>

#include "content/cars/car_design.hpp"
#include "content/scene_objects.hpp"

namespace content {

// The rear deck is flat from this far ahead of the tail; the underside rises over the last kTailRise
// of the car so that the rear tyres show under it.
inline constexpr float kDeckStart = 0.3f;  // m
inline constexpr float kTailRise = 0.14f;  // m
// Seen from above the body's corners are drawn in by kCornerTaper at each end, over the last
// kCornerRun of its length.
inline constexpr float kCornerTaper = 0.07f;  // m
inline constexpr float kCornerRun = 0.3f;     // m
// The head lamps' lenses, standing on the nose; the dark bezel round each and the diffuser are the
// body's trim.
inline constexpr float kLensDepth = 0.04f;  // m
inline constexpr engine::Vec3 kHeadLampLens{0.34f, 0.1f, kLensDepth};

struct Frame {
  const CarDesign& design;
  float Y(float aboveGround) const { return aboveGround - design.chassis.chassisHeight; }
  float halfLength() const { return design.chassis.chassisSize.z / 2; }
  float width() const { return design.chassis.chassisSize.x; }
  float endWidth() const { return width() - 2 * kCornerTaper; }  // across the nose and the tail
  float noseTop() const { return design.looks.beltLine - design.looks.noseDrop; }
  float tailTop() const { return design.looks.beltLine - design.looks.tailDrop; }
  // The centre of the head lamp lens on `side` (-1 left, 1 right).
  engine::Vec3 HeadLampAt(float side) const {
    return {side * width() * 0.33f, Y(noseTop() - 0.07f), halfLength() + kLensDepth / 2};
  }
};

// A painted part of the car, its material named after it.
inline engine::MeshRenderer& Part(engine::GameObject& parent, const std::string& name, engine::Vec3 localPosition,
                                  engine::MeshRenderer::Shape shape, engine::Color color,
                                  engine::Quat localRotation = {}) {
  return Paint(PlaceChild(parent, name, localPosition, localRotation), std::move(shape), color, name);
}

}  // namespace content
