/*
 * Checks where Resources finds an asset and how often it does the work. A path can be served by a
 * registered object, by a factory or by a settings file in the asset folder, and the tests count
 * builds and parses to show that a result is made once and then reused. Failures are different:
 * they give null and an error, and the next request tries again. The last test covers how the
 * asset folder is picked when an Engine is created.
 */
#include "platform/engine/resources/resource_loader.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/engine/resources/asset_folder.hpp"
#include "platform/engine/resources/probe_asset.hpp"

namespace engine {
namespace {

class ResourceLoaderTest : public ::testing::Test {
 protected:
  ResourceLoaderTest() {
    resources.SetAssetDirectory(folder.path());
    // Wraps the plain parser to count its runs; capturing `this` is fine because the fixture
    // outlives the engine it owns.
    resources.RegisterType("Probe", [this](AssetReader& in) {
      ++parses;
      return ParseProbe(in);
    });
  }

  AssetFolder folder;
  Engine e;
  Resources& resources = e.Get<Resources>();
  int parses = 0;
};

TEST_F(ResourceLoaderTest, HandsOutRegisteredAssetsForTheCallerToCast) {
  auto clip = std::make_shared<AudioClip>("Crash1", 0.8f);
  resources.Register("Sounds/Crash1", clip);

  std::shared_ptr<Asset> loaded = resources.Load("Sounds/Crash1");
  EXPECT_EQ(std::dynamic_pointer_cast<AudioClip>(loaded), clip);
  // Load returns the base type, so a wrong guess about the kind shows up as a null cast.
  EXPECT_EQ(std::dynamic_pointer_cast<Template>(loaded), nullptr);
  EXPECT_EQ(resources.Load("Sounds/Crash1"), loaded);
  // Both Load calls above count, including the one that returned the same object; a path no one
  // asked for reads as 0.
  EXPECT_EQ(resources.RequestCount("Sounds/Crash1"), 2u);
  EXPECT_EQ(resources.RequestCount("Sounds/Crash2"), 0u);
}

TEST_F(ResourceLoaderTest, FactoryBuildsOnFirstRequestOnly) {
  int builds = 0;
  resources.RegisterFactory("Player Cars/Coupe", [&builds] {
    ++builds;
    return std::make_shared<Template>("Coupe", nullptr);
  });
  // Registering a factory builds nothing by itself.
  EXPECT_EQ(builds, 0);
  std::shared_ptr<Asset> first = resources.Load("Player Cars/Coupe");
  EXPECT_EQ(resources.Load("Player Cars/Coupe"), first);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(std::dynamic_pointer_cast<Template>(first)->name(), "Coupe");
}

TEST_F(ResourceLoaderTest, CodeRegistrationWinsOverAFileAtTheSamePath) {
  folder.Write("Settings", R"({"type": "Probe"})");
  auto registered = std::make_shared<Probe>();
  resources.Register("Settings", registered);
  EXPECT_EQ(resources.Load("Settings"), registered);
  // The file is valid and would have loaded, so zero parses shows that it was not consulted.
  EXPECT_EQ(parses, 0);
}

TEST_F(ResourceLoaderTest, SettingsFileIsParsedOnceAndKept) {
  folder.Write("Tuning/Probe", R"({"type": "Probe", "count": 7})");
  std::shared_ptr<Asset> first = resources.Load("Tuning/Probe");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<Probe>(first)->count, 7);
  // Same pointer as before, and the parse count stays at 1.
  EXPECT_EQ(resources.Load("Tuning/Probe"), first);
  EXPECT_EQ(parses, 1);
}

TEST_F(ResourceLoaderTest, MissingAssetGivesOneErrorNamingTheFileAndIsTriedAgain) {
  LogCapture capture;
  EXPECT_EQ(resources.Load("Settings"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, (folder.path() / "Settings.json").string()));

  folder.Write("Settings", R"({"type": "Probe"})");
  // The earlier miss is not remembered: once the file exists, the same path loads.
  EXPECT_NE(resources.Load("Settings"), nullptr);
}

TEST_F(ResourceLoaderTest, ASelfReferenceEndsWithAnErrorInsteadOfRecursing) {
  resources.RegisterType("Loop", [](AssetReader& in) {
    std::shared_ptr<const Probe> next;
    // Reading "next" asks for Loop while Loop itself is still being parsed. The loader has to
    // notice this, or the two calls would repeat until the stack ran out.
    in.Read("next", next);
    return std::make_shared<Probe>();
  });
  folder.Write("Loop", R"({"type": "Loop", "next": "Loop"})");
  LogCapture capture;
  EXPECT_EQ(resources.Load("Loop"), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "refers back to itself"));
}

TEST(ResourceFolder, ComesFromTheEnvironmentOrElseTheBuild) {
  const char* before = std::getenv("SIDEWAYS_ASSETS");
  // Copied at once, because changing the environment may invalidate the pointer getenv returned.
  // `before` is used afterwards only to tell an unset variable from an empty one.
  const std::string saved = before ? before : "";
  ::unsetenv("SIDEWAYS_ASSETS");
  {
    // A new Engine is made after each change to the variable, so each one picks its folder under
    // the setting being tested.
    Engine e;
    EXPECT_EQ(e.Get<Resources>().assetDirectory(), SIDEWAYS_ASSET_DIR);
  }
  ::setenv("SIDEWAYS_ASSETS", "/opt/sideways/assets", 1);
  {
    Engine e;
    EXPECT_EQ(e.Get<Resources>().assetDirectory(), "/opt/sideways/assets");
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow.
  if (before) {
    ::setenv("SIDEWAYS_ASSETS", saved.c_str(), 1);
  } else {
    ::unsetenv("SIDEWAYS_ASSETS");
  }
}

}  // namespace
}  // namespace engine
