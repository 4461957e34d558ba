/*
 * Checks the arithmetic that turns engine positions and motion into what the sound device is
 * given: where a source is placed, how its pitch shifts, and how velocity is measured between
 * frames. The first two are tables of cases run through stateless calls. The last feeds one
 * tracker a sequence of positions, where each result depends on the updates before it, so its
 * lines can't be reordered.
 */
#include "backends/audio/spatial_mix.hpp"

#include <gtest/gtest.h>

using backends::DopplerPitch;
using backends::kSpeedOfSound;
using backends::MotionTracker;
using backends::PlaceSource;
using engine::Vec3;

namespace {

// Lets a failed comparison print both vectors; a distance under 1e-5 absorbs float rounding.
testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
  if ((actual - expected).Length() < 1e-5f) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct PlaceCase {
  bool listenerPresent;
  float blend;
  bool relative;
  Vec3 position;  // device space
};

TEST(SpatialMix, SourcesArePlacedByTheirBlendWithZFlipped) {
  const Vec3 listenerAt{10, 0, 10}, object{14, 2, 18};
  // Blend 0 pins the source to the listener and 1 leaves it at the object. At 0.5 it sits midway,
  // (12, 1, 14), which becomes (12, 1, -14) in device space. Blend 3 must act as 1, and with no
  // listener the source is relative whatever its blend.
  for (const PlaceCase c : {PlaceCase{true, 0, true, {}}, PlaceCase{true, 1, false, {14, 2, -18}},
                            PlaceCase{true, 0.5f, false, {12, 1, -14}}, PlaceCase{true, 3, false, {14, 2, -18}},
                            PlaceCase{false, 1, true, {}}}) {
    const engine::AudioListenerMix listener{c.listenerPresent, listenerAt, {}};
    const backends::SourcePlacement p = PlaceSource(listener, object, c.blend);
    EXPECT_EQ(p.relativeToListener, c.relative) << c.blend;
    EXPECT_TRUE(Near(p.position, c.position));
  }
}

struct DopplerCase {
  const char* what;
  Vec3 listenerVelocity, sourceVelocity;
  float level, pitch;
};

TEST(SpatialMix, DopplerFollowsMotionAlongTheLine) {
  // The source sits 100 m ahead of the listener along +z.
  const Vec3 listener{}, source{0, 0, 100};
  const float c = kSpeedOfSound;
  // The level scales the speeds before the ratio is taken, so 30 m/s at level 0.5 counts as 15.
  // The capped results fit each speed being held to half that of sound: c / (c - c/2) = 2, and (c
  // - c/2) / (c + c/2) = 1/3.
  for (const DopplerCase d : {
           DopplerCase{"still", {}, {}, 1, 1},
           DopplerCase{"source approaching", {}, {0, 0, -30}, 1, c / (c - 30)},
           DopplerCase{"source leaving", {}, {0, 0, 30}, 1, c / (c + 30)},
           DopplerCase{"listener approaching", {0, 0, 30}, {}, 1, (c + 30) / c},
           DopplerCase{"moving together", {0, 0, 30}, {0, 0, 30}, 1, 1},
           DopplerCase{"crossing the line", {}, {30, 0, 0}, 1, 1},
           DopplerCase{"half level", {}, {0, 0, -30}, 0.5f, c / (c - 15)},
           DopplerCase{"level off", {}, {0, 0, -30}, 0, 1},
           DopplerCase{"capped approach", {}, {0, 0, -1000}, 1, 2},
           DopplerCase{"capped retreat", {0, 0, -1000}, {0, 0, 1000}, 1, 1.0f / 3},
       })
    EXPECT_NEAR(DopplerPitch(listener, d.listenerVelocity, source, d.sourceVelocity, d.level), d.pitch, 1e-4)
        << d.what;
  // With both at one point there is no line to measure along, so the pitch must be exactly 1.
  EXPECT_EQ(DopplerPitch(source, {0, 0, 9}, source, {0, 0, -9}, 1), 1) << "on top of the listener";
}

TEST(SpatialMix, MotionIsMeasuredOverTheFrameAndTeleportsReadAsStill) {
  MotionTracker motion;
  EXPECT_TRUE(Near(motion.Update({0, 0, 0}, 0.1f), {})) << "nothing to compare the first frame with";
  EXPECT_TRUE(Near(motion.Update({1, 0, 2}, 0.1f), {10, 0, 20}));
  EXPECT_TRUE(Near(motion.Update({1, 0, 2}, 0), {})) << "a frame with no time";
  // A move of 498 m in 0.1 s is 4980 m/s, so it reads as a jump. The new position must still be
  // remembered, or the next step of 1 m would not give 10 m/s.
  EXPECT_TRUE(Near(motion.Update({1, 0, 500}, 0.1f), {})) << "faster than sound";
  EXPECT_TRUE(Near(motion.Update({1, 0, 501}, 0.1f), {0, 0, 10}));
}

}  // namespace
