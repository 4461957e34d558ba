// Getting into the car in reach and out of it again: who is offered a car, what the walker and the
// car become inside, where the walker stands once out, and a car that must first be handed over.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/enterexit/enter_exit_fixture.hpp"

namespace enterexit_test {
namespace {

// The car's tail is at z = -2.15, so a walker at -5 is 2.85 m away and one at -3.5 only 1.35 m.
// The answer is worked out at each call, without a frame in between.
TEST_F(EnterExitFixture, OnlyAFreeCarWithinReachIsOffered) {
  walkerObject.transform().setPosition({0, 1.02f, -5});
  EXPECT_EQ(walker->VehicleInReach(), nullptr) << "2.85 m from the tail";
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  EXPECT_EQ(walker->VehicleInReach(), enterable);
  enterable->occupiedElsewhere = true;
  EXPECT_EQ(walker->VehicleInReach(), nullptr) << "someone sits in it on another machine";
  walker->Interact();
  EXPECT_FALSE(walker->inVehicle());
}

TEST_F(EnterExitFixture, InsideTheWalkerHidesAndTheCarIsThePlayersUntilTheWalkerStandsBesideItAgain) {
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  e.RunFrames(1, kFrame);
  // Two different drivers are checked in these tests: the car's own driver() is what works its
  // controls, set while it is parked and null while the player drives, whereas the enterable's
  // driver() is the walker in the seat.
  EXPECT_NE(car->driver(), nullptr) << "a car nobody sits in holds its brakes";
  EXPECT_TRUE(camera->enabled());
  EXPECT_FALSE(body->enabled()) << "the player does not see their own body";

  walker->Interact();
  ASSERT_TRUE(walker->inVehicle());
  EXPECT_EQ(enterable->driver(), walker);
  EXPECT_EQ(vehicle::VehicleSceneManager::Get().activePlayerVehicle(), car);
  EXPECT_EQ(car->driver(), nullptr) << "the player's inputs drive it";
  EXPECT_FALSE(mover->enabled());
  EXPECT_FALSE(camera->enabled()) << "the car's camera looks instead";
  EXPECT_EQ(walker->VehicleInReach(), nullptr);

  // Driven off and stopped elsewhere: the walker rides along.
  carObject.transform().setPosition({30, 0.75f, 40});
  // The walker is brought along by the frame update, so its position is right only after a step.
  e.RunFrames(1, kFrame);
  EXPECT_LT(engine::Distance(walkerObject.transform().position(), carObject.transform().position()), 0.5f);

  walker->Interact();
  ASSERT_FALSE(walker->inVehicle());
  EXPECT_EQ(vehicle::VehicleSceneManager::Get().activePlayerVehicle(), nullptr);
  EXPECT_EQ(enterable->driver(), nullptr);
  EXPECT_NE(car->driver(), nullptr) << "parked again, brakes on";
  EXPECT_TRUE(mover->enabled());
  EXPECT_TRUE(camera->enabled());
  const engine::Vec3 at = walkerObject.transform().position();
  // Half the car's width is 0.9 and the capsule's radius 0.4, so the walker's centre must be left
  // of 28.7 to stand clear of the body.
  EXPECT_LT(at.x, 30 - 0.9f - 0.4f) << "by the driver's door, clear of the body";
  EXPECT_NEAR(at.y, 1.02f, 0.05f) << "feet on the ground";
  EXPECT_LT(std::abs(at.z - carObject.transform().position().z), enterable->halfSize.z) << "beside the door";
  // A small push down makes the controller test for ground. The walker must be stopped almost at
  // once: had it been put in the air, it would sink by more than the 0.05 allowed below.
  mover->Move({0, -0.1f, 0});
  EXPECT_TRUE(mover->isGrounded()) << "standing on the ground, not in it";
  EXPECT_NEAR(walkerObject.transform().position().y, at.y, 0.05f);
}

TEST_F(EnterExitFixture, ABoxedInCarKeepsItsDriverAndSaysSo) {
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  walker->Interact();
  ASSERT_TRUE(walker->inVehicle());
  // The side walls' inner faces are at 1.1, only 0.2 m from the car's sides, and the end walls
  // leave 0.25 m, while the walker is 0.8 m wide. They are built after it gets in, since the rear
  // wall would overlap the place it entered from.
  for (float x : {-1.6f, 1.6f}) Box("Side Wall", {x, 2, 0}, {1, 4, 12});
  for (float z : {-2.9f, 2.9f}) Box("End Wall", {0, 2, z}, {4, 4, 1});
  e.RunFrames(1, kFrame);
  // A refused exit changes nothing but the exitBlocked flag: the walker stays seated and the car
  // stays the player's.
  EXPECT_FALSE(walker->Exit());
  EXPECT_TRUE(walker->inVehicle());
  EXPECT_TRUE(walker->exitBlocked());
  EXPECT_EQ(vehicle::VehicleSceneManager::Get().activePlayerVehicle(), car);
}

TEST_F(EnterExitFixture, ACarDrivenElsewhereIsAskedForAndTakenOnceItIsHandedOver) {
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  // Marks the car as driven from elsewhere, so Interact can only ask for it through wanted and
  // remember the claim.
  car->externalController = true;
  int asked = 0;
  enterable->wanted.Subscribe([&](enterexit::EnterableVehicle&) { ++asked; });
  walker->Interact();
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(walker->inVehicle());
  EXPECT_EQ(walker->claiming(), enterable);
  e.RunFrames(30, kFrame);
  EXPECT_FALSE(walker->inVehicle()) << "not until it is drivable here";
  car->externalController = false;
  // The pending claim is looked at every frame, so one frame after the hand-over the walker is in,
  // with no second Interact.
  e.RunFrames(1, kFrame);
  EXPECT_TRUE(walker->inVehicle());
  EXPECT_EQ(walker->claiming(), nullptr);
}

TEST_F(EnterExitFixture, AClaimNotAnsweredInTimeIsGivenUp) {
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  car->externalController = true;
  walker->Interact();
  // Just past the time limit, with the car still driven elsewhere throughout, so the claim lapses
  // before the hand-over below.
  e.RunFor(walker->claimSeconds + 0.1, kFrame);
  EXPECT_EQ(walker->claiming(), nullptr);
  car->externalController = false;
  e.RunFrames(2, kFrame);
  EXPECT_FALSE(walker->inVehicle()) << "a late hand-over takes nobody in";
}

TEST_F(EnterExitFixture, ACopyThatDoesNotAnswerThePlayerShowsItsBodyAndIgnoresInteract) {
  walker->canControl = false;
  e.RunFrames(1, kFrame);
  EXPECT_TRUE(body->enabled());
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(mover->enabled()) << "moved by its network component, not by physics";
  // Within reach of a free car, so only canControl can be what makes Interact do nothing.
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  walker->Interact();
  EXPECT_FALSE(walker->inVehicle());
  // Tells the copy where its walker sits. That hides the body but must not make it the car's
  // driver on this side.
  walker->SetSeated(enterable);
  e.RunFrames(1, kFrame);
  EXPECT_FALSE(body->enabled()) << "seated elsewhere: hidden here";
  EXPECT_EQ(enterable->driver(), nullptr) << "a copy seats no driver here";
}

TEST_F(EnterExitFixture, ADriverWhoGoesLeavesTheCarParkedAndFree) {
  walkerObject.transform().setPosition({0, 1.02f, -3.5f});
  walker->Interact();
  ASSERT_TRUE(walker->inVehicle());
  // Destroyed while seated, without Exit being called: the car must let go of its driver by itself
  // and get its parked driver back.
  e.Destroy(&walkerObject);
  e.RunFrames(2, kFrame);
  EXPECT_EQ(enterable->driver(), nullptr);
  EXPECT_FALSE(enterable->occupied());
  EXPECT_NE(car->driver(), nullptr) << "brakes on";
}

}  // namespace
}  // namespace enterexit_test
