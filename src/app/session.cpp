#include "app/session.hpp"

#include <cstdio>

#include "content/build_list.hpp"
#include "content/content.hpp"
#include "game/profile/KZ_API.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/prefs/open_preferences.hpp"
#include "platform/engine/prefs/profile_path.hpp"

namespace app {
namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}

int RunSession(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  if (!options.listScenes) {
    const std::string path = engine::ResolveProfilePath(options.profile);
    engineOptions.preferences = engine::OpenPreferences(path);
  }
  engine::Engine e(std::move(engineOptions));
  content::Register(e);

  if (options.listScenes) {
    for (const auto& scene : e.buildList().scenes()) std::printf("%d\t%s\n", scene.buildIndex, scene.name.c_str());
    return 0;
  }

  e.LoadScene(content::kStartSceneIndex);
  e.Step(kHeadlessFrame);
  e.RunFor(options.seconds, kHeadlessFrame);

  const engine::Scene& scene = e.activeScene();
  std::printf("Sideways: scene %d \"%s\" with %zu objects; ran %lld frames, %.2f s of game time\n",
              scene.buildIndex(), scene.name().c_str(), scene.objectCount(),
              static_cast<long long>(e.time().frameCount()), e.time().time());
  std::printf("Profile: %d coins, %d diamonds\n", KZ_API::GetCurrency(), KZ_API::GetDiamond());
  return 0;
}

}  // namespace app
