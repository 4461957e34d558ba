#include "content/menu/main_menu.hpp"

#include "content/build_list.hpp"
#include "content/chase_camera.hpp"
#include "content/options_panel.hpp"
#include "content/menu/house_offers.hpp"
#include "content/menu/menu_panels.hpp"
#include "content/scene_music.hpp"
#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/ads/AdPause.hpp"
#include "game/ads/AdsInitialization2.hpp"
#include "game/ads/KZ_Ads.hpp"
#include "game/ads/banner_placements.hpp"
#include "game/ads/connectivity_check.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/menu/KZ_ShowroomCamera.hpp"
#include "platform/ads/ads.hpp"
#include "game/profile/AddCoins.hpp"

namespace content {
namespace {

constexpr float kFloorRadius = 9;  // m: room round the longest car
constexpr float kCameraPitch = 15;  // degrees: a little above the roof line
constexpr float kCameraYaw = 150;   // degrees: the first view is of the car's front three-quarters

// The turntable the cars stand on, and lamps that light them from the camera's side and above.
engine::GameObject& BuildShowroomStage(engine::Scene& scene) {
  AddDaylight(scene, false);
  engine::GameObject& floor = Place(scene, "Showroom Floor", {0, -0.05f, 0});
  Paint(floor, engine::Primitive::Cylinder(kFloorRadius, 0.1f), {0.16f, 0.17f, 0.2f}, "Showroom Floor");
  floor.AddComponent<engine::BoxCollider>(engine::Vec3{2 * kFloorRadius, 0.1f, 2 * kFloorRadius});
  engine::GameObject& ground = Place(scene, "Showroom Ground", {0, -0.11f, 0});
  Paint(ground, engine::Primitive::Plane(400, 400), {0.32f, 0.34f, 0.36f}, "Showroom Ground");
  for (const auto& [name, position] : {std::pair{"Key Lamp", engine::Vec3{-5, 6, -6}},
                                       std::pair{"Fill Lamp", engine::Vec3{6, 5, 4}}}) {
    auto& lamp = Place(scene, name, position).AddComponent<engine::Light>(engine::LightType::Point);
    lamp.setRange(18);
    lamp.setIntensity(1.2f);
  }
  return Place(scene, "Showroom Spot", {0, 0.6f, 0});
}

KZ_ShowroomCamera& BuildShowroomCamera(engine::Scene& scene, engine::GameObject& spot) {
  engine::GameObject& camera = Place(scene, "Main Camera", {0, 3, 8});  // it glides into its orbit
  camera.setTag(engine::Camera::kMainCameraTag);
  camera.AddComponent<engine::Camera>().setFarClipPlane(600);
  camera.AddComponent<engine::AudioListener>();
  auto& orbit = camera.AddComponent<KZ_ShowroomCamera>();
  orbit.target = &spot;
  orbit.orbitX = kCameraYaw;
  orbit.orbitY = kCameraPitch;
  return orbit;
}

// With ads on, the panels and the top bar start below the top banner; the drag area and the popups
// keep the whole screen.
void KeepClearOfTheBanner(engine::GameObject& screen) {
  if (!KZ_Ads::AdsOn()) return;
  for (const char* name : {"Car Select Panel", "Track Select Panel", "Online Panel", "Credits Panel", "Options Panel",
                           "Loading Panel", kGaragePanelName, "Top Bar"}) {
    engine::Transform* panel = screen.transform().Find(name);
    if (!panel) continue;
    auto* rect = panel->gameObject().GetComponent<engine::RectTransform>();
    rect->sizeDelta.y = -ads::kTopBannerHeight;
    rect->anchoredPosition.y = -ads::kTopBannerHeight / 2;
  }
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  engine::GameObject& spot = BuildShowroomStage(scene);
  BuildShowroomCamera(scene, spot);

  engine::GameObject& canvas = engine::Engine::Current().CreateObject(kMainMenuName, &scene);
  canvas.AddComponent<engine::Canvas>();
  auto& manager = canvas.AddComponent<KZ_MainMenuManager>();
  manager.spawnPoint = &spot;
  MenuParts menu{canvas, SafeArea(canvas), manager, canvas.AddComponent<AddCoins>()};
  canvas.AddComponent<CheckNetwork>();  // the panels hand it what the internet shows or hides
  // In drawing order: the drag area lies under everything, the balances and the popups over the panels.
  BuildShowroomDragArea(menu);
  BuildCarSelectPanel(menu);
  BuildTrackSelectPanel(menu);
  BuildOnlinePanel(menu);
  BuildCreditsPanel(menu);
  BuildOptionsPanel(menu);
  BuildLoadingPanel(menu);
  BuildGaragePanel(menu);
  BuildTopBar(menu);
  BuildPopups(menu);
  KeepClearOfTheBanner(menu.screen);
  // The ads: started, the banner up, the game held while a card covers it, offers of the catalogue.
  canvas.AddComponent<AdsInitialization2>();
  canvas.AddComponent<BannerGen2>();
  canvas.AddComponent<AdPause>();
  OfferUnownedItems(menu);
  AddSceneMusic(scene, Playlist::Menu);
  AddOptionsApplier(scene);
}

}  // namespace content
