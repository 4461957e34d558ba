/*
 * Checks the enter, stay and exit messages that a trigger and its visitor receive. ContactLog
 * components write these messages as text into journals, and the tests step the engine and then
 * read the journals from front to back. A visit must open with one enter and close with one exit
 * on both sides, however it ends. Solid contacts would go to `hits`, which must stay empty while
 * the ball passes through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/physics/physics_scene.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// The zone is a 2 m trigger cube at the origin; the ball is a 0.5 m sphere on a body without gravity.
struct TriggerScene {
  // The journals and `hits` stand above the engine so that they are destroyed after it: the
  // ContactLog components write into them for as long as the engine lives.
  std::vector<std::string> zoneJournal, ballJournal;
  std::vector<ContactLog::Hit> hits;
  Engine e;
  GameObject& zone = e.CreateObject("zone");
  GameObject& ball = e.CreateObject("ball");
  Rigidbody* body = nullptr;

  explicit TriggerScene(Vec3 ballAt) {
    zone.AddComponent<BoxCollider>(Vec3{2, 2, 2}).setIsTrigger(true);
    zone.AddComponent<ContactLog>(zoneJournal, hits);
    ball.transform().setPosition(ballAt);
    ball.AddComponent<SphereCollider>(0.5f);
    // The sphere is added before the body, so the body has to take over a collider that is already
    // there.
    body = &ball.AddComponent<Rigidbody>();
    body->setUseGravity(false);
    ball.AddComponent<ContactLog>(ballJournal, hits);
  }
};

// Enter once, stay each step while inside, exit once.
void ExpectOneVisit(const std::vector<std::string>& journal, const std::string& other) {
  // Three entries are the least that hold an enter, a stay and an exit. A shorter journal stops
  // this helper here, before front() and back() could be called on an empty one.
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(journal.front(), "enter " + other);
  EXPECT_EQ(journal.back(), "exit " + other);
  // The first and last entries are skipped, so a second enter or an early exit in the middle fails
  // the check.
  for (size_t i = 1; i + 1 < journal.size(); ++i) EXPECT_EQ(journal[i], "stay " + other) << i;
}

TEST(Trigger, ABallPassingThroughEntersStaysEveryStepAndExits) {
  // The ball runs from x = -3 to x = 3 in the one second below, so it starts and ends clear of the
  // zone.
  TriggerScene s({-3, 0, 0});
  s.body->setVelocity({6, 0, 0});
  s.e.RunFor(1, kStep);
  ExpectOneVisit(s.zoneJournal, "ball");
  ExpectOneVisit(s.ballJournal, "zone");
  // Overlapping while |x| < 1.5: 3 m at 6 m/s is 30 steps.
  EXPECT_NEAR(static_cast<double>(s.zoneJournal.size()), 30, 2);
  EXPECT_TRUE(s.hits.empty()) << "a trigger never collides";
}

struct LeaveCase {
  const char* name;
  // One way to end the overlap. It may destroy the ball or the zone's collider, so the test reads
  // just the journals afterwards.
  std::function<void(TriggerScene&)> leave;
};

class LeavingTheTrigger : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingTheTrigger, EndsTheVisitOnBothSides) {
  // The ball starts inside the zone and never crosses its edge, yet an enter is still due.
  TriggerScene s({0.2f, 0, 0});
  s.e.RunFrames(5, kStep);
  ASSERT_EQ(s.zoneJournal.front(), "enter ball");
  GetParam().leave(s);
  s.e.RunFrames(5, kStep);
  EXPECT_EQ(s.zoneJournal.back(), "exit ball");
  EXPECT_EQ(s.ballJournal.back(), "exit zone");
  // The length is kept after the exit, so a late stay or a second exit would show as growth.
  const size_t zoneEntries = s.zoneJournal.size();
  s.e.RunFrames(5, kStep);
  EXPECT_EQ(s.zoneJournal.size(), zoneEntries) << "nothing more after the exit";
}
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTheTrigger,
    testing::Values(
        LeaveCase{"DestroyTheBall", [](TriggerScene& s) { s.e.Destroy(&s.ball); }},
        LeaveCase{"DeactivateTheBall", [](TriggerScene& s) { s.ball.SetActive(false); }},
        LeaveCase{"DisableTheBallsCollider",
                  [](TriggerScene& s) { s.ball.GetComponent<SphereCollider>()->setEnabled(false); }},
        LeaveCase{"DestroyTheZoneCollider",
                  [](TriggerScene& s) { s.e.Destroy(s.zone.GetComponent<BoxCollider>()); }},
        LeaveCase{"MoveTheBallAway",
                  [](TriggerScene& s) {
                    // The zone reaches the ball's centre up to |x| = 1.5, so x = 9 ends the visit
                    // in one jump, with no path through the edge.
                    s.ball.transform().setPosition({9, 0, 0});
                  }},
        LeaveCase{"TurnTheZoneSolid",
                  [](TriggerScene& s) { s.zone.GetComponent<BoxCollider>()->setIsTrigger(false); }}),
    [](const auto& p) { return p.param.name; });

TEST(Trigger, ATriggerTouchingAChildColliderReachesTheRigidbodysObject) {
  std::vector<std::string> carJournal;
  std::vector<ContactLog::Hit> hits;
  Engine e;
  StaticBox(e, "zone", {}, {2, 2, 2}).GetComponent<BoxCollider>()->setIsTrigger(true);
  GameObject& car = e.CreateObject("car");
  car.transform().setPosition({0.5f, 0, 0});
  car.AddComponent<Rigidbody>().setUseGravity(false);
  // The log sits on the object with the Rigidbody, not on the bumper that touches the zone, so the
  // message has to travel from the child's collider up to the car.
  car.AddComponent<ContactLog>(carJournal, hits);
  GameObject& bumper = e.CreateObject("bumper");
  bumper.transform().SetParent(&car.transform(), false);
  // The bumper keeps its default local position, so its centre is at the car's x = 0.5, inside the
  // zone's face at 1. One step is enough for the enter.
  bumper.AddComponent<SphereCollider>(0.3f);
  e.Step(kStep);
  ASSERT_FALSE(carJournal.empty());
  EXPECT_EQ(carJournal.front(), "enter zone");
}

}  // namespace
