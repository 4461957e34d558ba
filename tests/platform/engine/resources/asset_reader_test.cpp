/*
 * Checks how JSON settings files become typed assets. Each test writes a Probe.json into a scratch
 * folder and loads it through Resources, which picks the parser by the file's "type" and hands it
 * an AssetReader. Good files must fill the fields and resolve resource paths to the very objects
 * registered in the fixture; bad ones must load as null and log an error with the file and the
 * field. The table of bad files holds one fault per entry.
 */
#include "platform/engine/resources/asset_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/resources/asset_folder.hpp"
#include "platform/engine/resources/probe_asset.hpp"

namespace engine {
namespace {

class AssetReaderTest : public ::testing::Test {
 protected:
  // Runs after all members are initialised, so the engine, the folder and the assets it registers
  // exist by now.
  AssetReaderTest() {
    resources.SetAssetDirectory(folder.path());
    resources.RegisterType("Probe", ParseProbe);
    resources.Register("Sounds/Crash1", crash1);
    resources.Register("Sounds/Crash2", crash2);
    resources.Register("Player Cars/Coupe", coupe);
  }

  // Null means that the load failed or gave another type. Use it for one text per test: a
  // successfully loaded file is kept by the loader, so a second text would not be read.
  std::shared_ptr<const Probe> LoadProbe(const std::string& text) {
    folder.Write("Probe", text);
    return std::dynamic_pointer_cast<const Probe>(resources.Load("Probe"));
  }

  AssetFolder folder;
  Engine e;
  // Refers into `e`, which therefore has to be declared first.
  Resources& resources = e.Get<Resources>();
  std::shared_ptr<AudioClip> crash1 = std::make_shared<AudioClip>("Crash1", 0.8f);
  std::shared_ptr<AudioClip> crash2 = std::make_shared<AudioClip>("Crash2", 0.7f);
  std::shared_ptr<Template> coupe = std::make_shared<Template>("Coupe", nullptr);
};

TEST_F(AssetReaderTest, ReadsEveryKindOfFieldAndResolvesReferences) {
  // The numbers sit on the limits: -2147483648 and 2147483647 are the ends of int32, and
  // 4294967295 is the top of uint32. The speed is written as 25 to show that a whole number is
  // accepted for a float, and the second item leaves out its model.
  auto probe = LoadProbe(R"({
    "type": "Probe", "count": -2147483648, "mask": 4294967295, "speed": 25, "on": false,
    "label": "drift", "clip": "Sounds/Crash1", "clips": ["Sounds/Crash2", "Sounds/Crash1"],
    "items": [{"price": 500, "model": "Player Cars/Coupe"}, {"price": 2147483647}]
  })");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, INT32_MIN);
  EXPECT_EQ(probe->mask, UINT32_MAX);
  EXPECT_FLOAT_EQ(probe->speed, 25.0f);
  EXPECT_FALSE(probe->on);
  EXPECT_EQ(probe->label, "drift");
  // Compares pointers: the reference must give the registered clip itself, not an equal one.
  EXPECT_EQ(probe->clip, crash1);
  ASSERT_EQ(probe->clips.size(), 2u);
  EXPECT_EQ(probe->clips[0], crash2);
  EXPECT_EQ(probe->clips[1], crash1);
  ASSERT_EQ(probe->items.size(), 2u);
  EXPECT_EQ(probe->items[0].price, 500);
  EXPECT_EQ(probe->items[0].model, coupe);
  EXPECT_EQ(probe->items[1].price, INT32_MAX);
  EXPECT_EQ(probe->items[1].model, nullptr);
}

TEST_F(AssetReaderTest, AbsentFieldsKeepTheirDefaults) {
  auto probe = LoadProbe(R"({"type": "Probe"})");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->count, 3);
  EXPECT_FLOAT_EQ(probe->speed, 1.5f);
  EXPECT_TRUE(probe->on);
  EXPECT_EQ(probe->label, "default");
  EXPECT_EQ(probe->clip, nullptr);
  EXPECT_TRUE(probe->items.empty());
}

// One broken file. `name` becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
struct BadFile {
  const char* name;
  const char* text;
  const char* error;  // a fragment the one error must hold, besides the file's name
};

class AssetReaderBadFileTest : public AssetReaderTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AssetReaderBadFileTest, GivesOneErrorNamingTheFileAndTheFieldAndLoadsNothing) {
  // Created before the load, so that it catches the error the load logs.
  LogCapture capture;
  EXPECT_EQ(LoadProbe(GetParam().text), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, (folder.path() / "Probe.json").string()));
  // The message printed on failure checks for an empty log first, because back() on an empty list
  // is undefined.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, GetParam().error))
      << (capture.lines().empty() ? "no log" : capture.lines().back().text);
}

// Range cases lie one step outside the limit, such as 2147483648 for int32, while 1e300 fits a
// double but not a float, whose largest value is about 3.4e38. Indexes in field names count from
// zero, so the misspelt key in the second record is items[1].prize. The lambda at the end names
// each test after its entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetReaderBadFileTest,
    ::testing::Values(
        BadFile{"UnknownField", R"({"type": "Probe", "cuont": 1})", R"(unknown field "cuont")"},
        BadFile{"UnknownRecordField", R"({"type": "Probe", "items": [{"price": 1}, {"prize": 2}]})",
                R"(unknown field "items[1].prize")"},
        BadFile{"TextForInt", R"({"type": "Probe", "count": "ten"})",
                R"(field "count": expected a whole number (int32), found "ten")"},
        BadFile{"FractionForInt", R"({"type": "Probe", "count": 1.5})", R"(field "count": expected a whole)"},
        BadFile{"AboveInt32", R"({"type": "Probe", "count": 2147483648})",
                R"(field "count": 2147483648 is outside the int32 range)"},
        BadFile{"BelowInt32", R"({"type": "Probe", "count": -2147483649})", "outside the int32 range"},
        BadFile{"NegativeMask", R"({"type": "Probe", "mask": -1})",
                R"(field "mask": -1 is outside the uint32)"},
        BadFile{"TextForFloat", R"({"type": "Probe", "speed": "fast"})",
                R"(field "speed": expected a number)"},
        BadFile{"HugeFloat", R"({"type": "Probe", "speed": 1e300})", "outside the float range"},
        BadFile{"NumberForBool", R"({"type": "Probe", "on": 1})", R"(field "on": expected true or false)"},
        BadFile{"NumberForText", R"({"type": "Probe", "label": 5})", R"(field "label": expected a text)"},
        BadFile{"MissingSound", R"({"type": "Probe", "clip": "Sounds/Crash9"})",
                R"(field "clip": no asset at "Sounds/Crash9")"},
        BadFile{"WrongKindOfResource", R"({"type": "Probe", "clip": "Player Cars/Coupe"})",
                R"(field "clip": resource "Player Cars/Coupe" is not of the kind)"},
        BadFile{"EscapingReference", R"({"type": "Probe", "clip": "../Probe"})",
                R"(field "clip": refused the resource path)"},
        BadFile{"BadArrayElement", R"({"type": "Probe", "clips": ["Sounds/Crash1", 7]})",
                R"(field "clips[1]": expected a resource path)"},
        BadFile{"RecordNotAnObject", R"({"type": "Probe", "items": [3]})",
                R"(field "items[0]": expected an object)"},
        BadFile{"ArrayExpected", R"({"type": "Probe", "items": {}})", R"(field "items": expected an array)"},
        BadFile{"MalformedJson", "{\"type\": \"Probe\",\n  \"count\": 1,\n}", "malformed JSON"},
        BadFile{"MissingType", R"({"count": 1})", R"(field "type" is missing)"},
        BadFile{"UnknownType", R"({"type": "Probes"})", R"(field "type": unknown asset type "Probes")"},
        BadFile{"NotAnObject", "[1, 2]", "expected a JSON object at the top"}),
    [](const ::testing::TestParamInfo<BadFile>& param) { return param.param.name; });

TEST_F(AssetReaderTest, MalformedJsonNamesTheLineAndColumn) {
  LogCapture capture;
  EXPECT_EQ(LoadProbe("{\"type\": \"Probe\",\n  \"count\": 1,\n}"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "line 3, column 1"))
      << (capture.lines().empty() ? "no log" : capture.lines().back().text);
}

TEST_F(AssetReaderTest, ParserRulesBeyondAFieldsKindFailTheSameWay) {
  resources.RegisterType("Named", [](AssetReader& in) {
    std::string name;
    in.Read("name", name);
    // An absent field leaves `name` as it was, so the rule fires for this file. The parser goes on
    // to return an object; the recorded failure is what makes Load give null.
    if (name.empty()) in.Fail("name", "a name is required");
    return std::make_shared<Probe>();
  });
  folder.Write("Named", R"({"type": "Named"})");
  LogCapture capture;
  EXPECT_EQ(resources.Load("Named"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, R"(field "name": a name is required)"));
}

}  // namespace
}  // namespace engine
