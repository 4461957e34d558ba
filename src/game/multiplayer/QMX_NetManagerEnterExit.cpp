/*
 * Takes the free-roam scene from its start to a spawned walker. Going online is a chain of
 * callbacks: a handler shows a status and sends the request whose answer calls the next one, so
 * the object must be registered as a callback target for the chain to advance. Spawn stands
 * outside that chain; OnStarted calls it only when offline, and spawned_ keeps a second walker
 * from being built.
 */
#include "game/multiplayer/QMX_NetManagerEnterExit.hpp"

#include <string>

#include "game/multiplayer/free_roam_texts.hpp"
#include "game/multiplayer/lobby_connection.hpp"
#include "game/profile/preference_keys.hpp"
#include "platform/enterexit/enterexit.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

// The status stays until the next step replaces it.
void ShowStatus(std::string_view key) {
  vehicle::InformationLabel::Show("", 0);
  localization::Show(vehicle::InformationLabel::Get().label(), {key});
}

std::string Numbered(std::string_view prefix, int below) {
  return std::string(prefix) + std::to_string(engine::Engine::Current().random().Range(0, below));
}

}  // namespace

network::RoomOptions QMX_NetManagerEnterExit::RoomOptions() {
  network::RoomOptions options;
  options.maxPlayers = kMaxPlayers;
  options.visible = true;
  options.open = true;
  return options;
}

void QMX_NetManagerEnterExit::OnEnabled() {
  network::Client().AddCallbackTarget(*this);
  listening_ = true;
}

void QMX_NetManagerEnterExit::OnDisabled() {
  if (listening_) network::Client().RemoveCallbackTarget(*this);
  listening_ = false;
}

void QMX_NetManagerEnterExit::OnStarted() {
  // Set before the early returns below, so both the offline and the online path start from the
  // same look. OnJoinedRoom may show enableOnJoin again right after, so this has to come first.
  ShowAll(enableOnJoin, false);
  ShowAll(disableOnJoin, true);
  if (!vehicle::PreferenceHelper::GetBool(engine().preferences(), keys::kMultiplayer, true)) {
    Spawn();
    return;
  }
  // The room was entered before this scene started, so the join handler is called by hand instead
  // of waiting for a callback.
  if (network::Client().inRoom()) {
    OnJoinedRoom();
    return;
  }
  ConnectToServer();
}

void QMX_NetManagerEnterExit::ConnectToServer() {
  if (!network::Client().isConnectedAndReady()) ConnectToNet();
}

void QMX_NetManagerEnterExit::ConnectToNet() {
  engine::Log().Info("Connecting to server");
  ShowStatus(free_roam_texts::kEnteringLobby);
  engine::Preferences& prefs = engine().preferences();
  network::NetworkClient& client = network::Client();
  // value_or evaluates its argument first, so a random number is drawn even when a known nickname
  // is used.
  client.SetNickname(lobby_connection::KnownNickname(prefs).value_or(Numbered(kNicknamePrefix, kNicknameNumbers)));
  client.Connect(lobby_connection::LobbyRelay(prefs));
}

void QMX_NetManagerEnterExit::OnConnectedToMaster() {
  engine::Log().Info("Connected to server");
  engine::Log().Info("Entering to lobby");
  ShowStatus(free_roam_texts::kEnteringLobby);
  network::Client().JoinLobby();
}

void QMX_NetManagerEnterExit::OnJoinedLobby() {
  engine::Log().Info("Entered to lobby");
  ShowStatus(free_roam_texts::kJoiningRandomRoom);
  network::Client().JoinRandomRoom();
}

void QMX_NetManagerEnterExit::OnJoinRandomFailed(network::ErrorCode, std::string_view) {
  engine::Log().Info("Entered to lobby");
  ShowStatus(free_roam_texts::kCreatingNewRoom);
  // The random number can repeat a name already taken, since only 0 to 998 are drawn;
  // join-or-create then enters that room instead of failing on the duplicate.
  network::Client().JoinOrCreateRoom(Numbered(kRoomPrefix, kRoomNumbers), RoomOptions());
}

void QMX_NetManagerEnterExit::OnJoinedRoom() {
  ShowStatus({});
  ShowAll(enableOnJoin, true);
}

void QMX_NetManagerEnterExit::OnCreatedRoom() { ShowAll(enableOnJoin, true); }

engine::GameObject* QMX_NetManagerEnterExit::SpawnPoint() const {
  const int32_t actor = network::Client().localPlayer().actorNumber;
  // With 4 spots, actor 1 takes index 0, actor 4 index 3 and actor 5 index 0 again. An actor
  // number below 1 takes the first spot, which also keeps actor - 1 from going negative before the
  // cast to size_t.
  if (spawnPoints.empty() || actor < 1) return spawnPoints.empty() ? spawnPos.get() : spawnPoints.front().get();
  return spawnPoints[static_cast<size_t>(actor - 1) % spawnPoints.size()].get();
}

void QMX_NetManagerEnterExit::Spawn() {
  if (spawned_ || !player) return;
  const engine::GameObject* point = SpawnPoint();
  const engine::Vec3 position = point ? point->transform().position() : engine::Vec3{};
  const engine::Quat rotation = point ? point->transform().rotation() : engine::Quat{};
  network::NetworkClient& client = network::Client();
  engine::GameObject* walker = client.inRoom() ? client.Instantiate(player->name(), position, rotation, 0, {})
                                               : &engine().Instantiate(*player, position, rotation);
  // Nothing was built, so spawned_ stays empty and disableOnJoin stays shown; a later call can try
  // again.
  if (!walker) return;
  auto* controller = walker->GetComponent<enterexit::EnterExitPlayer>();
  if (!controller) {
    engine::Log().Error("QMX_NetManagerEnterExit: the walker template '" + player->name() + "' has no EnterExitPlayer");
    return;
  }
  spawned_ = controller;
  if (enterexit::EnterExitManager* manager = enterexit::EnterExitManager::Instance()) manager->SetActivePlayer(controller);
  ShowAll(disableOnJoin, false);
}

void QMX_NetManagerEnterExit::ShowAll(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
