// The lobby's room list with 50 rooms listed: one room list update (a room's head count changes)
// rebuilds every row, and the frame after it sweeps the old rows away. Headless.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/engine/engine.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRooms = 50;

network::RoomInfo Room(int n, uint8_t players) {
  network::RoomInfo room;
  room.name = "Room_" + std::to_string(n);
  room.playerCount = players;
  room.maxPlayers = 4;
  room.customProperties = {{"scene", std::string("Harbour")}};
  return room;
}

void BM_RoomListUpdateWith50Rooms(benchmark::State& state) {
  engine::Engine e;
  content::Register(e);
  e.LoadScene(scenes::kLobby);
  e.RunFrames(2, kFrame);
  KZ_NetLobbyManager& lobby = *KZ_NetLobbyManager::Instance();
  lobby.OpenMenu(lobby.roomListPanel.get());
  std::vector<network::RoomInfo> all;
  for (int n = 0; n < kRooms; ++n) all.push_back(Room(n, 1));
  lobby.OnRoomListUpdate(all);
  e.Step(kFrame);
  int tick = 0;
  for (auto _ : state) {
    const int n = tick++ % kRooms;
    lobby.OnRoomListUpdate({Room(n, static_cast<uint8_t>(1 + tick % 3))});
    e.Step(kFrame);  // the old rows go at the end of this frame
  }
  if (lobby.roomRowCount() != kRooms) state.SkipWithError("the list lost rows");
}
BENCHMARK(BM_RoomListUpdateWith50Rooms)->Unit(benchmark::kMicrosecond);

}  // namespace
