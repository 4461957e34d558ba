#pragma once
// The stability aid keeps the car from spinning past its drift and from rolling over. Hard knocks
// wear it out: every collision whose speed change (impulse over the car's mass) is above
// minimumImpact adds that speed change to its damage, and once the damage reaches damageLimit the
// aid is broken for good and stops helping.
namespace vehicle {

class StabilityAid {
 public:
  float minimumImpact = 3;  // m/s of speed change a collision must pass to count
  float damageLimit = 30;   // m/s of counted speed change the aid takes before it breaks
  float spinAngle = 1.25f;  // rad of slide past which it fights further rotation
  float spinDamping = 4;    // 1/s, yaw rate taken off past spinAngle
  float rollDamping = 3;    // 1/s, roll and pitch rates taken off while tilted or airborne

  // Counts one collision's speed change; true when it broke the aid.
  bool AddImpact(float speedChange);
  bool broken() const { return broken_; }
  float damage() const { return damage_; }

 private:
  float damage_ = 0;
  bool broken_ = false;
};

}  // namespace vehicle
