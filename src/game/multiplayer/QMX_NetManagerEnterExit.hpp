#pragma once
// The free-roam scene's way online: without a lobby screen it connects (with the lobby's relay and
// nickname, else a fresh "New Player N"), joins any open room or makes "New Room N", and spawns the
// player's walker over the network when asked (the scene's PLAY button). Offline (the stored
// "Multiplayer" off) nothing connects and the walker is spawned here at once.
//
// Connection: not connected -> connecting -> connected to the master server -> in the lobby ->
// joining a random room -> (none free) joining or creating a freshly named room -> in a room
// (enableOnJoin shown) -> walker spawned (disableOnJoin hidden). A client already in a room when the
// scene starts (it came through the command line's --online) is treated as just joined; one already
// connected and ready asks for nothing. A failed join-or-create, a failed lobby join and a
// disconnection have no reaction here.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace enterexit {
class EnterExitPlayer;
}

class QMX_NetManagerEnterExit : public engine::Component,
                                public engine::SceneSingleton<QMX_NetManagerEnterExit>,
                                public network::ConnectionCallbacks,
                                public network::LobbyCallbacks,
                                public network::MatchmakingCallbacks {
 public:
  static constexpr uint8_t kMaxPlayers = 4;
  static constexpr std::string_view kNicknamePrefix = "New Player ";
  static constexpr std::string_view kRoomPrefix = "New Room ";
  static constexpr int kNicknameNumbers = 99999;  // drawn from 0 up to, not including, this
  static constexpr int kRoomNumbers = 999;

  // The walker template; its name is the resource path the network builds it from.
  std::shared_ptr<const engine::Template> player;
  engine::Handle<engine::GameObject> spawnPos;
  // One spot per seat of the room, so that walkers do not spawn inside each other: actor n takes
  // spot (n - 1) mod their number. Empty: spawnPos for everyone.
  std::vector<engine::Handle<engine::GameObject>> spawnPoints;
  std::vector<engine::Handle<engine::GameObject>> enableOnJoin;
  std::vector<engine::Handle<engine::GameObject>> disableOnJoin;

  // Visible, open, at most four players, in the default lobby, no properties.
  static network::RoomOptions RoomOptions();

  // Builds the walker here (offline) or for the whole room, makes it the active player and hides
  // disableOnJoin. Once per scene.
  void Spawn();
  // The walker spawned here, or null.
  enterexit::EnterExitPlayer* spawned() const { return spawned_.get(); }
  // Where the walker of this machine's seat starts.
  engine::GameObject* SpawnPoint() const;

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;

  void OnConnectedToMaster() override;
  void OnJoinedLobby() override;
  void OnJoinRandomFailed(network::ErrorCode code, std::string_view message) override;
  void OnJoinedRoom() override;
  void OnCreatedRoom() override;

 private:
  void ConnectToServer();
  void ConnectToNet();
  static void ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown);

  engine::Handle<enterexit::EnterExitPlayer> spawned_;
  bool listening_ = false;
};
