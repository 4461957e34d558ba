#pragma once
// How a collider's surface grips and bounces. Where two surfaces touch, the contact uses the average
// of their frictions and the larger of their bouncinesses.

namespace engine {

struct PhysicMaterial {
  float friction = 0.6f;    // Coulomb coefficient, 0 for ice
  float bounciness = 0.0f;  // 0 keeps no speed off the surface, 1 keeps it all
};

}  // namespace engine
