#include "content/menu/main_menu.hpp"

#include "content/build_list.hpp"
#include "content/options_panel.hpp"
#include "content/menu/house_offers.hpp"
#include "content/menu/menu_panels.hpp"
#include "content/menu/showroom_stage.hpp"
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

constexpr float kCameraPitch = 15;  // degrees: a little above the roof line
constexpr float kCameraYaw = 150;   // degrees: the first view is of the car's front three-quarters
constexpr engine::Color kRoomShade{0.05f, 0.05f, 0.06f, 1};  // behind nothing: the room hides the sky

KZ_ShowroomCamera& BuildShowroomCamera(engine::Scene& scene, engine::GameObject& spot) {
  engine::GameObject& camera = Place(scene, "Main Camera", {0, 3, 8});  // it glides into its orbit
  camera.setTag(engine::Camera::kMainCameraTag);
  auto& view = camera.AddComponent<engine::Camera>();
  view.setFarClipPlane(600);
  view.setClearFlags(engine::CameraClear::SolidColor);
  view.setBackgroundColor(kRoomShade);
  camera.AddComponent<engine::AudioListener>();
  auto& orbit = camera.AddComponent<KZ_ShowroomCamera>();
  orbit.target = &spot;
  orbit.orbitX = kCameraYaw;
  orbit.orbitY = kCameraPitch;
  orbit.maxFrameDistance = kShowroomHalfSize - 3.5f;  // the orbit stays clear of the walls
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

// The garage's class buttons and its shop panels stand beside the car: the camera frames the car
// in the width they leave free.
void FrameCarBesideGarage(KZ_ShowroomCamera& orbit, engine::GameObject& screen) {
  engine::Transform* garage = screen.transform().Find(kGaragePanelName);
  if (!garage) return;
  for (engine::Transform* part : garage->children())
    if (part->gameObject().GetComponent<engine::RectTransform>()) orbit.framedBeside.push_back(&part->gameObject());
}

}  // namespace

void BuildMainMenu(engine::Scene& scene) {
  engine::GameObject& spot = BuildShowroomStage(scene);
  KZ_ShowroomCamera& orbit = BuildShowroomCamera(scene, spot);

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
  FrameCarBesideGarage(orbit, menu.screen);
  AddSceneMusic(scene, Playlist::Menu);
  AddOptionsApplier(scene);
}

}  // namespace content
