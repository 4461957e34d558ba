#pragma once
// Takes a run from the command line into an online race: connects to the relay, meets the others in
// a room (the one named, else any open room, else a new one), and, as the room's host, loads the
// track for everyone; guests follow the host's level. In a window the connection shows as a notice
// with a CANCEL back to the menu. A run that cannot reach the relay or a room says why: in a window
// on screen, with a way back to the menu; headless by ending the run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

namespace app {

struct OnlinePlan {
  std::string host;
  uint16_t port = 0;
  std::optional<std::string> room;
  int track = 0;  // build index the host loads
  // A window shows the connection and its failure; otherwise a failure ends the run.
  bool inWindow = false;
};

class OnlineStart final : public engine::Component,
                          public network::ConnectionCallbacks,
                          public network::MatchmakingCallbacks {
 public:
  static constexpr uint8_t kMaxPlayers = 4;

  // A lost room is kept this long for a player whose link to the relay dropped, so that they can
  // come back (the client keeps trying as long by default).
  static constexpr int32_t kRejoinWindowMs = network::NetworkSettings::kDefaultReconnectSeconds * 1000;

  // A link that drops before the run is in a room leaves nothing to rejoin: the run connects again,
  // up to this many connections in all.
  static constexpr int kConnections = 3;

  OnlinePlan plan;

  // True once the run cannot go online, has lost its room or had its race refused by the relay; the
  // reason is logged.
  bool failed() const { return failed_; }

  void OnEnabled() override;
  void OnStarted() override;
  void OnDisabled() override;

  void OnConnectedToMaster() override;
  void OnDisconnected(network::DisconnectCause cause) override;
  void OnJoinedRoom() override;
  void OnJoinRandomFailed(network::ErrorCode code, std::string_view message) override;
  void OnJoinRoomFailed(network::ErrorCode code, std::string_view message) override;
  void OnCreateRoomFailed(network::ErrorCode code, std::string_view message) override;

 private:
  network::RoomOptions RoomOptions() const;
  // Ends the try: `why` for the log, `shown` in the window.
  void Fail(const std::string& why, localization::Words shown);
  // The notice's one button, which takes the run back to the menu: CANCEL while connecting, BACK
  // once the run cannot go online.
  struct WayBack {
    const char* buttonName;
    std::string_view captionKey;
  };
  // The notice over the game: a message and the way back.
  void ShowNotice(localization::Words message, WayBack wayBack);
  // Drops the connection, or the attempt, and loads the menu.
  void Back();

  // The race's car or final score refused by the relay fails the run: its ranking lacks this player.
  void RaceCallRefused(std::string_view method, std::string_view why);

  network::NetworkSettings settings_;
  engine::SubscriptionId refusedId_ = 0;
  int connections_ = 0;
  bool joined_ = false;
  bool failed_ = false;
  engine::Handle<engine::GameObject> notice_;
};

// Puts an OnlineStart for `plan` on an object kept across scene loads and stores "Multiplayer" on.
OnlineStart& StartOnline(engine::Engine& e, OnlinePlan plan);

}  // namespace app
