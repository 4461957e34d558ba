/*
 * Drives the online lobby from login to the start of a race. The buttons send requests through
 * network::Client(), and the answers come back as callbacks that switch panels, but only while the
 * component is enabled and registered as a callback target. The track travels as a room property
 * and readiness as a player property, so both are read from the client's state and not from local
 * flags. The rows of the room list and the player list are built from that state. The start rule
 * reads the player rows, so they must be brought up to date before CheckButtonsInRoom runs.
 */
#include "game/multiplayer/KZ_NetLobbyManager.hpp"

#include <algorithm>
#include <optional>
#include <random>

#include "game/hud/KZ_UIInformer.hpp"
#include "game/hud/label_text.hpp"
#include "game/multiplayer/KZ_UI_PlayerListLine.hpp"
#include "game/multiplayer/KZ_UI_RoomListLine.hpp"
#include "game/multiplayer/lobby_connection.hpp"
#include "game/multiplayer/lobby_names.hpp"
#include "game/multiplayer/lobby_texts.hpp"
#include "game/options/stored_options.hpp"
#include "game/profile/preference_keys.hpp"
#include "game/scene_indices.hpp"
#include "platform/localization/localization.hpp"
#include "platform/settings/parse_number.hpp"
#include "platform/vehicle/vehicle.hpp"

namespace {

constexpr engine::Color kReadyTint{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kNotReadyTint{0, 0, 0, 1};
// The default names' numbers: 0..9999, drawn anew on every machine (not from the run's seed, so
// that two players who never typed a name do not meet as the same one).
constexpr int kMaxNameNumber = 9999;

std::string RandomName(std::string_view prefix) {
  std::random_device device;
  std::uniform_int_distribution<int> draw(0, kMaxNameNumber);
  return std::string(prefix) + std::to_string(draw(device));
}

// A property that is absent or holds something other than a bool counts as not ready, so a player
// who has published nothing yet holds back the start.
bool ReadyOf(const network::Player& player) {
  const auto found = player.customProperties.find(std::string(KZ_NetLobbyManager::kReadyProperty));
  const bool* ready = found == player.customProperties.end() ? nullptr : std::get_if<bool>(&found->second);
  return ready && *ready;
}

// An absent property and one of another type both give an empty text. RoomTrack relies on this to
// recognise a room that names no usable track.
std::string TextProperty(const network::PropertyTable& table, std::string_view key) {
  const auto found = table.find(std::string(key));
  const std::string* text = found == table.end() ? nullptr : std::get_if<std::string>(&found->second);
  return text ? *text : std::string();
}

// The relay's detail names the code already ("room_full (room 'Pair' is full)").
std::string Refusal(network::ErrorCode code, std::string_view message) {
  return message.empty() ? std::string(net::ErrorCodeName(code)) : std::string(message);
}


// The settings asset's, or the built-in ones when it does not load (its loader said why).
void SetInput(const engine::Handle<engine::InputField>& field, std::string text) {
  if (engine::InputField* input = field.get()) input->setText(std::move(text));
}

std::string InputText(const engine::Handle<engine::InputField>& field) {
  const engine::InputField* input = field.get();
  return input ? input->text() : std::string();
}

}  // namespace

// --- names and numbers --------------------------------------------------------------------------

std::string KZ_NetLobbyManager::NameFromIndex(int BuildIndex) {
  // An index outside the build list gives an empty name. Otherwise "Scenes/Race.v2/Oval.unity"
  // becomes "Oval": the folders are cut first, so that a dot in a folder's name is not taken for
  // the start of the extension. Rooms publish this name and RoomTrack compares against it, so
  // changing how it is formed changes what clients agree on.
  const engine::SceneInfo* scene = engine::Engine::Current().buildList().ByIndex(BuildIndex);
  if (!scene) return {};
  std::string_view path = scene->path;
  if (const size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (const size_t dot = path.rfind('.'); dot != std::string_view::npos) path = path.substr(0, dot);
  return std::string(path);
}

uint8_t KZ_NetLobbyManager::ClampedMaxPlayers(std::string_view typed) {
  // Text that does not parse becomes 0 and so comes out as kMinPlayers; a number above kMaxPlayers
  // is lowered to it.
  const uint8_t number = settings::ParseWhole<uint8_t>(typed).value_or(0);
  return std::max(std::min(number, kMaxPlayers), kMinPlayers);
}

// --- the component ------------------------------------------------------------------------------

void KZ_NetLobbyManager::OnCreated() {
  // The lambda's parameters must stay in the order KickPlayer sends them, the name and then the
  // actor number.
  RegisterRpc(std::string(kKickPlayerRpc), [this](std::string playerName, int32_t actorNumber,
                                                  const network::MessageInfo& info) {
    KickPlayerRPC(playerName, actorNumber, info);
  });
  engine::Preferences& prefs = engine().preferences();
  const network::NetworkClient& client = network::Client();
  // A name given on the command line, else the one last used, else a fresh one.
  std::string nickname = client.nickname();
  if (nickname.empty()) nickname = prefs.GetString(keys::kNickname, "");
  // With randomizeInputName off the field may stay empty; LoginButton then asks the player for a
  // name.
  if (nickname.empty() && randomizeInputName) nickname = RandomName("Player_");
  SetInput(playerNameInput, nickname);
  if (randomizeRoomName) SetInput(roomNameInput, RandomName("Room_"));

  const network::NetworkSettings settings = lobby_connection::StoredSettings();
  // Connect stores the address once it has parsed, so the field offers the last such address
  // again; before that it shows the settings' address and port joined by a colon, the form Connect
  // reads.
  SetInput(relayAddressInput,
           prefs.GetString(keys::kRelayAddress, settings.address + ":" + std::to_string(settings.port)));
  SetInput(hostPortInput, std::to_string(settings.port));
  ShowTrack();
}

void KZ_NetLobbyManager::OnEnabled() {
  network::Client().AddCallbackTarget(*this);
  listening_ = true;
  ConnectMasterServer();
}

void KZ_NetLobbyManager::OnDisabled() {
  // The flag pairs each removal with one registration: OnDestroyed runs this method again, and by
  // then the target may already have been removed.
  if (listening_) network::Client().RemoveCallbackTarget(*this);
  listening_ = false;
}

void KZ_NetLobbyManager::OnDestroyed() { OnDisabled(); }

void KZ_NetLobbyManager::OnFrame() {
  network::NetworkClient& client = network::Client();
  localization::Show(connectionStatusText.get(), {lobby_texts::kConnectionStatus, {std::string(client.stateName())}});
  if (client.isConnectedAndReady()) localization::Show(playerNameText.get(), {lobby_texts::kPlayerLine, {client.nickname()}});
  const network::RelayHosting& hosting = network::Hosting();
  // The addresses are collected when the label is empty, not rewritten on every frame. Clearing
  // the label is therefore the way to have them written anew, which HostButton uses after starting
  // on another port.
  if (!hosting.isHosting()) {
    localization::Show(hostingText.get(), {});
  } else if (!hostingText || hostingText->text.empty()) {
    std::string addresses;
    for (const std::string& address : hosting.addressesForOthers()) addresses += (addresses.empty() ? "" : " / ") + address;
    localization::Show(hostingText.get(), {lobby_texts::kHosting, {addresses}});
  }
}

// --- panels -------------------------------------------------------------------------------------

std::vector<engine::GameObject*> KZ_NetLobbyManager::Panels() const {
  // The kick question is not in this list, so OpenMenu leaves it as it is; CloseRoom hides it
  // separately.
  return {connectingPanel.get(),     loginPanel.get(),  selectionPanel.get(),
          createRoomPanel.get(),     creatingRoomPanel.get(), joinRandomRoomPanel.get(),
          joiningPanel.get(),        roomListPanel.get(), playerListPanel.get()};
}

// Every panel is switched off before the chosen one is switched on, so at most one of them stays
// open. A null argument leaves them all hidden.
void KZ_NetLobbyManager::OpenMenu(engine::GameObject* activeMenu) {
  for (engine::GameObject* panel : Panels())
    if (panel) panel->SetActive(false);
  if (activeMenu) activeMenu->SetActive(true);
}

// Opens no connection in spite of its name: it picks the panel that fits the client's present
// state. The client can still be connected, or even in a room, when this scene is entered again.
void KZ_NetLobbyManager::ConnectMasterServer() {
  const network::NetworkClient& client = network::Client();
  // Back from a race still in its room: the room's own panel, not one that cannot create or join.
  if (client.inRoom()) return ShowRoom();
  OpenMenu(client.isConnectedAndReady() ? selectionPanel.get() : loginPanel.get());
}

void KZ_NetLobbyManager::BackButton() { OpenMenu(selectionPanel.get()); }

void KZ_NetLobbyManager::BackToMenuButton() { engine().LoadScene(scenes::kMenu); }

// --- logging in ---------------------------------------------------------------------------------

void KZ_NetLobbyManager::LoginButton() {
  network::NetworkClient& client = network::Client();
  // HostButton ends by calling this method, so the same guard covers a direct press and a login to
  // the relay this machine has just started.
  if (client.isConnected()) return;
  const std::string typed = InputText(playerNameInput);
  if (typed.empty()) {
    engine::Log().Error("Player Name is invalid.");
    return Tell({lobby_texts::kTypeNickname});
  }
  localization::Words why;
  const std::optional<std::string> nickname = lobby_names::Checked(typed, lobby_names::kNickname, why);
  if (!nickname) return Tell(why);
  // The checked name can differ from the typed one, so the field is given the form that is really
  // sent and stored.
  SetInput(playerNameInput, *nickname);
  // Readiness, scene following and the nickname are set before Connect, so they are in place by
  // the time a room can be joined. Scene following is what lets the host's LoadLevel take the
  // guests along.
  client.SetLocalPlayerProperties({{std::string(kReadyProperty), false}});
  client.SetAutomaticallySyncScene(true);
  client.SetNickname(*nickname);
  engine().preferences().SetString(keys::kNickname, *nickname);
  // If Connect returns false it has already told the player why, and the login panel stays open
  // for another try.
  if (Connect(InputText(relayAddressInput))) OpenMenu(connectingPanel.get());
}

void KZ_NetLobbyManager::CancelConnectingButton() {
  network::NetworkClient& client = network::Client();
  // Cancelling can come at a moment when the client has nothing to disconnect, so its state is
  // asked first; the login panel opens either way.
  if (network::CanDisconnect(client.state())) client.Disconnect();
  OpenMenu(loginPanel.get());
}

bool KZ_NetLobbyManager::Connect(const std::string& address) {
  // Parsing fills in the address and port over the stored settings, and the rest, such as the app
  // id, is kept from them.
  network::NetworkSettings settings = lobby_connection::StoredSettings();
  if (!network::ParseHostPort(address, settings.address, settings.port)) {
    Tell({lobby_texts::kBadAddress, {address}});
    return false;
  }
  engine().preferences().SetString(keys::kRelayAddress, address);
  // True means only that the attempt has begun. Its outcome arrives later, through
  // OnConnectedToMaster or OnDisconnected.
  if (!network::Client().Connect(settings)) {
    Tell({lobby_texts::kNoRelay, {address}});
    return false;
  }
  localization::Show(lobbyMessageText.get(), {});
  return true;
}

void KZ_NetLobbyManager::HostButton() {
  if (network::Client().isConnected()) return;
  const std::string typed = InputText(hostPortInput);
  const std::optional<uint16_t> port = settings::ParseWhole<uint16_t>(typed);
  if (!port) return Tell({lobby_texts::kBadPort});
  localization::Words refusal;
  // LoginButton checks the name again, but by then the relay would be running. Checking here first
  // keeps a bad nickname from leaving a relay started with its own player not logged in.
  if (!lobby_names::Checked(InputText(playerNameInput), lobby_names::kNickname, refusal)) return Tell(refusal);
  network::RelayHosting& hosting = network::Hosting();
  std::string why;
  // The relay is started with the same stored app id that Connect takes for the client.
  if (!hosting.Start(*port, lobby_connection::StoredSettings().appId, why)) return Tell({lobby_texts::kHostFailed, {why}});
  localization::Show(hostingText.get(), {});  // the frame writes the addresses for this port
  // The field must be filled before LoginButton runs, because the login reads the relay's address
  // from it. The port is the one the relay reports and not the typed text.
  SetInput(relayAddressInput, "127.0.0.1:" + std::to_string(hosting.port()));
  LoginButton();
}

void KZ_NetLobbyManager::OnConnectedToMaster() {
  JoinLobby();
  OpenMenu(selectionPanel.get());
}

void KZ_NetLobbyManager::OnDisconnected(network::DisconnectCause cause) {
  // A failed connection also names the address that was tried, since a mistyped one is something
  // the player can correct; other causes show just their name.
  const std::string named(network::DisconnectCauseName(cause));
  Tell(cause == network::DisconnectCause::ConnectFailed
           ? localization::Words{lobby_texts::kDisconnectedNoRelay, {named, InputText(relayAddressInput)}}
           : localization::Words{lobby_texts::kDisconnected, {named}});
  // The connection can drop while in a room, so the kick question and the player rows are cleared
  // too, not just the panel changed.
  CloseRoom(loginPanel.get());
}

// --- the lobby ----------------------------------------------------------------------------------

void KZ_NetLobbyManager::JoinLobby() {
  network::NetworkClient& client = network::Client();
  // Several buttons call this in a row, so a join already under way counts as done and no second
  // request is sent.
  if (!client.inLobby() && client.state() != network::ClientState::JoiningLobby) client.JoinLobby();
}

void KZ_NetLobbyManager::LeaveLobby() {
  network::NetworkClient& client = network::Client();
  if (client.inLobby()) client.LeaveLobby();
}

void KZ_NetLobbyManager::QuickMatchingButton() {
  JoinLobby();
  OpenMenu(joinRandomRoomPanel.get());
  // A false here means the request was not made, and the player goes back to the selection. When
  // the request is made but no room is found, OnJoinRandomFailed creates one instead.
  if (!network::Client().JoinRandomRoom()) {
    OpenMenu(selectionPanel.get());
    Tell({lobby_texts::kQuickMatchNotNow, {std::string(network::Client().stateName())}});
  }
}

void KZ_NetLobbyManager::CreateRoomMenuButton() {
  JoinLobby();
  OpenMenu(createRoomPanel.get());
}

void KZ_NetLobbyManager::ShowRoomsButton() {
  JoinLobby();
  OpenMenu(roomListPanel.get());
}

void KZ_NetLobbyManager::CreateRoomButton() {
  // OnJoinRandomFailed also enters here, without the create panel having been open. The name then
  // comes from whatever the room field holds, for instance the random name set in OnCreated, and a
  // name that is refused brings the player to the create panel to change it.
  OpenMenu(creatingRoomPanel.get());
  localization::Words why;
  const std::optional<std::string> name = lobby_names::Checked(InputText(roomNameInput), lobby_names::kRoomName, why);
  if (!name) {
    OpenMenu(createRoomPanel.get());
    return Tell(why);
  }
  SetInput(roomNameInput, *name);
  network::RoomOptions options;
  options.visible = true;
  options.open = true;
  options.maxPlayers = ClampedMaxPlayers(InputText(maxPlayersInput));
  options.cleanupOnLeave = true;
  options.properties = {{std::string(kSceneProperty), NameFromIndex(options::StoredTrack(engine()))}};
  // Naming the property here makes it visible from the lobby, where UpdateRoomListView reads the
  // track for each row before anyone has joined the room.
  options.lobbyProperties = {std::string(kSceneProperty)};
  // This covers a request the client could not make in its present state; a refusal by the relay
  // comes later, to OnCreateRoomFailed.
  if (!network::Client().CreateRoom(*name, options)) {
    OpenMenu(selectionPanel.get());
    Tell({lobby_texts::kCreateNotNow, {std::string(network::Client().stateName())}});
  }
}

void KZ_NetLobbyManager::OnCreateRoomFailed(network::ErrorCode code, std::string_view message) {
  OpenMenu(selectionPanel.get());
  Tell({lobby_texts::kCreateRefused, {Refusal(code, message)}});
}

void KZ_NetLobbyManager::OnJoinRoomFailed(network::ErrorCode code, std::string_view message) {
  OpenMenu(selectionPanel.get());
  Tell({lobby_texts::kJoinRefused, {Refusal(code, message)}});
}

// Nobody is waiting: open a room for the next player to find.
void KZ_NetLobbyManager::OnJoinRandomFailed(network::ErrorCode, std::string_view) { CreateRoomButton(); }

// --- tracks -------------------------------------------------------------------------------------

// A host by migration has its own stored track; the room races on the one it was made and listed for.
// Only a track of this game is loaded for everyone: a room made elsewhere, without "scene" or with a
// name that is no track here, races on the stored track.
int KZ_NetLobbyManager::RoomTrack() const {
  const network::Room* room = network::Client().room();
  const std::string name = room ? TextProperty(room->customProperties(), kSceneProperty) : std::string();
  for (const int track : options::RaceTracks(engine().buildList()))
    if (!name.empty() && NameFromIndex(track) == name) return track;
  const int stored = options::StoredTrack(engine());
  engine::Log().Warning("KZ_NetLobbyManager: the room's \"" + std::string(kSceneProperty) + "\" is \"" + name +
                        "\", which is no track of this game; starting the stored track " + NameFromIndex(stored));
  return stored;
}

void KZ_NetLobbyManager::ShowTrack() { ShowText(trackNameText.get(), NameFromIndex(options::StoredTrack(engine()))); }

void KZ_NetLobbyManager::StepTrack(int step) {
  const std::vector<int> tracks = options::RaceTracks(engine().buildList());
  if (tracks.empty()) return;
  const auto at = std::find(tracks.begin(), tracks.end(), options::StoredTrack(engine()));
  const int count = static_cast<int>(tracks.size());
  // Adding count keeps the sum from going negative, since % in C++ keeps the sign of its left
  // side. With three tracks, a step of -1 from index 0 gives (0 - 1 + 3) % 3 = 2, and a step of 1
  // from index 2 gives (2 + 1 + 3) % 3 = 0. The choice is only stored: a room already created
  // keeps the track in its property.
  const int next = (static_cast<int>(at - tracks.begin()) + step + count) % count;
  engine().preferences().SetInt(keys::kSelectedLevelIndex, tracks[static_cast<size_t>(next)]);
  ShowTrack();
}

void KZ_NetLobbyManager::NextTrackButton() { StepTrack(1); }

void KZ_NetLobbyManager::PreviousTrackButton() { StepTrack(-1); }

// --- the room list ------------------------------------------------------------------------------

void KZ_NetLobbyManager::OnRoomListUpdate(const std::vector<network::RoomInfo>& changed) {
  // An update lists only the rooms that changed, so it is merged into the cache and all the rows
  // are then rebuilt from the cache. The old rows go first, because UpdateRoomListView only adds.
  ClearRoomListView();
  UpdateCachedRoomList(changed);
  UpdateRoomListView();
}

void KZ_NetLobbyManager::UpdateCachedRoomList(const std::vector<network::RoomInfo>& roomList) {
  for (const network::RoomInfo& room : roomList) {
    // A room that is closed, hidden or removed leaves the list. A started race drops out this way,
    // since StartGameButton closes its room. A known room that is still joinable replaces its
    // entry, which brings in the new player count.
    if (room.isOpen && room.isVisible && !room.removed) {
      cachedRoomList_.insert_or_assign(room.name, room);
    } else {
      cachedRoomList_.erase(room.name);
    }
  }
}

void KZ_NetLobbyManager::ClearRoomListView() {
  for (auto& [name, row] : roomListEntries_)
    if (engine::GameObject* object = row.get()) engine().Destroy(object);
  roomListEntries_.clear();
}

void KZ_NetLobbyManager::UpdateRoomListView() {
  // The note is set before the early return, so it is right even when there is no content object
  // or row prefab.
  if (engine::GameObject* note = noRoomsNote.get()) note->SetActive(cachedRoomList_.empty());
  engine::GameObject* content = roomListContent.get();
  if (!content || !roomListEntryPrefab) return;
  for (const auto& [name, room] : cachedRoomList_) {
    engine::GameObject& row = engine().Instantiate(*roomListEntryPrefab, {}, {}, &content->transform());
    row.setName("Room: " + name);  // so a script can pick a room's row by name
    row.transform().setLocalScale(engine::Vec3::One());
    if (auto* line = row.GetComponent<KZ_UI_RoomListLine>())
      line->Initialize(name, TextProperty(room.customProperties, kSceneProperty), room.playerCount, room.maxPlayers);
    roomListEntries_.emplace(name, &row);
  }
}

// --- the room -----------------------------------------------------------------------------------

void KZ_NetLobbyManager::OnJoinedRoom() {
  // What the race scene reads to play online.
  vehicle::PreferenceHelper::SetBool(engine().preferences(), keys::kMultiplayer, true);
  // Readiness belongs to one room: without this, a player who was ready in an earlier room would
  // enter the next one already counted as ready.
  PublishReady(false);
  localization::Show(lobbyMessageText.get(), {});
  ShowRoom();
}

// Also used on the way back from a race, when the room was never left, so it works from the
// client's present room and does not touch readiness.
void KZ_NetLobbyManager::ShowRoom() {
  OpenMenu(playerListPanel.get());
  if (const network::Room* room = network::Client().room())
    ShowText(roomTitleText.get(), room->name + "  -  " + TextProperty(room->customProperties(), kSceneProperty));
  RebuildPlayerList();
}

void KZ_NetLobbyManager::OnLeftRoom() {
  PublishReady(false);
  CloseRoom(selectionPanel.get());
}

// Shared by leaving and by losing the connection. The kick question is closed by name because
// OpenMenu does not hide it.
void KZ_NetLobbyManager::CloseRoom(engine::GameObject* next) {
  CancelKickButton();
  ClearPlayerListView();
  OpenMenu(next);
}

void KZ_NetLobbyManager::LeaveRoom() {
  network::NetworkClient& client = network::Client();
  // Only sends the request; the panels and rows change when OnLeftRoom arrives.
  if (client.inRoom()) client.LeaveRoom();
}

void KZ_NetLobbyManager::OnPlayerEnteredRoom(const network::Player&) { RebuildPlayerList(); }

void KZ_NetLobbyManager::OnPlayerLeftRoom(const network::Player&) { RebuildPlayerList(); }

void KZ_NetLobbyManager::RebuildPlayerList() {
  ClearPlayerListView();
  playersInRoom.clear();
  // The players are copied, so the list is a snapshot of this moment; a later property change
  // reaches the rows through OnPlayerPropertiesUpdate and leaves the copies as they were.
  for (const network::Player* player : network::Client().playerList()) playersInRoom.push_back(*player);
  UpdatePlayerListView(playersInRoom);
  // Has to come last: CanStart counts the rows just made.
  CheckButtonsInRoom();
}

void KZ_NetLobbyManager::ClearPlayerListView() {
  for (auto& [actor, row] : playerListEntries_)
    if (KZ_UI_PlayerListLine* line = row.get()) engine().Destroy(&line->gameObject());
  playerListEntries_.clear();
}

void KZ_NetLobbyManager::UpdatePlayerListView(const std::vector<network::Player>& playerList) {
  engine::GameObject* content = playerListContent.get();
  if (!content || !playerListEntryPrefab) return;
  for (const network::Player& player : playerList) {
    // Two players may share a nickname; the later ones are told apart by their actor number.
    const bool shared = std::any_of(playerList.begin(), playerList.end(), [&](const network::Player& other) {
      // Only a lower actor number counts, so the first holder keeps the plain name: with "Ann" as
      // actors 1 and 3, the rows read "Ann" and "Ann #3".
      return other.nickname == player.nickname && other.actorNumber < player.actorNumber;
    });
    const std::string shown = shared ? player.nickname + " #" + std::to_string(player.actorNumber) : player.nickname;
    engine::GameObject& row = engine().Instantiate(*playerListEntryPrefab, {}, {}, &content->transform());
    row.setName("Player: " + shown);
    row.transform().setLocalScale(engine::Vec3::One());
    auto* line = row.GetComponent<KZ_UI_PlayerListLine>();
    if (!line) continue;
    line->Register(shown, player.actorNumber);
    line->SetPlayerReady(ReadyOf(player));
    playerListEntries_.emplace(player.actorNumber, line);
  }
}

// Rereads every player instead of relying on the arguments, and changes the existing rows in
// place. A player who has no row yet is passed over.
void KZ_NetLobbyManager::OnPlayerPropertiesUpdate(const network::Player&, const network::PropertyTable&) {
  for (const network::Player* player : network::Client().playerList()) {
    const auto row = playerListEntries_.find(player->actorNumber);
    if (row == playerListEntries_.end()) continue;
    if (KZ_UI_PlayerListLine* line = row->second.get()) line->SetPlayerReady(ReadyOf(*player));
  }
  CheckButtonsInRoom();
}

void KZ_NetLobbyManager::OnRoomPropertiesUpdate(const network::PropertyTable&) { CheckButtonsInRoom(); }

void KZ_NetLobbyManager::OnHostChanged(const network::Player& newHost) {
  Info({lobby_texts::kHostChanged, {newHost.nickname}});
  if (newHost.isLocal) Info({lobby_texts::kYouAreHost});
  // The new host's kick controls and start button, now rather than at the next change in the room.
  RebuildPlayerList();
}

// --- readiness and the start --------------------------------------------------------------------

bool KZ_NetLobbyManager::LocalReady() const { return ReadyOf(network::Client().localPlayer()); }

void KZ_NetLobbyManager::PublishReady(bool ready) {
  network::Client().SetLocalPlayerProperties({{std::string(kReadyProperty), ready}});
}

// Flips the published property itself, so there is no second flag that could disagree with what
// the others see.
void KZ_NetLobbyManager::ReadyButton() { PublishReady(!LocalReady()); }

// The host may start when every counted row is ready and at least kPlayersToStart are counted. A
// row still showing the waiting text is passed over, while one unready player ends the check at
// once: two ready rows and one waiting row count as 2.
bool KZ_NetLobbyManager::CanStart() const {
  if (!network::Client().isHost()) return false;
  size_t listed = 0;
  for (const auto& [actor, row] : playerListEntries_) {
    const KZ_UI_PlayerListLine* line = row.get();
    if (!line) continue;
    const engine::Text* name = line->PlayerNameText.get();
    // The waiting row is recognised by its text key and not by the words on screen, so the test
    // holds in any language. A name without a localized text counts as a real player.
    const auto* words = name ? name->GetComponent<localization::LocalizedText>() : nullptr;
    if (words && words->words().key == lobby_texts::kWaitingPlayer) continue;
    if (!line->isPlayerReady) return false;
    ++listed;
  }
  return listed >= kPlayersToStart;
}

void KZ_NetLobbyManager::CheckButtonsInRoom() {
  if (engine::GameObject* start = startGameButton.get()) start->SetActive(CanStart());
  if (engine::Image* tint = readyOnImage.get()) tint->color = LocalReady() ? kReadyTint : kNotReadyTint;
}

void KZ_NetLobbyManager::StartGameButton() {
  network::NetworkClient& client = network::Client();
  // Only the host starts, and only what the start rule allows: a guest must not wait on a panel
  // for a start that is not theirs to give.
  if (!CanStart()) {
    if (client.isHost()) Tell({lobby_texts::kNeedTwoPlayers});
    return;
  }
  OpenMenu(joiningPanel.get());
  // The room is closed before the level loads, so that nobody joins between the start and the
  // race.
  client.SetRoomOpen(false);
  client.LoadLevel(RoomTrack());
}

void KZ_NetLobbyManager::SelectVehicle(const engine::Dropdown& dropdown) {
  engine().preferences().SetInt(kSelectedVehicleKey, dropdown.value());
}

// --- the kick -----------------------------------------------------------------------------------

void KZ_NetLobbyManager::KickPlayerPanel(const std::string& playerName, int32_t actorNumber) {
  // The target is held here until the player confirms, because the panel's buttons carry no
  // arguments.
  kickPlayerName_ = playerName;
  kickActorNumber_ = actorNumber;
  engine::GameObject* panel = kickPlayerPanel.get();
  if (!panel) return;
  panel->SetActive(true);
  localization::Show(panel->GetComponentInChildren<engine::Text>(true), {lobby_texts::kKickQuestion, {playerName}});
}

void KZ_NetLobbyManager::KickPlayer() {
  // The call goes to everyone in the room, and each machine decides in KickPlayerRPC whether it is
  // the one meant.
  if (auto* view = GetComponent<network::NetworkView>())
    view->Rpc(kKickPlayerRpc, network::RpcTarget::All, kickPlayerName_, kickActorNumber_);
  CancelKickButton();
}

void KZ_NetLobbyManager::CancelKickButton() {
  if (engine::GameObject* panel = kickPlayerPanel.get()) panel->SetActive(false);
}

void KZ_NetLobbyManager::KickPlayerRPC(const std::string& playerName, int32_t actorNumber,
                                       const network::MessageInfo& info) {
  network::NetworkClient& client = network::Client();
  const network::Room* room = client.room();
  // Any client could send this call, so the sender must be the room's present host. After a change
  // of host, a kick from the former one is ignored.
  if (!room || info.senderActor != room->hostActor) {
    engine::Log().Info("Ignored a kick of " + playerName + " from actor " + std::to_string(info.senderActor) +
                       ", who is not the host");
    return;
  }
  // The actor number decides, as nicknames can repeat; the name serves only the log. If host 1
  // kicks actor 3, the machine of actor 2 stops here and that of actor 3 goes on to leave. The
  // host cannot be removed this way.
  if (actorNumber == room->hostActor || actorNumber != client.localPlayer().actorNumber) return;
  // For good: a kicked player does not keep a slot to come back to.
  client.LeaveRoom(false);
  Info({lobby_texts::kKicked});
}

// --- messages -----------------------------------------------------------------------------------

void KZ_NetLobbyManager::Info(const localization::Words& message) {
  if (KZ_UIInformer* informer = KZ_UIInformer::Instance.get()) informer->Info(message);
}

// The same message goes to the log, the lobby's own label and the popup. Info alone is used for
// news that should not replace what the label says.
void KZ_NetLobbyManager::Tell(const localization::Words& message) {
  engine::Log().Info("Lobby: " + engine().Get<localization::Localization>().Get(message));
  localization::Show(lobbyMessageText.get(), message);
  Info(message);
}
