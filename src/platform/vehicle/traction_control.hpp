#pragma once
// The traction control: on the straight it holds the engine's drive to what the driven tyres can
// put down at their peak, so that full throttle from a standstill launches the car instead of
// spinning its wheels, and a stronger engine pulls harder wherever the tyres have grip to spare.
// It lets go as the car slides (a drift wants the rear wheels spinning) and leaves the drive alone
// once the slide is a drift.
namespace vehicle {

class TractionControl {
 public:
  bool enabled = false;
  float letGoFrom = 0.06f;  // rad of slide where it starts to let go
  float letGoTo = 0.18f;    // rad of slide past which it leaves the drive alone

  // The drive (N m at the axle, positive forwards) to hand to the wheels: `drive` held to
  // `tyreTorque`, the torque the driven tyres carry at their peak (N m, all of them together), by
  // as much as the slide (`slide` rad) leaves it in charge.
  float Limit(float drive, float tyreTorque, float slide) const;
};

}  // namespace vehicle
