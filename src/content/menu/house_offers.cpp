#include "content/menu/house_offers.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/menu/garage.hpp"
#include "content/tracks/track_catalogue.hpp"
#include "content/tracks/track_outline.hpp"
#include "content/ui_parts.hpp"
#include "game/hud/track_picture.hpp"
#include "game/menu/KZ_MainMenuManager.hpp"
#include "game/menu/car_purchase.hpp"
#include "game/profile/KZ_PlayerCars.hpp"
#include "game/profile/owned_maps.hpp"
#include "platform/ads/ads.hpp"

namespace content {
namespace {

using engine::Handle;
using engine::Vec2;

// A coupe seen from the side, in the picture's own square: body, cabin and two wheels.
void DrawCarProfile(engine::LineArt& art, Vec2) {
  art.strokes.push_back({{{0.04f, 0.3f},
                          {0.04f, 0.5f},
                          {0.22f, 0.56f},
                          {0.36f, 0.82f},
                          {0.66f, 0.82f},
                          {0.8f, 0.56f},
                          {0.96f, 0.5f},
                          {0.96f, 0.3f}},
                         true,
                         4,
                         kAccentColor});
  for (const float x : {0.24f, 0.76f}) art.dots.push_back({{x, 0.28f}, 9, engine::Color::White(), kAccentColor});
}

std::optional<ads::HouseOffer> CarOffer(const Handle<KZ_MainMenuManager>& menu,
                                        const Handle<engine::GameObject>& screen) {
  const std::shared_ptr<const KZ_PlayerCars> catalogue = KZ_PlayerCars::Instance();
  if (!catalogue) return std::nullopt;
  const auto& cars = catalogue->playerCars;
  for (size_t i = 0; i < cars.size(); ++i) {
    const SelectablePlayerCars& car = cars[i];
    if (car.IsFree() || IsCarOwned(car)) continue;
    const bool diamonds = car.IsSoldForDiamondsOnly();
    const auto count = static_cast<int32_t>(cars.size());
    const auto index = static_cast<int32_t>(i);
    return ads::HouseOffer{{diamonds ? "ads.newCarForDiamonds" : "ads.newCar",
                            {car.car->name(), std::to_string(diamonds ? car.diamond : car.price)}},
                           &DrawCarProfile,
                           [menu, screen, index, count] {
                             if (!menu) return;
                             if (screen) CloseGarage(*screen);
                             menu->OpenMenu(menu->carSelectMenu.get());
                             // The showroom steps to the car as its arrows do.
                             menu->selectedPlayerCarIndex = index == 0 ? count - 1 : index - 1;
                             menu->SelectNext();
                           }};
  }
  return std::nullopt;
}

std::optional<ads::HouseOffer> TrackOffer(const Handle<KZ_MainMenuManager>& menu,
                                          const Handle<engine::GameObject>& screen) {
  const std::vector<std::string> owned = LoadOwnedMaps();
  for (const TrackEntry& track : Tracks()) {
    const TrackLayout& layout = track.layout;
    if (layout.mapPrice <= 0 || std::find(owned.begin(), owned.end(), layout.name) != owned.end()) continue;
    return ads::HouseOffer{
        {"ads.newTrack", {layout.name, std::to_string(layout.mapPrice)}},
        [outline = OutlineOf(layout)](engine::LineArt& art, Vec2 size) { DrawTrackPicture(outline, art, size); },
        [menu, screen] {
          if (!menu) return;
          if (screen) CloseGarage(*screen);
          menu->OpenMenu(menu->sceneSelectMenu.get());
        }};
  }
  return std::nullopt;
}

}  // namespace

void OfferUnownedItems(MenuParts& menu) {
  // The offers are the catalogue's, in every scene; opening one needs the menu, and does nothing once
  // it has gone.
  ads::Ads().SetHouseOffers([manager = Handle<KZ_MainMenuManager>(&menu.manager),
                             screen = Handle<engine::GameObject>(&menu.screen)]() -> std::optional<ads::HouseOffer> {
    if (std::optional<ads::HouseOffer> car = CarOffer(manager, screen)) return car;
    return TrackOffer(manager, screen);
  });
}

}  // namespace content
