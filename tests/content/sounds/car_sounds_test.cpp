// The Coupe's own sounds on a flat track: the engine note climbs with the revs, the tyres squeal
// when they slide, another player's copy revs by its wheels, and a sleeping car is silent.
#include <gtest/gtest.h>

#include <functional>

#include "content/content.hpp"
#include "content/sounds/car_sounds.hpp"
#include "content/sounds/game_mixer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/vehicle/testing/test_track.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// Puts one drivable Coupe on a test track and judges its sounds by the state of its two audio
// sources, whether they play and at what volume and pitch, rather than by samples. The fixture
// spawns the car with a driver whose inputs the tests set through Hold, which also runs the engine
// for a while. The tests step at least one frame after a change before they read the sources
// again.
constexpr float kFrame = 1.0f / 60.0f;

class CoupeSounds : public testing::Test {
 protected:
  CoupeSounds() {
    content::Register(e);
    const vehicle::testing::TestTrack track = vehicle::testing::BuildTestTrack(e);
    const auto coupe = std::dynamic_pointer_cast<engine::Template>(e.Get<engine::Resources>().Load("Player Cars/Coupe"));
    car = e.Instantiate(*coupe, track.startPosition, track.startRotation).GetComponent<vehicle::VehicleController>();
    car->SetDriver(&driver);
    sounds = car->GetComponent<content::CarSounds>();
  }

  // The inputs stay in the driver after the call, so whatever was held last goes on acting in
  // later steps until the next Hold.
  void Hold(vehicle::DriverInputs inputs, float seconds) {
    driver.inputs = inputs;
    e.RunFor(seconds, kFrame);
  }
  engine::AudioSource& note() { return *sounds->engineNote(); }
  engine::AudioSource& squeal() { return *sounds->tyreSqueal(); }

  engine::Engine e;
  vehicle::HeldInputs driver;
  vehicle::VehicleController* car = nullptr;
  content::CarSounds* sounds = nullptr;
};

TEST_F(CoupeSounds, LoopsPlayPositionallyOnTheCar) {
  ASSERT_NE(sounds, nullptr);
  e.Step(kFrame);
  for (engine::AudioSource* player : {sounds->engineNote(), sounds->tyreSqueal()}) {
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->loop);
    EXPECT_EQ(player->spatialBlend, 1.0f);
    EXPECT_EQ(&player->transform().root()->gameObject(), &car->gameObject());
    ASSERT_NE(player->outputMixerGroup, nullptr);
    EXPECT_EQ(player->outputMixerGroup, content::GameMixer()->FindGroup(mixer_groups::kEffects))
        << "the options' effects slider turns the car down";
  }
}

TEST_F(CoupeSounds, EngineNoteRisesWithTheRevsAndTheThrottle) {
  Hold({}, 1.5f);
  // Copied as plain numbers, since note() returns the live source, whose values change during the
  // next run.
  const float idleRpm = car->engineRpm(), idlePitch = note().pitch, idleVolume = note().volume;
  EXPECT_GT(idleVolume, 0);
  vehicle::DriverInputs flatOut;
  flatOut.throttle = 1;
  Hold(flatOut, 2.5f);
  // Stops here if the car failed to rev up, as the pitch and volume comparisons would then say
  // nothing about the sound.
  ASSERT_GT(car->engineRpm(), idleRpm + 1500);
  EXPECT_GT(note().pitch, idlePitch + 0.3f);
  EXPECT_GT(note().volume, idleVolume + 0.1f);
}

TEST_F(CoupeSounds, TyresSquealWhenTheySlideAndNotWhenTheyRoll) {
  vehicle::DriverInputs cruise;
  cruise.throttle = 0.6f;
  Hold(cruise, 7);  // up to about 50 km/h
  const float rolling = squeal().volume;
  EXPECT_LT(rolling, 0.05f);
  vehicle::DriverInputs yank;
  yank.handbrake = 1;
  yank.steer = 1;
  Hold(yank, 0.8f);
  EXPECT_GT(squeal().volume, rolling + 0.2f);
  EXPECT_GT(squeal().pitch, 1.0f);
}

TEST_F(CoupeSounds, AnotherPlayersCopyRevsByItsWheels) {
  Hold({}, 1.5f);
  const float idlePitch = note().pitch;
  car->externalController = true;
  for (int frame = 0; frame < 90; ++frame) {
    // Set afresh before each of the 90 steps, 1.5 s in all, so that the car keeps its speed. The
    // driver still holds empty inputs, so the rise in pitch does not come from a pressed throttle.
    car->rigidbody()->setVelocity(car->transform().forward() * 25.0f);
    e.Step(kFrame);
  }
  EXPECT_GT(note().pitch, idlePitch + 0.3f);
}

TEST_F(CoupeSounds, ASleepingCarIsSilentUntilItWakes) {
  Hold({}, 1.5f);
  // Parked for show: nothing drives the body, so it may sleep.
  car->setEnabled(false);
  car->rigidbody()->Sleep();
  e.Step(kFrame);
  ASSERT_TRUE(car->rigidbody()->IsSleeping());
  EXPECT_FALSE(note().isPlaying());
  EXPECT_FALSE(squeal().isPlaying());
  // Only the body is woken and the controller stays disabled, so the note's return follows the
  // body's sleep state, not the controller's.
  car->rigidbody()->WakeUp();
  e.Step(kFrame);
  EXPECT_TRUE(note().isPlaying());
}

}  // namespace
