/*
 * Builds the scene the enter and exit tests share and keeps pointers to the parts they check. The
 * constructor body puts the components on the car and walker, then runs half a second of frames,
 * so a test starts with a settled car. Tests then move the walker into reach themselves.
 */
#pragma once
// A standard car parked at the origin facing +z on flat ground, and a walker (a 2 m capsule with a
// body, a camera and ears) standing behind it.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace enterexit_test {

constexpr float kFrame = 1.0f / 60.0f;

class EnterExitFixture : public ::testing::Test {
 protected:
  EnterExitFixture() {
    // One metre thick and centred at -0.5, so the ground's surface lies at y = 0.
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    car = &vehicle::BuildStandardCar(carObject);
    carObject.transform().setPosition({0, 0.75f, 0});
    enterable = &carObject.AddComponent<enterexit::EnterableVehicle>();
    enterable->halfSize = vehicle::CarSpec{}.chassisSize / 2;

    // Half the 2 m capsule plus 2 cm, so the feet start just above the ground rather than in it.
    walkerObject.transform().setPosition({0, 1.02f, -4});
    mover = &walkerObject.AddComponent<engine::CharacterController>(0.4f, 2.0f);
    body = &walkerObject.AddComponent<engine::MeshRenderer>(engine::Primitive::Capsule(0.4f, 2), nullptr);
    engine::GameObject& eyes = e.CreateObject("Camera");
    eyes.transform().SetParent(&walkerObject.transform(), false);
    camera = &eyes.AddComponent<engine::Camera>();
    walker = &walkerObject.AddComponent<enterexit::EnterExitPlayer>();
    e.RunFrames(30, kFrame);
  }

  engine::GameObject& Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    engine::GameObject& box = e.CreateObject(name);
    box.transform().setPosition(centre);
    box.AddComponent<engine::BoxCollider>(size);
    return box;
  }

  // Must stay declared before carObject and walkerObject: members are initialised in this order,
  // and both are created through the engine.
  engine::Engine e;
  engine::GameObject& carObject = e.CreateObject("Car");
  vehicle::VehicleController* car = nullptr;
  enterexit::EnterableVehicle* enterable = nullptr;
  engine::GameObject& walkerObject = e.CreateObject("Walker");
  engine::CharacterController* mover = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::Camera* camera = nullptr;
  enterexit::EnterExitPlayer* walker = nullptr;
};

}  // namespace enterexit_test
