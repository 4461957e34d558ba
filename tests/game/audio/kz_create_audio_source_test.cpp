/*
 * Checks how game code creates sounds: one factory call hangs a new audio source on a shared child
 * of its owner, sets it up, and can play it at once and remove it when its clip ends. Each test
 * has its own engine with one car as the owner, and most go through Make(), which fixes the volume
 * at 0.75 and looping off. Output goes to a group that is passed in or, without one, to the
 * effects group of the audio system's mixer, which must be set before the sound is made.
 */
#include "game/audio/kz_create_audio_source.hpp"

#include "game/audio/mixer_groups.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

class CreateAudioSource : public testing::Test {
 protected:
  Engine e;
  // Members are initialised in the order they are declared, so `e` has to stay above the car it
  // creates.
  GameObject& car = e.CreateObject("car");
  std::shared_ptr<const AudioClip> crash = std::make_shared<AudioClip>("crash", 2.0f);

  void SetUp() override {
    // Moved and turned away from the world origin on purpose: a source left at the origin would be
    // almost 11 m from the car and face another way.
    car.transform().SetPositionAndRotation({10, 0, -4}, Quat::Euler({0, 90, 0}));
  }
  AudioSource* Make(const char* name, float minDistance, float maxDistance,
                    std::shared_ptr<const AudioClip> clip, bool playNow = true, bool destroy = false) {
    return KZ_CreateAudioSource::NewAudioSource(&car, name, minDistance, maxDistance, 0.75f, std::move(clip),
                                                false, playNow, destroy);
  }
};

TEST_F(CreateAudioSource, SoundsOfOneOwnerShareOneContainerAtItsOrigin) {
  AudioSource* first = Make("Crashed SFX", 0, 0, crash);
  AudioSource* second = Make("Skid SFX", 0, 0, crash);
  ASSERT_TRUE(first && second);

  ASSERT_EQ(car.transform().childCount(), 1u);
  Transform* container = car.transform().Find("All Audio Sources");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->localPosition(), Vec3::Zero());
  EXPECT_EQ(container->childCount(), 2u);
  EXPECT_EQ(first->transform().parent(), container);
  EXPECT_EQ(second->objectName(), "Skid SFX");
  EXPECT_NEAR(Distance(first->transform().position(), car.transform().position()), 0, 1e-5);
  EXPECT_NEAR(Angle(first->transform().forward(), car.transform().forward()), 0, 1e-2);
}

TEST_F(CreateAudioSource, OnlyADirectChildCountsAsTheContainer) {
  GameObject& body = e.CreateObject("Body");
  body.transform().SetParent(&car.transform());
  // A decoy with the container's name, one level too deep. A search through all descendants would
  // find it and put the sound under the body.
  e.CreateObject("All Audio Sources").transform().SetParent(&body.transform());
  AudioSource* source = Make("Crashed SFX", 0, 0, crash);
  EXPECT_EQ(source->transform().parent()->parent(), &car.transform());
  // The body and a newly made container; with 1 the decoy would have been used.
  EXPECT_EQ(car.transform().childCount(), 2u);
}

TEST_F(CreateAudioSource, ConfiguresThePlayer) {
  AudioSource* source = Make("Crashed SFX", 0, 0, crash);
  EXPECT_EQ(source->clip(), crash);
  EXPECT_EQ(source->volume, 0.75f);
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->dopplerLevel, 0.5f);
  // playNow decides both of these: the source plays now, and does so again when enabled. `later`
  // below shows both off.
  EXPECT_TRUE(source->playOnEnable);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->outputMixerGroup, nullptr);

  AudioSource* later = Make("Later SFX", 0, 0, crash, false);
  EXPECT_FALSE(later->playOnEnable);
  EXPECT_FALSE(later->isPlaying());
}

struct DistanceCase {
  const char* name;
  float minDistance, maxDistance, spatialBlend;
};

// The base fixture also serves plain TEST_F tests, so the parameter is mixed in here and not
// there.
class SpatialBlend : public CreateAudioSource, public testing::WithParamInterface<DistanceCase> {};

TEST_P(SpatialBlend, IsFlatOnlyWhenBothDistancesAreZero) {
  const DistanceCase c = GetParam();
  AudioSource* source = Make("SFX", c.minDistance, c.maxDistance, crash);
  // 0 is flat sound, 1 fully positional. One non-zero distance is enough: 0 and 50 give 1, and so
  // do 5 and 0.
  EXPECT_EQ(source->spatialBlend, c.spatialBlend);
  EXPECT_EQ(source->minDistance, c.minDistance);
  EXPECT_EQ(source->maxDistance, c.maxDistance);
}

INSTANTIATE_TEST_SUITE_P(Audio, SpatialBlend,
                         testing::Values(DistanceCase{"BothZero", 0, 0, 0}, DistanceCase{"MaxOnly", 0, 50, 1},
                                         DistanceCase{"MinOnly", 5, 0, 1}, DistanceCase{"Both", 1, 500, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreateAudioSource, DestroyAfterFinishedRemovesTheObjectWhenTheClipEnds) {
  // A Handle turns false once its object is destroyed, where a raw pointer would dangle.
  Handle<GameObject> sound(&Make("Crashed SFX", 0, 0, crash, true, true)->gameObject());
  // The clip lasts 2 s: the object must still be there at 1.9 s and be gone at 2.0 s.
  e.RunFor(1.9, kDt);
  EXPECT_TRUE(sound);
  e.RunFor(0.1, kDt);
  EXPECT_FALSE(sound);
}

TEST_F(CreateAudioSource, DestroyAfterFinishedWithoutAClipRemovesTheObjectAtOnce) {
  // With no clip there is no length to wait for, so a single step has to remove the object.
  Handle<GameObject> sound(&Make("Silent SFX", 0, 0, nullptr, true, true)->gameObject());
  e.Step(kDt);
  EXPECT_FALSE(sound);
}

TEST_F(CreateAudioSource, TheMixerVariantRoutesToTheGroupWhenGiven) {
  AudioMixer mixer("Main");
  auto sfx = mixer.AddGroup("SFX");
  AudioSource* routed =
      KZ_CreateAudioSource::NewAudioSource(sfx, &car, "Routed", 0, 0, 1, crash, false, true, false);
  // A null group is allowed and is no error; as this engine has no mixer set, the sound goes
  // straight out.
  AudioSource* direct =
      KZ_CreateAudioSource::NewAudioSource(nullptr, &car, "Direct", 0, 0, 1, crash, false, true, false);
  EXPECT_EQ(routed->outputMixerGroup, sfx);
  EXPECT_EQ(direct->outputMixerGroup, nullptr);
  EXPECT_EQ(car.transform().Find("All Audio Sources")->childCount(), 2u);
}

// A crash, a purchase, a label sliding in: made in game code, they follow the effects slider.
TEST_F(CreateAudioSource, WithoutAGroupTheSoundGoesToTheEffectsGroupOfTheModulesMixer) {
  // The group is chosen when the source is made, so this one has to be created before setMixer()
  // below.
  EXPECT_EQ(Make("Before", 0, 0, crash)->outputMixerGroup, nullptr) << "no mixer yet: straight out";

  auto mixer = std::make_shared<AudioMixer>("Game");
  mixer->AddGroup(mixer_groups::kMusic);
  const auto effects = mixer->AddGroup(mixer_groups::kEffects);
  mixer->ExposeVolume("SFXVol", effects);
  e.Get<AudioSystem>().setMixer(mixer);
  AudioSource* crashed = Make("Crashed SFX", 0, 0, crash);
  EXPECT_EQ(crashed->outputMixerGroup, effects);

  // Changed after the sound was made: the gain is worked out from the group's current volume, so
  // sounds already playing follow the slider.
  mixer->SetFloat("SFXVol", kSilentDecibels);
  EXPECT_EQ(e.Get<AudioSystem>().Mix(*crashed).gain, 0.0f) << "the effects slider at 0 silences it";
}

TEST_F(CreateAudioSource, MissingArgumentsAreReportedNotFollowed) {
  LogCapture log;
  EXPECT_EQ(KZ_CreateAudioSource::NewAudioSource(nullptr, "Orphan", 0, 0, 1, crash, false, true, true),
            nullptr);
  // The error has to carry the sound's name, so that the log tells which call had no owner.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Orphan"));
  // Nothing is asserted for these two; returning without a crash on a null source is the whole
  // test.
  KZ_CreateAudioSource::NewHighPassFilter(nullptr, 1000, 2);
  KZ_CreateAudioSource::NewLowPassFilter(nullptr, 1000);
}

TEST_F(CreateAudioSource, FiltersGoOnThePlayersObject) {
  AudioSource* source = Make("Radio", 0, 0, crash);
  KZ_CreateAudioSource::NewHighPassFilter(source, 1200, 3);
  KZ_CreateAudioSource::NewLowPassFilter(source, 4000);
  // Looked up through the source, which proves that both filters sit on its own object and that
  // the second did not replace the first.
  auto* high = source->GetComponent<AudioHighPassFilter>();
  auto* low = source->GetComponent<AudioLowPassFilter>();
  ASSERT_TRUE(high && low);
  EXPECT_EQ(high->cutoffFrequency, 1200);
  EXPECT_EQ(high->highpassResonanceQ, 3);
  EXPECT_EQ(low->cutoffFrequency, 4000);
}

}  // namespace
