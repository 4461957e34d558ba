/*
 * Fills the engine's resources in one call: the profile's asset types first, then a car template,
 * a wheel template and one clip for each row of the table. The car's parts are not built here but
 * by the function its template holds, which works on the root it is given.
 */
#include "content/placeholder_assets.hpp"

#include "content/car_looks.hpp"

#include <memory>
#include <string>

#include "game/profile/profile_asset_types.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/engine/engine.hpp"

namespace content {
namespace {

struct PlaceholderClip {
  const char* path;
  const char* name;
  float seconds;
};

// Silent clips known by their length only, long enough for what plays them.
constexpr PlaceholderClip kClips[] = {
    {"Sounds/CountingPoints", "CountingPoints", 0.5f},
    {"Sounds/LabelSlide", "LabelSlide", 0.3f},
    {"Sounds/Crash1", "Crash1", 0.8f},
    {"Sounds/Crash2", "Crash2", 0.9f},
    {"Sounds/Crash3", "Crash3", 1.1f},
    {"Music/MainMenu", "MainMenu", 120.0f},
    {"Music/Gameplay", "Gameplay", 180.0f},
};

}  // namespace

void RegisterPlaceholderAssets(engine::Engine& engine) {
  engine::Resources& resources = engine.Get<engine::Resources>();
  RegisterProfileAssetTypes(resources);
  resources.Register("Player Cars/Coupe",
                     std::make_shared<engine::Template>("Coupe", [](engine::GameObject& root) {
                       // One plan goes to both calls, so the bodywork is made to the same
                       // measurements as the car beneath it.
                       const vehicle::CarSpec plan;
                       vehicle::BuildStandardCar(root, plan);
                       DressStandardCar(root, plan, {0.85f, 0.12f, 0.1f});
                       KZ_PlayerManager::AddTo(root);
                     }));
  // No build function is given: this wheel adds no parts of its own.
  resources.Register("Wheels/Stock", std::make_shared<engine::Template>("Stock", nullptr));
  for (const PlaceholderClip& clip : kClips)
    resources.Register(clip.path, std::make_shared<engine::AudioClip>(clip.name, clip.seconds));
}

}  // namespace content
