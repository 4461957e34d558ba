/*
 * Carries a run into an online race through a chain of network callbacks: starting connects, the
 * connection asks for a room, a failed random join opens a new one, and entering the room makes
 * the host load the track. Errors along the way end in Fail, which acts once. `joined_` decides
 * whether a dropped link may be tried again, and `notice_` holds the one notice on screen, if
 * there is one. The plan has to be set before OnStarted reads it.
 */
#include "app/online_start.hpp"

#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/hud/hud_texts.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/race/KZ_GameplayManager.hpp"
#include "game/scene_indices.hpp"
#include "platform/localization/localization.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace app {

void OnlineStart::OnEnabled() {
  network::Client().AddCallbackTarget(*this);
  // The subscription captures `this`, so OnDisabled must undo it with the id kept here before the
  // component goes away.
  refusedId_ = KZ_GameplayManager::OnRaceCallRefused.Subscribe(
      [this](std::string_view method, std::string_view why) { RaceCallRefused(method, why); });
}

void OnlineStart::OnDisabled() {
  network::Client().RemoveCallbackTarget(*this);
  KZ_GameplayManager::OnRaceCallRefused.Unsubscribe(refusedId_);
}

void OnlineStart::OnStarted() {
  const auto stored = network::NetworkSettingsAsset::Load(engine().Get<engine::Resources>());
  // Without a stored asset the defaults serve. Either way the plan's address and port win, and the
  // result stays in `settings_` so that OnDisconnected can connect again with the same values.
  settings_ = stored ? stored->settings : network::NetworkSettings{};
  settings_.address = plan.host;
  settings_.port = plan.port;
  engine::Log().Info("Online: connecting to " + plan.host + ":" + std::to_string(plan.port));
  // A relay that never answers keeps the run here for seconds: the player may give up sooner.
  ShowNotice({texts::kConnecting, {plan.host + ":" + std::to_string(plan.port)}}, {"Cancel Button", texts::kCancel});
  // Guests load whatever the host loads, and a late joiner the room's current track.
  network::Client().SetAutomaticallySyncScene(true);
  // Counted before connecting, so the first attempt is number 1 and a limit of 3 leaves two more.
  ++connections_;
  network::Client().Connect(settings_);
}

// The player's slot and the empty room are asked to last equally long, since a kept slot is of no
// use once its room is gone.
network::RoomOptions OnlineStart::RoomOptions() const {
  network::RoomOptions options;
  options.maxPlayers = kMaxPlayers;
  options.playerTtlMs = kRejoinWindowMs;
  options.emptyRoomTtlMs = kRejoinWindowMs;
  return options;
}

void OnlineStart::OnConnectedToMaster() {
  // A named room is joined or made in one request, so it does not matter which player arrives
  // first. Without a name, finding no room is handled in OnJoinRandomFailed.
  if (plan.room) {
    network::Client().JoinOrCreateRoom(*plan.room, RoomOptions());
  } else {
    network::Client().JoinRandomRoom({}, kMaxPlayers);
  }
}

void OnlineStart::OnJoinRandomFailed(network::ErrorCode, std::string_view) {
  // Nobody is waiting: open a room of our own for the next player to find.
  const uint64_t tag = engine().random().NextU64() % 100000;
  // The tag runs from 0 to 99999 without padding: a draw of 1234567 gives Room_34567. If the room
  // is refused, OnCreateRoomFailed ends the try; no second tag is drawn.
  network::Client().CreateRoom("Room_" + std::to_string(tag), RoomOptions());
}

void OnlineStart::OnJoinRoomFailed(network::ErrorCode code, std::string_view message) {
  // The fallback to an empty name covers a failed join in a run whose plan names no room.
  const std::string room = plan.room.value_or(""), named(net::ErrorCodeName(code)), detail(message);
  Fail("cannot join room '" + room + "': " + named + " (" + detail + ")", {texts::kCannotJoinRoom, {room, named, detail}});
}

void OnlineStart::OnCreateRoomFailed(network::ErrorCode code, std::string_view message) {
  const std::string named(net::ErrorCodeName(code)), detail(message);
  Fail("cannot open a room: " + named + " (" + detail + ")", {texts::kCannotOpenRoom, {named, detail}});
}

void OnlineStart::OnJoinedRoom() {
  // From here on a lost connection is final for this class: OnDisconnected no longer connects
  // again.
  joined_ = true;
  if (engine::GameObject* notice = notice_.get()) engine().Destroy(notice);
  const network::Room* room = network::Client().room();
  engine::Log().Info("Online: in room '" + (room ? room->name : std::string()) + "' as actor " +
                     std::to_string(network::Client().localPlayer().actorNumber));
  // Guests do nothing here, because the scene sync switched on in OnStarted brings them to the
  // host's level.
  if (network::Client().isHost()) network::Client().LoadLevel(plan.track);
}

void OnlineStart::OnDisconnected(network::DisconnectCause cause) {
  // The run closed the connection itself (the way back, or its end): nothing failed.
  if (cause == network::DisconnectCause::ClosedByClient) return;
  // Only a lost connection is worth another try; other causes go straight to the failure below.
  // With a limit of 3, losing the third connection also ends there.
  if (!joined_ && cause == network::DisconnectCause::ConnectionLost && connections_ < kConnections) {
    ++connections_;
    engine::Log().Warning("Online: lost the relay at " + plan.host + ":" + std::to_string(plan.port) +
                          " before joining a room; connecting again (" + std::to_string(connections_) + " of " +
                          std::to_string(kConnections) + ")");
    network::Client().Connect(settings_);
    return;
  }
  if (!joined_) {
    const std::string relay = plan.host + ":" + std::to_string(plan.port), named(network::DisconnectCauseName(cause));
    Fail("cannot reach the relay at " + relay + ": " + named, {texts::kCannotReachRelay, {relay, named}});
    return;
  }
  // Once in a room the race ends itself; the run fails with it (a window says why).
  Fail("the race is lost with " + network::Client().disconnectReason(),
       {texts::kRaceLost, {network::Client().disconnectReason()}});
}

void OnlineStart::RaceCallRefused(std::string_view method, std::string_view why) {
  // Only the spawn call is told apart; a refusal of whatever else is reported as the final score.
  const bool spawn = method == KZ_GameplayManager::kSpawnedCall;
  Fail("the relay refused this race's " + std::string(spawn ? "car" : "final score") + ": " + std::string(why),
       {spawn ? texts::kSpawnRefused : texts::kFinishRefused, {std::string(why)}});
}

void OnlineStart::Fail(const std::string& why, localization::Words shown) {
  // The first failure wins, so a disconnect that follows a refusal cannot replace the reason
  // already shown.
  if (failed_) return;
  failed_ = true;
  engine::Log().Error("Online: " + why);
  if (plan.inWindow) {
    ShowNotice(std::move(shown), {"Back Button", texts::kBack});
  } else {
    engine().Quit();
  }
}

void OnlineStart::ShowNotice(localization::Words message, WayBack wayBack) {
  if (!plan.inWindow) return;
  // The handle yields null when there is no notice, so the first call skips this and later ones
  // replace the old notice instead of stacking a second.
  if (engine::GameObject* old = notice_.get()) engine().Destroy(old);
  engine::GameObject& notice = engine().CreateObject("Online Notice");
  // Scene loads must not take the notice with them, as a race can fail after its track has loaded.
  engine().KeepAlive(notice);
  notice.AddComponent<engine::Canvas>().sortOrder = 10;  // over whatever scene is loaded
  engine::GameObject& cover = content::Cover(notice, "Notice Panel");
  cover.AddComponent<engine::Image>().color = content::kPanelColor;
  // The label starts empty and gets its text from the localization, which takes the message's key
  // and arguments.
  localization::Show(&content::Label(cover, "Notice Text", content::kCentre, {0, 80}, {1500, 360}, "", 44),
                     std::move(message));
  content::Localize(content::Button(cover, wayBack.buttonName, content::kCentre, {0, -200}, "", [this] { Back(); }),
                    wayBack.captionKey);
  notice_ = &notice;
}

void OnlineStart::Back() {
  if (engine::GameObject* notice = notice_.get()) engine().Destroy(notice);
  // Offline from here on: this start hears no more of the network, whatever the menu does next.
  setEnabled(false);
  // After a failure the client may have nothing left to disconnect, so its state is asked first.
  if (network::CanDisconnect(network::Client().state())) network::Client().Disconnect();
  engine().LoadScene(scenes::kMenu);
}

OnlineStart& StartOnline(engine::Engine& e, OnlinePlan plan) {
  vehicle::PreferenceHelper::SetBool(e.preferences(), keys::kMultiplayer, true);
  engine::GameObject& holder = e.CreateObject("Online Start");
  e.KeepAlive(holder);
  auto& start = holder.AddComponent<OnlineStart>();
  // Set only after AddComponent, so OnEnabled must not rely on the plan; OnStarted does, and needs
  // it in place by then.
  start.plan = std::move(plan);
  return start;
}

}  // namespace app
