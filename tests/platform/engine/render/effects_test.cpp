// The effects' data: surface marks keep the newest up to their cap, oldest first out, and fade with
// age to a lasting share; a particle's state follows from its stamp alone (carried, rising,
// spreading, fading, and gone after its lifetime).
#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A mark whose first corner's x tells which one it is.
std::array<Vec3, 4> MarkNumber(int n) {
  const float x = static_cast<float>(n);
  return {Vec3{x, 0, 0}, Vec3{x, 0, 1}, Vec3{x + 1, 0, 1}, Vec3{x + 1, 0, 0}};
}

TEST(SurfaceMarks, KeepTheNewestUpToTheCapOldestFirst) {
  struct Case {
    const char* what;
    size_t capacity;
    int laid;
    std::vector<int> kept;  // oldest first
  };
  // Eight marks in a ring of three go round twice with two left over, so the oldest one kept, 5,
  // sits in the last slot while 6 and 7 have taken the first two. Reading by index must still
  // begin with 5. With a capacity of 0, Add has to cope with there being no slot at all.
  for (const Case& c : {Case{"under the cap", 4, 3, {0, 1, 2}}, Case{"at the cap", 4, 4, {0, 1, 2, 3}},
                        Case{"past the cap the oldest go", 4, 7, {3, 4, 5, 6}},
                        Case{"twice round the ring", 3, 8, {5, 6, 7}}, Case{"no room keeps nothing", 0, 5, {}}}) {
    SCOPED_TRACE(c.what);
    Engine e;
    auto& marks = e.CreateObject("Car").AddComponent<SurfaceMarks>(c.capacity);
    for (int i = 0; i < c.laid; ++i) marks.Add(MarkNumber(i));
    EXPECT_EQ(marks.marks().capacity(), c.capacity) << "the memory is fixed when made";
    ASSERT_EQ(marks.marks().size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_EQ(marks.marks()[i].corners[0].x, static_cast<float>(c.kept[i])) << "at " << i;
  }
}

TEST(SurfaceMarks, FadeWithAgeToTheirLastingShare) {
  Engine e;
  auto& marks = e.CreateObject("Car").AddComponent<SurfaceMarks>(
      8, SurfaceMarkLook{{0, 0, 0, 0.8f}, /*fadeSeconds=*/10, /*lastingShare=*/0.25f});
  marks.Add(MarkNumber(0), 1);
  marks.Add(MarkNumber(1), 0.5f);
  const SurfaceMark& hard = marks.marks()[0];
  const SurfaceMark& light = marks.marks()[1];
  // Serves for both marks, as the clock does not move between the two calls to Add.
  const double born = hard.born;
  EXPECT_FLOAT_EQ(marks.AlphaOf(hard, born), 0.8f);
  EXPECT_FLOAT_EQ(marks.AlphaOf(light, born), 0.4f) << "a lighter slide lays a fainter mark";
  // Halfway through the fade, half of the part that can fade is left: 0.8 * (0.25 + 0.75 * 0.5) =
  // 0.5. From 10 seconds on only the lasting share remains, 0.8 * 0.25 = 0.2.
  EXPECT_NEAR(marks.AlphaOf(hard, born + 5), 0.8f * (0.25f + 0.75f * 0.5f), 1e-5f);
  EXPECT_FLOAT_EQ(marks.AlphaOf(hard, born + 10), 0.2f);
  EXPECT_FLOAT_EQ(marks.AlphaOf(hard, born + 1000), 0.2f) << "kept for the race, faint";
}

TEST(ParticleSystem, AParticleIsCarriedRisesSpreadsAndFadesFromItsStamp) {
  Engine e;
  const ParticleLook look{/*lifetime=*/2, /*startSize=*/0.5f, /*endSize=*/2.5f, /*riseSpeed=*/1, /*drag=*/2,
                          {1, 1, 1, 0.6f}};
  auto& smoke = e.CreateObject("Car").AddComponent<ParticleSystem>(16, look);
  // At time 0 a particle that was never stamped would look the same as one that was.
  e.RunFrames(3, kFrame);  // the clock away from 0
  smoke.Emit({0, 0, 0}, {4, 0, 0}, 1, 1);
  smoke.Emit({0, 0, 0}, {0, 0, 0}, 0.5f, 2);
  const Particle& thrown = smoke.particles()[0];
  const Particle& halfAndBig = smoke.particles()[1];
  const double born = thrown.born;
  EXPECT_DOUBLE_EQ(born, e.time().time());

  EXPECT_FALSE(smoke.StateOf(thrown, born - 0.01).alive) << "not before its birth";
  // The end is exclusive: at exactly 2 seconds the particle is already gone.
  EXPECT_FALSE(smoke.StateOf(thrown, born + 2).alive) << "gone after its lifetime";
  double previousX = -1, previousY = -1;
  float previousSize = 0;
  for (double t : {0.1, 0.5, 1.0, 1.5, 1.9}) {
    SCOPED_TRACE(t);
    const ParticleState s = smoke.StateOf(thrown, born + t);
    ASSERT_TRUE(s.alive);
    EXPECT_GT(s.position.x, previousX) << "carried along its throw";
    // A speed of 4 with a drag of 2 carries it towards 4 / 2 = 2 units without getting there,
    // hence the strict comparison.
    EXPECT_LT(s.position.x, 4.0f / 2) << "but no further than the air lets it: speed / drag";
    EXPECT_GT(s.position.y, previousY) << "rising";
    EXPECT_GT(s.size, previousSize) << "spreading";
    EXPECT_LE(s.size, 2.5f);
    // The centre has to stay at least half the size above the emission height: 0.25 for the
    // starting size of 0.5, nearly 1.25 towards the end.
    EXPECT_GE(s.position.y, s.size / 2) << "swelling up from where it started, not into the ground";
    previousX = s.position.x;
    previousY = s.position.y;
    previousSize = s.size;
  }
  EXPECT_GT(smoke.StateOf(thrown, born + 0.5).alpha, smoke.StateOf(thrown, born + 1.5).alpha) << "fading";
  EXPECT_LT(smoke.StateOf(thrown, born + 1.99).alpha, 0.01f);
  // Opacity therefore climbs briefly after birth before it falls, and is not simply highest at the
  // start.
  EXPECT_LT(smoke.StateOf(thrown, born + 0.01).alpha, smoke.StateOf(thrown, born + 0.2).alpha)
      << "a new particle fades in rather than popping up whole";
  // Both particles were emitted at the same clock time, so one birth time does for the two.
  const ParticleState a = smoke.StateOf(thrown, born + 1), b = smoke.StateOf(halfAndBig, born + 1);
  EXPECT_NEAR(b.alpha, a.alpha * 0.5f, 1e-5f) << "its opacity scales the look's alpha";
  EXPECT_NEAR(b.size, a.size * 2, 1e-5f) << "its scale the look's sizes";
  // The engine's clock has not moved since the emission; the count is worked out for the time
  // asked about.
  EXPECT_EQ(smoke.AliveAt(born + 1), 2u);
  EXPECT_EQ(smoke.AliveAt(born + 3), 0u);
}

TEST(ParticleSystem, EmittingPastTheCapReplacesTheOldest) {
  Engine e;
  auto& smoke = e.CreateObject("Car").AddComponent<ParticleSystem>(3);
  for (int i = 0; i < 5; ++i) smoke.Emit({static_cast<float>(i), 0, 0}, {});
  ASSERT_EQ(smoke.particles().size(), 3u);
  // Particles 0 and 1 made way for 3 and 4, so index 0, the oldest left, is number 2.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(smoke.particles()[i].position.x, static_cast<float>(i + 2));
}

}  // namespace
