#include "app/online_start.hpp"

#include "game/profile/preference_keys.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app {

void OnlineStart::OnEnabled() { network::Client().AddCallbackTarget(*this); }

void OnlineStart::OnDisabled() { network::Client().RemoveCallbackTarget(*this); }

void OnlineStart::OnStarted() {
  const auto stored = network::NetworkSettingsAsset::Load(engine().Get<engine::Resources>());
  network::NetworkSettings settings = stored ? stored->settings : network::NetworkSettings{};
  settings.address = plan.host;
  settings.port = plan.port;
  engine::Log().Info("Online: connecting to " + plan.host + ":" + std::to_string(plan.port));
  // Guests load whatever the host loads, and a late joiner the room's current track.
  network::Client().SetAutomaticallySyncScene(true);
  network::Client().Connect(settings);
}

network::RoomOptions OnlineStart::RoomOptions() const {
  network::RoomOptions options;
  options.maxPlayers = kMaxPlayers;
  options.playerTtlMs = kRejoinWindowMs;
  options.emptyRoomTtlMs = kRejoinWindowMs;
  return options;
}

void OnlineStart::OnConnectedToMaster() {
  if (plan.room) {
    network::Client().JoinOrCreateRoom(*plan.room, RoomOptions());
  } else {
    network::Client().JoinRandomRoom({}, kMaxPlayers);
  }
}

void OnlineStart::OnJoinRandomFailed(network::ErrorCode, std::string_view) {
  // Nobody is waiting: open a room of our own for the next player to find.
  const uint64_t tag = engine().random().NextU64() % 100000;
  network::Client().CreateRoom("Room_" + std::to_string(tag), RoomOptions());
}

void OnlineStart::OnJoinRoomFailed(network::ErrorCode code, std::string_view message) {
  Fail("cannot join room '" + plan.room.value_or("") + "': " + std::string(net::ErrorCodeName(code)) + " (" +
       std::string(message) + ")");
}

void OnlineStart::OnCreateRoomFailed(network::ErrorCode code, std::string_view message) {
  Fail("cannot open a room: " + std::string(net::ErrorCodeName(code)) + " (" + std::string(message) + ")");
}

void OnlineStart::OnJoinedRoom() {
  joined_ = true;
  const network::Room* room = network::Client().room();
  engine::Log().Info("Online: in room '" + (room ? room->name : std::string()) + "' as actor " +
                     std::to_string(network::Client().localPlayer().actorNumber));
  if (network::Client().isHost()) network::Client().LoadLevel(plan.track);
}

void OnlineStart::OnDisconnected(network::DisconnectCause cause) {
  if (!joined_) {
    Fail("cannot reach the relay at " + plan.host + ":" + std::to_string(plan.port) + ": " +
         std::string(network::DisconnectCauseName(cause)));
    return;
  }
  // Once in a room the race ends itself; a run nobody watches ends with it.
  if (cause != network::DisconnectCause::ClosedByClient && quitWhenLost)
    Fail("the race is lost with " + network::Client().disconnectReason());
}

void OnlineStart::Fail(const std::string& why) {
  if (failed_) return;
  failed_ = true;
  engine::Log().Error("Online: " + why);
  engine().Quit();
}

OnlineStart& StartOnline(engine::Engine& e, OnlinePlan plan) {
  vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, true);
  engine::GameObject& holder = e.CreateObject("Online Start");
  e.KeepAlive(holder);
  auto& start = holder.AddComponent<OnlineStart>();
  start.plan = std::move(plan);
  return start;
}

}  // namespace app
