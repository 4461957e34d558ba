#pragma once
// The one controller of the online lobby: from a nickname, through the relay's master server and
// its default lobby, to a quick match, a new room or one picked from the live list; inside a room,
// the player list with readiness, the host's kick and the host's start, which closes the room and
// loads the track for every member. Exactly one of the nine panels shows at a time; the kick
// confirmation is an overlay on the player list.
//
// Beyond reaching a relay at an address, the lobby can host one in this game (RelayHosting) on a
// port the player picks, and then shows the addresses the others should enter.
//
// Its network view (a scene view on the same object) carries "KickPlayerRPC".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

class KZ_UI_PlayerListLine;

class KZ_NetLobbyManager : public engine::Component,
                           public engine::SceneSingleton<KZ_NetLobbyManager>,
                           public network::RpcReceiver,
                           public network::ConnectionCallbacks,
                           public network::LobbyCallbacks,
                           public network::MatchmakingCallbacks,
                           public network::InRoomCallbacks {
 public:
  // The lobby's network vocabulary: every peer of the game uses exactly these names.
  static constexpr std::string_view kReadyProperty = "Ready";
  static constexpr std::string_view kSceneProperty = "scene";
  static constexpr std::string_view kKickPlayerRpc = "KickPlayerRPC";
  // Stored by SelectVehicle; read by nothing else yet.
  static constexpr std::string_view kSelectedVehicleKey = "SelectedVehicle";
  static constexpr uint8_t kMinPlayers = 2;
  static constexpr uint8_t kMaxPlayers = 4;
  // The race needs company: the host starts once this many listed players are all ready.
  static constexpr size_t kPlayersToStart = 2;

  // The scene file name of a build index: the last part of its path, without the extension.
  static std::string NameFromIndex(int BuildIndex);
  // The typed maximum read as an unsigned 8-bit number (anything else reads 0), then clamped to
  // kMinPlayers..kMaxPlayers.
  static uint8_t ClampedMaxPlayers(std::string_view typed);

  engine::Handle<engine::Text> connectionStatusText;
  engine::Handle<engine::Text> playerNameText;
  engine::Handle<engine::InputField> playerNameInput;
  engine::Handle<engine::InputField> roomNameInput;
  engine::Handle<engine::InputField> maxPlayersInput;
  engine::Handle<engine::GameObject> readyButton;
  engine::Handle<engine::GameObject> startGameButton;
  engine::Handle<engine::Image> readyOnImage;

  engine::Handle<engine::GameObject> connectingPanel;
  engine::Handle<engine::GameObject> loginPanel;
  engine::Handle<engine::GameObject> selectionPanel;
  engine::Handle<engine::GameObject> createRoomPanel;
  engine::Handle<engine::GameObject> creatingRoomPanel;
  engine::Handle<engine::GameObject> joinRandomRoomPanel;
  engine::Handle<engine::GameObject> joiningPanel;
  engine::Handle<engine::GameObject> roomListPanel;
  engine::Handle<engine::GameObject> playerListPanel;
  engine::Handle<engine::GameObject> kickPlayerPanel;

  engine::Handle<engine::GameObject> roomListContent;
  std::shared_ptr<const engine::Template> roomListEntryPrefab;
  engine::Handle<engine::GameObject> playerListContent;
  std::shared_ptr<const engine::Template> playerListEntryPrefab;

  // Where the relay is ("HOST:PORT"), the port to host on, and what went wrong last (a refused
  // name, a lost connection), kept on screen until the next success.
  engine::Handle<engine::InputField> relayAddressInput;
  engine::Handle<engine::InputField> hostPortInput;
  engine::Handle<engine::Text> lobbyMessageText;
  // The addresses others should enter while this game hosts the relay.
  engine::Handle<engine::Text> hostingText;
  // The track a new room races on, picked from the build list's race tracks.
  engine::Handle<engine::Text> trackNameText;
  // The room's name and track above the player list; shown while the room list has no rows.
  engine::Handle<engine::Text> roomTitleText;
  engine::Handle<engine::GameObject> noRoomsNote;

  bool randomizeInputName = true;
  bool randomizeRoomName = true;
  std::vector<network::Player> playersInRoom;

  // --- bound to the controls ------------------------------------------------------------------
  void ConnectMasterServer();
  void OpenMenu(engine::GameObject* activeMenu);
  void LoginButton();
  // The connecting panel's way out while no relay answers: drops the connection under way and goes
  // back to the login panel.
  void CancelConnectingButton();
  // Starts a relay in this game on the typed port, then logs in to it.
  void HostButton();
  void QuickMatchingButton();
  void CreateRoomMenuButton();
  void ShowRoomsButton();
  void CreateRoomButton();
  // Steps the new room's track through the build list's race tracks, storing it as "SelectedLevelIndex".
  void NextTrackButton();
  void PreviousTrackButton();
  void JoinLobby();
  void LeaveLobby();
  void BackButton();
  // Back to the main menu (from the login and selection panels).
  void BackToMenuButton();
  void LeaveRoom();
  void ReadyButton();
  void StartGameButton();
  void SelectVehicle(const engine::Dropdown& dropdown);
  // Shows the kick confirmation for the player `actorNumber`, shown as `playerName`.
  void KickPlayerPanel(const std::string& playerName, int32_t actorNumber);
  void KickPlayer();
  // Hides the kick confirmation.
  void CancelKickButton();

  // The start rule: the local player is the host, and every listed player (at least
  // kPlayersToStart) is ready.
  bool CanStart() const;
  const std::map<std::string, network::RoomInfo>& cachedRooms() const { return cachedRoomList_; }
  size_t roomRowCount() const { return roomListEntries_.size(); }
  const std::map<int32_t, engine::Handle<KZ_UI_PlayerListLine>>& playerRows() const { return playerListEntries_; }

  // --- the component --------------------------------------------------------------------------
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnFrame() override;

  // --- the network's callbacks ----------------------------------------------------------------
  void OnConnectedToMaster() override;
  void OnDisconnected(network::DisconnectCause cause) override;
  void OnRoomListUpdate(const std::vector<network::RoomInfo>& changed) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(network::ErrorCode code, std::string_view message) override;
  void OnJoinRandomFailed(network::ErrorCode code, std::string_view message) override;
  void OnCreateRoomFailed(network::ErrorCode code, std::string_view message) override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const network::Player& player) override;
  void OnPlayerLeftRoom(const network::Player& player) override;
  void OnPlayerPropertiesUpdate(const network::Player& player, const network::PropertyTable& changed) override;
  void OnRoomPropertiesUpdate(const network::PropertyTable& changed) override;
  void OnHostChanged(const network::Player& newHost) override;

 private:
  // The remote call: obeyed only from the room's current host, only by the player named by actor
  // number, and never against the host.
  void KickPlayerRPC(const std::string& playerName, int32_t actorNumber, const network::MessageInfo& info);

  void CheckButtonsInRoom();
  void UpdateCachedRoomList(const std::vector<network::RoomInfo>& roomList);
  void UpdateRoomListView();
  void ClearRoomListView();
  void UpdatePlayerListView(const std::vector<network::Player>& playerList);
  void ClearPlayerListView();
  void RebuildPlayerList();
  void ShowRoom();
  // Out of the room (left, kicked or cut off): no overlay, no rows, and `next` shown.
  void CloseRoom(engine::GameObject* next);
  void PublishReady(bool ready);
  bool LocalReady() const;
  bool Connect(const std::string& address);
  // The build index of the room's "scene", the track the room is listed for.
  int RoomTrack() const;
  void ShowTrack();
  void StepTrack(int step);
  // What the player must read: on the lobby's message line, and through the informer when there is one.
  void Tell(const localization::Words& message);
  void Info(const localization::Words& message);
  // The panels in the order OpenMenu hides them.
  std::vector<engine::GameObject*> Panels() const;

  std::map<std::string, network::RoomInfo> cachedRoomList_;
  std::map<std::string, engine::Handle<engine::GameObject>> roomListEntries_;
  std::map<int32_t, engine::Handle<KZ_UI_PlayerListLine>> playerListEntries_;
  std::string kickPlayerName_;
  int32_t kickActorNumber_ = -1;
  bool listening_ = false;
};
