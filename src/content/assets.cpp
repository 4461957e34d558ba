/*
 * Passes the engine's resource registry through the registration function of one content area
 * after another, settings asset types first and the mixer last.
 */
#include "content/assets.hpp"

#include "content/cars/decal_designs.hpp"
#include "content/cars/player_cars.hpp"
#include "content/free_roam/walker.hpp"
#include "content/scenery/surface_textures.hpp"
#include "content/sounds/game_mixer.hpp"
#include "content/sounds/sound_bank.hpp"
#include "game/ads/KZ_Ads.hpp"
#include "game/profile/profile_asset_types.hpp"
#include "platform/engine/engine.hpp"

namespace content {

void RegisterAssets(engine::Engine& engine) {
  // Bound by reference, so the calls below register into the engine's own Resources and not a
  // copy.
  engine::Resources& resources = engine.Get<engine::Resources>();
  RegisterProfileAssetTypes(resources);
  RegisterAdsAssetTypes(resources);
  RegisterPlayerCars(resources);
  RegisterWalker(resources);
  RegisterDecalTextures(resources);
  RegisterSurfaceTextures(resources);
  RegisterSounds(resources);
  // Takes the engine itself, not just its resources.
  RegisterGameMixer(engine);
}

}  // namespace content
