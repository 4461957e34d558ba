#pragma once
// A walker on flat ground, as the free-roam scene builds it but bare: a 2 m capsule with its
// character mover, CharacterControl, a camera child and a Footsteps child with one clip, its feet a
// skin above the ground at the origin.
#include <gtest/gtest.h>

#include <memory>

#include "game/character/CharacterControl.hpp"
#include "game/character/Footsteps.hpp"
#include "platform/engine/engine.hpp"

namespace walker_test {

constexpr float kFrame = 1.0f / 60.0f;

class WalkerFixture : public ::testing::Test {
 protected:
  WalkerFixture() {
    engine::GameObject& ground = e.CreateObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(engine::Vec3{200, 1, 200});

    body.transform().setPosition({0, 1.02f, 0});
    mover = &body.AddComponent<engine::CharacterController>(0.4f, 2.0f);
    engine::GameObject& eyes = e.CreateObject("Camera");
    eyes.transform().SetParent(&body.transform(), false);
    eyes.transform().setLocalPosition({0, 0.7f, 0});
    auto& camera = eyes.AddComponent<engine::Camera>();
    engine::GameObject& feet = e.CreateObject("Footsteps");
    feet.transform().SetParent(&body.transform(), false);
    sound = &feet.AddComponent<engine::AudioSource>();
    sound->playOnEnable = false;
    steps = &feet.AddComponent<Footsteps>();
    steps->SetClips({std::make_shared<engine::AudioClip>("Step", 0.1f, 44100, 1, std::vector<float>(4410, 0.1f))});
    // Last, as a template builds it: the walker finds its footsteps among the children it has.
    walker = &body.AddComponent<CharacterControl>();
    walker->playerCamera = &camera;
    Settle();
  }

  // Lets the walker stand for half a second so that it is grounded and at rest.
  void Settle() { e.RunFrames(30, kFrame); }
  engine::Vec3 feet() const { return body.transform().position() - engine::Vec3{0, mover->height() / 2, 0}; }
  engine::NullInputDevice& keys() { return e.Get<engine::InputSystem>().nullDevice(); }

  engine::Engine e;
  engine::GameObject& body = e.CreateObject("Walker");
  engine::CharacterController* mover = nullptr;
  CharacterControl* walker = nullptr;
  engine::AudioSource* sound = nullptr;
  Footsteps* steps = nullptr;
};

}  // namespace walker_test
