#pragma once
// What makes one player car itself: its name, its chassis, how it drives and how it looks. One
// assembly builds every car from its design, so cars differ only in these values. Left at their
// defaults, the values are those of the standard car.
#include <string>

#include "platform/engine/math.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace content {

// A wheel's looks: a tyre round a rim. Its size is the wheel's radius, given with it.
struct WheelStyle {
  float width = 0.24f;    // m across the tread
  float rimShare = 0.6f;  // of the radius taken by the rim
  engine::Color rim{0.72f, 0.72f, 0.74f};
  engine::Color tyre{0.07f, 0.07f, 0.07f};
};

// The controller's settings a car changes from the standard ones.
struct CarTuning {
  float maxEngineTorque = 500;  // N m
  float maxSpeed = 220;         // km/h
  float brakeTorque = 2000;     // N m per wheel
  float tractionHelperStrength = 0.1f;
  float maxSteerAngle = 45;       // degrees at walking pace
  float highSpeedSteerAngle = 9;  // degrees at speed
  float finalDrive = 3.7f;
  float peakFriction = 1.1f;  // of the tyres
  float slidingShare = 0.8f;  // of the tyres' peak left in a slide
  float centerOfMassZ = 0;    // m ahead of the chassis' centre; negative puts weight on the rear
  float nitroSeconds = 5;     // of boost a full bottle holds; every car comes with its nitro fitted
};

// The body built round the chassis box. Heights are metres above the ground, lengths metres
// forward of the chassis' centre.
struct CarLooks {
  engine::Color paint{0.85f, 0.12f, 0.1f};
  engine::Color trim{0.09f, 0.09f, 0.1f};  // the diffuser, the wing and the bull bar
  engine::Color glass{0.1f, 0.13f, 0.17f};
  engine::Color stripe{0, 0, 0, 0};  // a racing stripe over hood, roof and deck when opaque
  float clearance = 0.37f;           // the body's underside
  float beltLine = 0.88f;            // the top of the body, where the glass begins
  float roofLine = 1.28f;
  float noseDrop = 0.12f;    // m the hood falls from the screen to the nose: a wedge when large
  float tailDrop = 0.05f;    // m the rear deck falls to the tail
  float cabinFront = 0.55f;  // foot of the windscreen
  float cabinRear = -1.15f;  // foot of the rear window
  float screenRake = 0.6f;   // m the roof starts behind the windscreen's foot
  float rearRake = 0.35f;    // m the roof ends ahead of the rear window's foot
  float cabinWidth = 0.86f;  // of the chassis width
  float tailLampWidth = 0.36f;  // m each
  bool tailLightBar = false;    // one lamp across the whole tail instead of two
  float wingHeight = 0.28f;  // m the wing spoiler stands above the deck
  float archFlare = 0;       // m the rear haunches stand out past the body
  WheelStyle wheels;
};

struct CarDesign {
  std::string name;  // the template's name: the car's identity in the profile
  vehicle::CarSpec chassis;  // body, wheels and suspension as the vehicle package builds them
  CarTuning tuning;
  CarLooks looks;
};

}  // namespace content
