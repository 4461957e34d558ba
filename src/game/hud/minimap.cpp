#include "game/hud/minimap.hpp"

#include "game/race/KZ_GameplayManager.hpp"
#include "game/race/KZ_PlayerManager.hpp"
#include "platform/vehicle/vehicle.hpp"

void Minimap::OnLateFrame() {
  engine::LineArt* picture = art.get();
  const KZ_GameplayManager* manager = KZ_GameplayManager::Instance();
  if (!picture || !manager) return;
  std::vector<engine::LineArt::Dot>& dots = picture->dots;
  size_t n = 0;
  // Reused in place: the list grows only when a car joins.
  const auto place = [&](const engine::GameObject& car, const engine::LineArt::Dot& look) {
    if (n == dots.size()) dots.push_back(look);
    dots[n] = look;
    dots[n++].at = frame.ToPicture(car.transform().position());
  };
  const vehicle::VehicleController* local = manager->currentPlayerCar();
  // Every car in the race is registered (online the room's, offline the rivals'), the local one among
  // them; offline without rivals none is, and only the local car races.
  for (const auto& [viewId, registered] : manager->allNetworkPlayers) {
    const KZ_PlayerManager* scorer = registered.get();
    if (scorer && (!local || &scorer->gameObject() != &local->gameObject())) place(scorer->gameObject(), otherCar);
  }
  if (local) place(local->gameObject(), localCar);
  dots.resize(n);
}
