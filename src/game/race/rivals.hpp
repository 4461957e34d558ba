#pragma once
// The rivals of an offline race: the player's car in a look of its own, driven by the autopilot with
// a skill of its own, so that the rivals score like players of different strength. Rival 1 drives as
// the autopilot does at its best; each one after it a little slower, drifting fewer corners and less
// deep, reading the road less far ahead. Each keeps to the lane of its place on the grid.
#include "game/customization/KZ_ModApplier.hpp"
#include "game/options/stored_options.hpp"
#include "platform/vehicle/vehicle.hpp"

class KZ_PlayerManager;

struct RivalSkill {
  float pace = 1;                       // share of the autopilot's own speeds
  float driftEntrySpeed = 50;           // km/h it needs to throw the car into a corner (how often)
  float driftAngle = 0.45f;             // rad of slide it holds (how deep)
  float lookAhead = 1;                  // share of the autopilot's own look-ahead (its line)
};

// Rival `n`'s skill, 1 (the strongest) to options::kMaxRivals; others are clamped into that range.
RivalSkill SkillOf(int n);
// Rival `n`'s look on the car of `applier`: a paint of the shop, a wheel of the catalogue and some of
// the car's own body-kit parts, each rival another.
KZ_ModApplier::Look LookOf(int n, KZ_ModApplier& applier);

// Makes `car` rival `n`: names its scorer (marked a rival), dresses it and hands it to the autopilot
// with n's skill, driving `lane` m right of the track's line. Returns the scorer, or null (logged)
// when the car has none.
KZ_PlayerManager* MakeRival(vehicle::VehicleController& car, int n, float lane);
