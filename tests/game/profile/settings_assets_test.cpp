/*
 * Checks the three settings assets as the game reaches them, through their static Instance()
 * calls, which go to the current engine's Resources. The first test reads the shipped files; later
 * ones point the loader at a temporary folder or register an object directly at the path.
 * RequestCount tells a kept instance from a fresh lookup. The last test feeds in one broken file
 * per row and looks for its error in the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/KZ_SelectableWheels.hpp"
#include "game/profile/KZ_Settings.hpp"
#include "game/profile/profile_fixture.hpp"
#include "platform/engine/resources/asset_folder.hpp"

namespace {

using engine::LogLevel;

// Lists the four single clips in the order written here, then the crash clips in their stored
// order. An empty reference becomes "(none)", so a missing clip shows up as a readable mismatch
// instead of a null dereference.
std::vector<std::string> ClipNames(const KZ_Settings& settings) {
  std::vector<std::string> names;
  // The list holds addresses, so clip is a pointer to a reference: *clip tests whether a clip is
  // set before its name is read.
  for (const auto* clip : {&settings.countingPointsAudioClip, &settings.labelSlideAudioClip,
                           &settings.mainMenuSoundtrack, &settings.gameplaySoundtrack})
    names.push_back(*clip ? (*clip)->name() : "(none)");
  for (const auto& clip : settings.crashedAudioClips) names.push_back(clip ? clip->name() : "(none)");
  return names;
}

// Guards the data files in assets/: they load cleanly against the placeholder content.
TEST_F(ProfileTest, ShippedFilesLoadWithoutErrorAndHoldTheDefaults) {
  // Must exist before the first Instance() call, because that call does the loading and logs its
  // errors.
  engine::LogCapture capture;
  const auto settings = KZ_Settings::Instance();
  const auto cars = KZ_PlayerCars::Instance();
  const auto wheels = KZ_SelectableWheels::Instance();
  // These assert rather than expect, since all three pointers are dereferenced below.
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(cars, nullptr);
  ASSERT_NE(wheels, nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);

  // A default-constructed object supplies the expected numbers, so changing a default in the code
  // or in the shipped file alone fails here.
  const KZ_Settings defaults;
  EXPECT_EQ(settings->startCurrency, defaults.startCurrency);
  EXPECT_EQ(settings->startDiamonds, defaults.startDiamonds);
  EXPECT_EQ(settings->driftPointsMP, defaults.driftPointsMP);
  EXPECT_EQ(settings->driftCoinsMP, defaults.driftCoinsMP);
  EXPECT_EQ(settings->driftTime, defaults.driftTime);
  EXPECT_EQ(settings->driftSpeed, defaults.driftSpeed);
  EXPECT_EQ(settings->resetDriftPointsAfterCollision, defaults.resetDriftPointsAfterCollision);
  EXPECT_EQ(settings->minimumCollision, defaults.minimumCollision);
  EXPECT_EQ(settings->ignoreLayers, defaults.ignoreLayers);
  EXPECT_EQ(ClipNames(*settings), (std::vector<std::string>{"CountingPoints", "LabelSlide", "MainMenu",
                                                            "Gameplay", "Crash1", "Crash2", "Crash3"}));

  // Stored profiles hold car and wheel numbers: the free Coupe and the stock wheels stay first.
  ASSERT_EQ(cars->playerCars.size(), 3u);
  EXPECT_EQ(cars->playerCars[0].car->name(), "Coupe");
  EXPECT_TRUE(cars->playerCars[0].IsFree());
  // The wheel list may grow without touching this test, while the car list must hold exactly
  // three. Both sizes are asserted before indexing.
  ASSERT_GE(wheels->wheels.size(), 2u);
  EXPECT_EQ(wheels->wheels[0].wheel->name(), "Stock");
  EXPECT_EQ(wheels->wheels[0].price, 0);
  EXPECT_EQ(wheels->wheels[1].wheel->name(), "Sport");
}

TEST_F(ProfileTest, InstanceLoadsOnceAndKeepsTheAsset) {
  const auto first = KZ_Settings::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KZ_Settings::Instance(), first);
  EXPECT_EQ(KZ_Settings::Instance(), first);
  // Three accesses, one request: the second and third were answered from the kept instance.
  EXPECT_EQ(resources.RequestCount("Settings"), 1u);
}

TEST_F(ProfileTest, WithNothingToLoadInstanceAsksAgainAtEveryAccess) {
  engine::AssetFolder empty;
  resources.SetAssetDirectory(empty.path());
  engine::LogCapture capture;
  for (int access = 0; access < 3; ++access) EXPECT_EQ(KZ_Settings::Instance(), nullptr);
  // A null result is not kept, so three accesses make three requests. That is what lets a file
  // written later be found.
  EXPECT_EQ(resources.RequestCount("Settings"), 3u);

  // The file turning up later is picked up by the next access.
  empty.Write("Settings", R"({"type": "KZ_Settings", "startCurrency": 7})");
  ASSERT_NE(KZ_Settings::Instance(), nullptr);
  EXPECT_EQ(KZ_Settings::Instance()->startCurrency, 7);
}

// The object is registered straight at the path with the wrong type. The result is null although
// the fixture's folder ships a settings file, and the failure is not kept: two accesses, two
// requests.
TEST_F(ProfileTest, AnAssetOfAnotherClassAtThePathIsNotTaken) {
  resources.Register("Settings", std::make_shared<KZ_PlayerCars>());
  EXPECT_EQ(KZ_Settings::Instance(), nullptr);
  EXPECT_EQ(KZ_Settings::Instance(), nullptr);
  EXPECT_EQ(resources.RequestCount("Settings"), 2u);
}

// Each engine is one run: what one run kept is not handed to the next.
TEST(SettingsInstance, IsKeptForOneEngineOnly) {
  // Each pass destroys its engine before the next is built. An instance surviving the first pass
  // would give 500 where the second expects 900.
  for (const int32_t start : {500, 900}) {
    engine::Engine e;
    auto settings = std::make_shared<KZ_Settings>();
    settings->startCurrency = start;
    e.Get<engine::Resources>().Register("Settings", settings);
    ASSERT_NE(KZ_Settings::Instance(), nullptr);
    EXPECT_EQ(KZ_Settings::Instance()->startCurrency, start);
  }
}

// One row per broken file. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct BrokenAsset {
  const char* name;
  const char* resourcePath;
  const char* text;
  const char* error;  // what the one error must say, besides the file's name
};

class BrokenAssetTest : public ProfileTest, public ::testing::WithParamInterface<BrokenAsset> {};

TEST_P(BrokenAssetTest, GivesOneErrorNamingTheFileAndFieldAndNoInstance) {
  engine::AssetFolder folder;
  resources.SetAssetDirectory(folder.path());
  const std::string file = folder.Write(GetParam().resourcePath, GetParam().text);

  engine::LogCapture capture;
  // A row breaks just one of the three assets, but all are asked for, so the same body serves
  // every row. The other two have no file in this folder and are null as well.
  EXPECT_EQ(KZ_Settings::Instance(), nullptr);
  EXPECT_EQ(KZ_PlayerCars::Instance(), nullptr);
  EXPECT_EQ(KZ_SelectableWheels::Instance(), nullptr);
  const auto errors = capture.lines();
  // Counts only errors that mention the written file, so log lines about the two absent assets
  // don't affect the count.
  const auto about = std::count_if(errors.begin(), errors.end(), [&](const engine::LogLine& line) {
    return line.level == LogLevel::Error && line.text.find(file) != std::string::npos;
  });
  EXPECT_EQ(about, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().error))
      << (capture.lines().empty() ? "no log" : capture.lines().front().text);
}

// Field paths count from zero: in UnknownSound the first clip resolves, so the error names
// crashedAudioClips[1]. The two large numbers hit different limits: 3000000000 is above int32's
// 2147483647, while 2147000000 fits but exceeds the cap of 1000000000. In MalformedJson the comma
// is missing after the first line, and the parser notices at the end of the next string: two
// spaces plus the 15 characters of the quoted key make column 17.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssetTest,
    ::testing::Values(
        BrokenAsset{"UnknownField", "Settings", R"({"type": "KZ_Settings", "startCurency": 5})",
                    R"(unknown field "startCurency")"},
        BrokenAsset{"TextForInt", "Settings", R"({"type": "KZ_Settings", "startCurrency": "10000"})",
                    R"(field "startCurrency": expected a whole number (int32))"},
        BrokenAsset{"IntBeyondInt32", "Settings", R"({"type": "KZ_Settings", "startDiamonds": 3000000000})",
                    R"(field "startDiamonds": 3000000000 is outside the int32 range)"},
        BrokenAsset{"NegativeStartBalance", "Settings", R"({"type": "KZ_Settings", "startCurrency": -500})",
                    R"(field "startCurrency": must not be negative)"},
        BrokenAsset{"StartBalanceNearTheInt32Limit", "Settings",
                    R"({"type": "KZ_Settings", "startCurrency": 2147000000})",
                    R"(field "startCurrency": must not exceed 1000000000)"},
        BrokenAsset{"NegativeCarPrice", "PlayerCars",
                    R"({"type": "KZ_PlayerCars", "playerCars": [{"car": "Player Cars/Coupe", "price": -1}]})",
                    R"(field "playerCars[0].price": must not be negative)"},
        BrokenAsset{"NegativeCarDiamonds", "PlayerCars",
                    R"({"type": "KZ_PlayerCars", "playerCars": [{"car": "Player Cars/Coupe", "diamond": -5}]})",
                    R"(field "playerCars[0].diamond": must not be negative)"},
        BrokenAsset{"NegativeMultiplier", "Settings", R"({"type": "KZ_Settings", "driftPointsMP": -2})",
                    R"(field "driftPointsMP": must not be negative)"},
        BrokenAsset{"NegativeWheelPrice", "SelectableWheels",
                    R"({"type": "KZ_SelectableWheels", "wheels": [{"wheel": "Wheels/Stock", "price": -100}]})",
                    R"(field "wheels[0].price": must not be negative)"},
        BrokenAsset{"UnknownSound", "Settings",
                    R"({"type": "KZ_Settings", "crashedAudioClips": ["Sounds/Crash1", "Sounds/Crash9"]})",
                    R"(field "crashedAudioClips[1]": no asset at "Sounds/Crash9")"},
        BrokenAsset{"MalformedJson", "Settings", "{\"type\": \"KZ_Settings\"\n  \"startCurrency\": 1}",
                    "malformed JSON: [json.exception.parse_error.101] parse error at line 2, column 17"},
        BrokenAsset{"UnknownCarTemplate", "PlayerCars",
                    R"({"type": "KZ_PlayerCars", "playerCars": [{"car": "Player Cars/Nope"}]})",
                    R"(field "playerCars[0].car": no asset at "Player Cars/Nope")"},
        BrokenAsset{"CarRecordWithoutCar", "PlayerCars",
                    R"({"type": "KZ_PlayerCars", "playerCars": [{"price": 5}]})",
                    R"(field "playerCars[0].car": every catalogue car needs its car template)"},
        BrokenAsset{
            "MistypedWheelPrice", "SelectableWheels",
            R"({"type": "KZ_SelectableWheels", "wheels": [{"wheel": "Wheels/Stock", "price": "free"}]})",
            R"(field "wheels[0].price")"}),
    [](const ::testing::TestParamInfo<BrokenAsset>& param) { return param.param.name; });

}  // namespace
