// The run's music: the soundtrack player that survives scene loads, the scenes' playlists and the
// mixer's decibel sliders.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/assets.hpp"
#include "game/audio/KZ_SoundtrackManager.hpp"
#include "game/audio/MusicSystem.hpp"
#include "game/audio/SetVolume.hpp"
#include "game/audio/volume_decibels.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/scene_indices.hpp"

using namespace engine;

namespace {

// Twenty frames make one game second, so the 1.1 s and 2.1 s runs below leave two frames over
// after a 1 s or 2 s wait.
constexpr float kFrame = 1.0f / 20;
// Two indices for gameplay music, so that a move from one to the other can show the track playing
// on. They must differ from the menu's and the lobby's.
constexpr int kTrackScene = 10, kOtherTrackScene = 11;

// Three scenes by build index, each with its own copy of the soundtrack player.
class SoundtrackTest : public ::testing::Test {
 protected:
  SoundtrackTest() {
    content::RegisterAssets(e);
    for (int index : {scenes::kMenu, scenes::kLobby, kTrackScene, kOtherTrackScene})
      e.buildList().Add({index, "Scene" + std::to_string(index), "Scenes/" + std::to_string(index) + ".scene",
                         [](Scene& scene) {
                           // Runs at each load of the scene, so every load brings another player
                           // that has to give way to the first. The source goes on before the
                           // manager because nothing here hands it over, and it does not play by
                           // itself, which leaves starting the music to the manager.
                           GameObject& go = Engine::Current().CreateObject("Soundtrack", &scene);
                           go.AddComponent<AudioSource>().playOnEnable = false;
                           go.AddComponent<KZ_SoundtrackManager>();
                         }});
  }
  void Load(int index) {
    e.LoadScene(index);
    e.Step(kFrame);
  }
  // Null when there is no player, no source or no clip yet, so a test comparing clips fails
  // instead of crashing.
  std::shared_ptr<const AudioClip> Playing() const {
    KZ_SoundtrackManager* manager = KZ_SoundtrackManager::Instance();
    return manager && manager->audioSource ? manager->audioSource->clip() : nullptr;
  }

  Engine e;
  // Members are built in declaration order, before the constructor's body, so the engine must
  // stand above this one. The comma registers the assets first because the settings are loaded
  // from them.
  std::shared_ptr<const KZ_Settings> settings = (content::RegisterAssets(e), KZ_Settings::Instance());
};

TEST_F(SoundtrackTest, OnePlayerLivesThroughEveryLoadAndSwitchesASecondAfterTheSceneChanges) {
  Load(kTrackScene);
  e.Step(kFrame);
  KZ_SoundtrackManager* first = KZ_SoundtrackManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Playing(), settings->mainMenuSoundtrack) << "the first scene plays the menu's, whatever it is";
  EXPECT_TRUE(first->audioSource->isPlaying());

  struct Step {
    int scene;
    std::shared_ptr<const AudioClip> after;
    bool restarted;
  };
  // The rows run in order and each starts from the scene before it. The third goes from one
  // gameplay scene to another, where the clip stays the same and must not start again.
  for (const Step& s : {Step{scenes::kMenu, settings->mainMenuSoundtrack, false},
                        Step{kOtherTrackScene, settings->gameplaySoundtrack, true},
                        Step{kTrackScene, settings->gameplaySoundtrack, false},
                        Step{scenes::kLobby, settings->mainMenuSoundtrack, true}}) {
    SCOPED_TRACE(s.scene);
    Load(s.scene);
    e.RunFor(0.5, kFrame);
    // Read half a second after the load, before the switch is due. A second later a switched track
    // has played only about 0.5 s, less than this reading, while an unswitched one has simply gone
    // on.
    const float before = first->audioSource->time();
    e.RunFor(1, kFrame);
    EXPECT_EQ(KZ_SoundtrackManager::Instance(), first);
    EXPECT_EQ(e.FindAll<KZ_SoundtrackManager>(true).size(), 1u) << "the scene's own copy is gone";
    EXPECT_EQ(Playing(), s.after);
    EXPECT_EQ(first->audioSource->time() < before, s.restarted);
  }
}

TEST_F(SoundtrackTest, TheSwitchWaitsInGameTime) {
  Load(scenes::kMenu);
  Load(kTrackScene);
  e.time().setTimeScale(0);
  // Sixty frames pass with game time stopped, so a wait counted in real time would have switched
  // the track by now.
  e.RunFor(3, kFrame);
  EXPECT_EQ(Playing(), settings->mainMenuSoundtrack);
  e.time().setTimeScale(1);
  e.RunFor(1.1, kFrame);
  EXPECT_EQ(Playing(), settings->gameplaySoundtrack);
}

// A playlist of named clips, `seconds` long each, on its own player.
class PlaylistTest : public ::testing::Test {
 protected:
  MusicSystem& Playlist(int clips, float seconds = 10) {
    GameObject& go = e.CreateObject("Music System");
    // Inactive until the clips and delays are set, so that the playlist first runs with all of
    // them in place.
    go.SetActive(false);
    auto& player = go.AddComponent<AudioSource>();
    player.playOnEnable = false;
    auto& music = go.AddComponent<MusicSystem>();
    music.audioSourse = &player;
    music.textBox = &e.CreateObject("Now Playing").AddComponent<Text>();
    music.startDelay = 2;
    music.inBetweenDelay = 1;
    for (int i = 0; i < clips; ++i)
      music.musicClips.push_back(std::make_shared<AudioClip>("Piece " + std::to_string(i), seconds));
    go.SetActive(true);
    return music;
  }
  // The clip names played, one per track start, over `seconds` of game time.
  std::vector<std::string> Heard(MusicSystem& music, double seconds) {
    std::vector<std::string> heard;
    std::shared_ptr<const AudioClip> last;
    const double end = e.time().time() + seconds;
    while (e.time().time() < end) {
      e.Step(kFrame);
      const auto& now = music.audioSourse->clip();
      if (now != last && now) heard.push_back(now->name());
      last = now;
    }
    return heard;
  }

  Engine e;
};

TEST_F(PlaylistTest, ShufflesOnceAndPlaysEveryPieceBeforeAnyRepeats) {
  MusicSystem& music = Playlist(3);
  // Each track takes its 10 s and the 1 s pause. The last half second takes up frame rounding and
  // stays well short of a seventh start at 68 s.
  const std::vector<std::string> heard = Heard(music, 2 + 5 * 11 + 0.5);  // tracks start at 2, 13, 24 ... 57 s
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(std::set<std::string>(heard.begin(), heard.begin() + 3).size(), 3u);
  EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 3),
            std::vector<std::string>(heard.begin() + 3, heard.end()))
      << "the one shuffled order, round again";
  EXPECT_EQ(music.textBox->text, heard.back() + " is running now.");
}

TEST_F(PlaylistTest, EveryOrderOfThreeComesUpAcrossSeeds) {
  std::map<std::string, int> orders;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Seeded before the playlist exists, since its shuffle draws from this generator in the step
    // below.
    e.random().Seed(seed);
    MusicSystem& music = Playlist(3);
    e.Step(kFrame);  // shuffled as it first runs
    std::string order;
    // The last character of each name is its number, so an order reads like "201". This holds for
    // up to ten clips.
    for (const auto& clip : music.musicClips) order += clip->name().back();
    ++orders[order];
    e.Destroy(&music.gameObject());
    e.Step(kFrame);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(PlaylistTest, OneClipReplaysAfterEveryPause) {
  MusicSystem& music = Playlist(1, 4);
  int starts = 0;
  const double end = 2 + 2 * 5 + 0.5;  // starts at 2, 7 and 12 s
  int lastShots = 0;
  while (e.time().time() < end) {
    e.Step(kFrame);
    // The clip never changes here, so starts are counted from the source's one-shot count instead
    // of through Heard.
    const int shots = music.audioSourse->oneShotCount();
    if (shots > lastShots) ++starts;
    lastShots = shots;
  }
  EXPECT_EQ(starts, 3);
}

TEST_F(PlaylistTest, ASkipCutsTheTrackAndWrapsAtTheEnd) {
  MusicSystem& music = Playlist(3);
  // One frame lets the shuffle happen first, so the indices below refer to the final order.
  e.Step(kFrame);
  music.skipMusic();  // in the start delay: the second piece at once
  EXPECT_EQ(music.currentClipIndex(), 1);
  EXPECT_EQ(music.audioSourse->clip(), music.musicClips[1]);
  // Runs past the 2 s start delay but not the piece's 10 s. The next skip must still lead from 1
  // to 2, which shows that the interrupted delay did not move the playlist on.
  e.RunFor(3, kFrame);
  music.skipMusic();
  EXPECT_EQ(music.currentClipIndex(), 2);
  music.skipMusic();
  EXPECT_EQ(music.currentClipIndex(), 0);
  EXPECT_EQ(music.audioSourse->clip(), music.musicClips[0]);
}

TEST_F(PlaylistTest, APausedGameHoldsThePlaylist) {
  MusicSystem& music = Playlist(3);
  e.time().setTimeScale(0);
  e.RunFor(5, kFrame);
  EXPECT_EQ(music.audioSourse->clip(), nullptr) << "still in the start delay";
  e.time().setTimeScale(1);
  e.RunFor(2.1, kFrame);
  EXPECT_EQ(music.audioSourse->clip(), music.musicClips[0]);
}

TEST(MixerSliders, TurnTheSliderIntoDecibelsAndZeroIntoSilence) {
  struct Case {
    float slider, decibels, gain;
  };
  // The level is 20 log10 of the slider: 0.5 gives -6.0206 dB and 0.1 gives -20 dB. Zero has no
  // logarithm and takes the -80 dB floor, which the mixer must turn into a gain of 0.
  for (const Case& c : {Case{1, 0, 1}, Case{0.5f, -6.0206f, 0.5f}, Case{0.1f, -20, 0.1f}, Case{0, -80, 0}}) {
    SCOPED_TRACE(c.slider);
    EXPECT_NEAR(engine::GainToDecibels(c.slider), c.decibels, 1e-3);
    // A new mixer for each case, so the effects group is at full gain when the music slider moves
    // alone.
    auto mixer = std::make_shared<AudioMixer>("Game");
    auto music = mixer->AddGroup("Music");
    auto effects = mixer->AddGroup("SFX");
    mixer->ExposeVolume(SetVolume::kParameter, music);
    mixer->ExposeVolume(SetVolumeSFX::kParameter, effects);
    Engine e;
    GameObject& go = e.CreateObject("Sliders");
    go.AddComponent<SetVolume>().mixer = mixer;
    go.AddComponent<SetVolumeSFX>().mixer = mixer;
    go.GetComponent<SetVolume>()->SetLevel(c.slider);
    EXPECT_NEAR(music->gain(), c.gain, 1e-4);
    EXPECT_EQ(effects->gain(), 1) << "each slider moves its own group";
    go.GetComponent<SetVolumeSFX>()->SetLevel(c.slider);
    EXPECT_NEAR(effects->gain(), c.gain, 1e-4);
  }
  // Values below zero share the floor. Going back, 6 dB would be a gain of about 2, so the slider
  // value is held at 1.
  EXPECT_EQ(engine::GainToDecibels(-1), -80);
  EXPECT_EQ(audio::SliderValueForLevel(-80), 0);
  EXPECT_EQ(audio::SliderValueForLevel(6), 1) << "a level above 0 dB shows at the top of the slider";
}

}  // namespace
