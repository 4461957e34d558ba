// The living scenery: turning and breathing skies, spinning props and the box on a random spot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "game/scenery/BoxexRandomSpawn.hpp"
#include "game/scenery/RotateObject.hpp"
#include "game/scenery/SkyRotation.hpp"
#include "game/scenery/TimeSkyChanger.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Scenery : public ::testing::Test {
 protected:
  // Shared ownership lets a test keep reading the material after the component has dropped its own
  // pointer.
  std::shared_ptr<engine::Material> sky = std::make_shared<engine::Material>("Sky", "Skybox/Procedural");
  engine::Engine e;
};

TEST_F(Scenery, TheSkyTurnsAtItsSpeedInGameTimeWithoutWrapping) {
  auto& turn = e.CreateObject("Sky").AddComponent<SkyRotation>();
  turn.skybox = sky;
  turn._Rotationspeed = 1;
  e.RunFor(360, kFrame);
  // Some hundredths of a degree drift in float sums of 60 frames a second over minutes.
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 360, 0.5f) << "one degree a second: a full circle in six minutes";
  // The second full circle tells an angle that keeps growing from one that wraps: a wrapped angle
  // would read near 0 here, not 720.
  e.RunFor(360, kFrame);
  EXPECT_NEAR(sky->GetFloat("_Rotation"), 720, 0.5f);
  // The comparison with this value is exact, because at time scale 0 a frame adds nothing at all
  // to the angle.
  const float held = sky->GetFloat("_Rotation");
  e.time().setTimeScale(0);
  e.RunFor(10, kFrame);
  EXPECT_EQ(sky->GetFloat("_Rotation"), held) << "a paused race holds the sky";
  // The clock runs again before the next frames, so the component really meets the null skybox
  // with time passing.
  turn.skybox = nullptr;
  e.time().setTimeScale(1);
  e.RunFor(1, kFrame);  // nothing to turn, nothing breaks
}

TEST_F(Scenery, TheBreathingSkyAndItsSunFollowASineHeldAtNightBelowItsMiddle) {
  engine::GameObject& sun = e.CreateObject("Sun");
  auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
  auto& cycle = sun.AddComponent<TimeSkyChanger>();
  cycle.skybox = sky;
  cycle.DirectionalLight = &light;
  cycle._Rotationspeed = 2;
  // The sine's angle is time times speed. At 15 s it is pi/4, which gives about 0.71, and at 30 s
  // it is pi/2, which gives 1. From 60 s to 120 s the sine is negative and the exposure is held at
  // 0.12.
  cycle._Exposurespeed = engine::kPi / 60;  // up and down over a minute, then a minute of night
  cycle._DLIGHTspeed = engine::kPi / 30;    // twice as quick
  // Times count from the start of the cycle. The light's angle grows twice as fast, so at 45 s it
  // is already at 3 pi/2 and held at 0.12 while the exposure is still 0.71. The last row, at 135
  // s, lies in the second round and shows that the cycle repeats.
  const struct {
    float at;  // s
    float exposure, intensity;
  } samples[] = {{15, std::sin(engine::kPi / 4), 1},         {30, 1, 0.12f},
                 {45, std::sin(3 * engine::kPi / 4), 0.12f}, {60, 0.12f, 0.12f}, {75, 0.12f, 1},
                 {90, 0.12f, 0.12f},                    {110, 0.12f, 0.12f},       {135, std::sin(engine::kPi / 4), 1}};
  double now = 0;
  for (const auto& s : samples) {
    // Only the time since the previous sample is run, so the engine's clock stays in step with the
    // absolute times of the table.
    e.RunFor(s.at - now, kFrame);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(sky->GetFloat("_Exposure"), s.exposure, 0.01f);
    EXPECT_NEAR(light.intensity(), s.intensity, 0.01f);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 2 * s.at, 0.1f);
  }

  cycle._Exposurespeed = cycle._DLIGHTspeed = 0;
  // This sky has its own material, so the first cycle cannot write to it. It has no light and
  // keeps its default speeds; a sine that stays at 0 is held at 0.12.
  auto& still = e.CreateObject("Still Sky").AddComponent<TimeSkyChanger>();
  auto stillSky = std::make_shared<engine::Material>("Still", "Skybox/Procedural");
  still.skybox = stillSky;
  e.RunFor(5, kFrame);
  EXPECT_FLOAT_EQ(stillSky->GetFloat("_Exposure"), 0.12f) << "with both speeds 0 it stays at night";
}

TEST_F(Scenery, APropTurnsAFixedStepEveryFrameAboutItsOwnForwardAxis) {
  for (const int framesPerSecond : {60, 30}) {
    SCOPED_TRACE(framesPerSecond);
    engine::GameObject& prop = e.CreateObject("Windmill");
    prop.transform().setLocalRotation(engine::Quat::Euler(0, 90, 0));
    prop.AddComponent<RotateObject>();
    // The start is read only after this frame, so exactly the frames run below lie between the two
    // rotations.
    e.Step(kFrame);  // its first frame
    const engine::Quat start = prop.transform().localRotation();
    // Both rates run for one second, yet 60 frames must turn the prop by 30 degrees and 30 frames
    // by 15. The step belongs to the frame and not to the time.
    e.RunFrames(framesPerSecond, 1.0f / static_cast<float>(framesPerSecond));
    // Multiplying on the right applies the turn in the prop's own frame. The prop starts yawed by
    // 90 degrees, so a turn about the world's z axis would give another result.
    const engine::Quat turned = start * engine::Quat::Euler(0, 0, framesPerSecond / 2.0f);
    EXPECT_NEAR(std::fabs(engine::Dot(prop.transform().localRotation(), turned)), 1, 1e-5f)
        << "half a degree a frame, in its own frame";
    e.Destroy(&prop);
  }
}

// Where a box lands among four spots from `seed`; the shuffled list's last spot must be where it is.
engine::Vec3 Land(engine::Engine& e, uint64_t seed) {
  // Seeding comes before anything is made, so the draw during the step below depends on the seed
  // and not on earlier calls.
  e.random().Seed(seed);
  engine::GameObject& box = e.CreateObject("Box");
  engine::GameObject& spots = e.CreateObject("Box Spots");
  auto& spawn = spots.AddComponent<BoxexRandomSpawn>();
  spawn.Box = &box;
  for (const engine::Vec3 at : {engine::Vec3{10, 0, 0}, {0, 0, 20}, {-30, 0, 0}, {0, 5, -40}}) {
    engine::GameObject& spot = e.CreateObject("Spot");
    spot.transform().setPosition(at);
    // As children of the spawner's object the spots are destroyed together with it.
    spot.transform().SetParent(&spots.transform());
    spawn.SpawnPosbox.emplace_back(&spot);
  }
  e.Step(kFrame);
  const engine::Vec3 landed = box.transform().position();
  // The list is read after the step because the shuffle reorders it in place; its last entry is
  // then the drawn spot.
  EXPECT_EQ(landed, spawn.SpawnPosbox.back()->transform().position());
  e.Destroy(&box);
  e.Destroy(&spots);
  // Destruction waits for the end of a frame, so this step clears the box and the spots away
  // before the next call.
  e.Step(kFrame);
  return landed;
}

TEST_F(Scenery, TheBoxLandsOnTheLastOfTheShuffledSpotsTheSameForASeedAndEachSpotForSomeSeed) {
  std::set<float> landedOn;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const engine::Vec3 landed = Land(e, seed);
    EXPECT_EQ(Land(e, seed), landed);
    // The sum of x and z tells the spots apart: they give 10, 20, -30 and -40. The set therefore
    // grows to four only if each spot was drawn.
    landedOn.insert(landed.x + landed.z);
  }
  EXPECT_EQ(landedOn.size(), 4u) << "every spot is drawn with some seed";

  engine::GameObject& lonely = e.CreateObject("Lonely Box");
  lonely.transform().setPosition({1, 2, 3});
  e.CreateObject("No Spots").AddComponent<BoxexRandomSpawn>().Box = &lonely;
  e.Step(kFrame);
  EXPECT_EQ(lonely.transform().position(), (engine::Vec3{1, 2, 3})) << "with no spots the box stays";
}

}  // namespace
