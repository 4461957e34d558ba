/*
 * Checks the rules for resource paths, first on the function that judges a path and then through
 * the loader. ResourcePathProblem gives a result that tests true when a path is refused. The
 * loader test places a loadable file outside the asset folder, so a path that slipped through
 * would return an asset instead of null.
 */
#include "platform/engine/resources/resource_path.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/resources/asset_folder.hpp"
#include "platform/engine/resources/probe_asset.hpp"

namespace engine {
namespace {

TEST(ResourcePath, AcceptsRelativeSlashSeparatedNames) {
  // Dots inside a longer name are allowed; only a whole segment of "." or ".." is refused.
  for (const char* path : {"Settings", "Player Cars/Coupe", "Sounds/Crash1", "a/b/c", "..hidden", "x..y"})
    EXPECT_FALSE(ResourcePathProblem(path)) << path;
}

TEST(ResourcePath, RefusesAnythingThatCouldLeaveTheFolder) {
  for (const char* path : {"", "/etc/passwd", "../outside", "Sounds/../../outside", "..", "./Settings",
                           "Sounds\\Crash1", "Sounds//Crash1", "Sounds/", "Sounds/."})
    EXPECT_TRUE(ResourcePathProblem(path)) << path;
  // The length of 9 carries the view past the embedded NUL; without it the path would be just
  // "Set".
  EXPECT_TRUE(ResourcePathProblem(std::string_view("Set\0tings", 9)));
}

// A real settings file just outside the asset folder stays out of reach.
TEST(ResourcePath, LoaderNeverReadsOutsideTheAssetFolder) {
  AssetFolder folder;
  std::ofstream(folder.outside() / "secret.json") << R"({"type": "Probe"})";
  Engine e;
  auto& resources = e.Get<Resources>();
  resources.SetAssetDirectory(folder.path());
  resources.RegisterType("Probe", ParseProbe);

  LogCapture capture;
  const std::string absolute = (folder.outside() / "secret").string();
  // No ".json" here, as the loader adds it. "Sub/../../secret" climbs out after first going down,
  // so looking at the start of the path alone would miss it.
  for (const std::string& path : {std::string("../secret"), std::string("Sub/../../secret"), absolute}) {
    EXPECT_EQ(resources.Load(path), nullptr) << path;
  }
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused the resource path \"../secret\""));

  // Registration obeys the same rule, even though no file is involved.
  resources.Register("../secret", std::make_shared<Probe>());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot register at \"../secret\""));
}

}  // namespace
}  // namespace engine
