/*
 * Sums knocks of minimumImpact or more, returning true just once, at the break.
 */
#include "platform/vehicle/stability_aid.hpp"

namespace vehicle {

bool StabilityAid::AddImpact(float speedChange) {
  if (broken_ || speedChange < minimumImpact) return false;
  damage_ += speedChange;
  broken_ = damage_ >= damageLimit;
  return broken_;
}

}  // namespace vehicle
