#pragma once
// The lobby scene on the game's own client, with an in-process relay and other players as extra
// clients of the same network module (the testbed's peers), so that the lobby meets real rooms,
// real room lists and real remote calls. The game can also host a relay of its own here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/lobby_scene.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/multiplayer/KZ_UI_PlayerListLine.hpp"
#include "game/multiplayer/KZ_UI_RoomListLine.hpp"
#include "game/scene_indices.hpp"
#include "platform/network/client/testbed_support.hpp"
#include "server/relay/embedded_relay.hpp"

namespace lobby_test {

using network::testing::Peer;
using network::testing::Testbed;

class LobbyFixture : public ::testing::Test {
 protected:
  LobbyFixture() {
    content::Register(e);
    self.client.SetNickname("");  // the lobby picks its own
    e.Get<network::NetworkModule>().hosting().SetFactory(
        [servers = bed.network().servers()](const std::string& bind, uint16_t port, const std::string& appId,
                                            std::string& error) {
          return relay::StartEmbeddedRelay(bind, port, appId, error, [](std::string_view) {}, servers);
        });
    e.LoadScene(scenes::kLobby);
    bed.StepFrames(2);
    lobby = KZ_NetLobbyManager::Instance();
  }

  engine::GameObject* Panel(const std::string& name) const {
    for (engine::GameObject* panel : Panels())
      if (panel->name() == name) return panel;
    return nullptr;
  }
  std::vector<engine::GameObject*> Panels() const {
    return {lobby->connectingPanel.get(),  lobby->loginPanel.get(),         lobby->selectionPanel.get(),
            lobby->createRoomPanel.get(),  lobby->creatingRoomPanel.get(),  lobby->joinRandomRoomPanel.get(),
            lobby->joiningPanel.get(),     lobby->roomListPanel.get(),      lobby->playerListPanel.get()};
  }
  // The one panel shown: its name, "none", or "several".
  std::string Shown() const {
    std::string shown = "none";
    for (engine::GameObject* panel : Panels()) {
      if (!panel->activeSelf()) continue;
      shown = shown == "none" ? panel->name() : "several";
    }
    return shown;
  }
  std::string Message() const { return lobby->lobbyMessageText->text; }
  bool StepUntilShown(const std::string& panel) {
    return bed.StepUntil([&] { return Shown() == panel; });
  }

  // Logs the lobby in to the testbed's relay as `nickname` and waits for the selection panel.
  void LogIn(const std::string& nickname) {
    lobby->playerNameInput->setText(nickname);
    lobby->relayAddressInput->setText("127.0.0.1:" + std::to_string(bed.relay().port()));
    lobby->LoginButton();
    ASSERT_EQ(Shown(), "Connecting Panel");
    ASSERT_TRUE(StepUntilShown("Selection Panel")) << Message();
    ASSERT_TRUE(bed.StepUntil([&] { return network::Client().inLobby(); }));
  }
  // The lobby creates a room on the panel, as a player would, and waits to be in it.
  void CreateRoom(const std::string& name, const std::string& maxPlayers = "4") {
    lobby->CreateRoomMenuButton();
    lobby->roomNameInput->setText(name);
    lobby->maxPlayersInput->setText(maxPlayers);
    lobby->CreateRoomButton();
    ASSERT_TRUE(StepUntilShown("Player List Panel")) << Message();
  }
  // A room created by a peer as the lobby creates them: its track listed in the lobby.
  static network::RoomOptions ListedRoom(uint8_t maxPlayers = 4, const std::string& track = "Harbour") {
    network::RoomOptions options;
    options.maxPlayers = maxPlayers;
    options.properties = {{"scene", track}};
    options.lobbyProperties = {"scene"};
    return options;
  }
  // Lets every request under way be answered, and leaves any room the lobby is in.
  void Settle() {
    const auto busy = [] {
      const network::ClientState state = network::Client().state();
      return state == network::ClientState::Joining || state == network::ClientState::Leaving ||
             state == network::ClientState::JoiningLobby;
    };
    ASSERT_TRUE(bed.StepUntil([&] { return !busy(); }));
    if (!network::Client().inRoom()) return;
    network::Client().LeaveRoom(false);
    ASSERT_TRUE(bed.StepUntil([&] { return !busy() && !network::Client().inRoom(); }));
  }
  void SetReady(Peer& peer, bool ready) { peer.client.SetLocalPlayerProperties({{"Ready", ready}}); }
  KZ_UI_PlayerListLine* Row(int32_t actor) const {
    auto found = lobby->playerRows().find(actor);
    return found == lobby->playerRows().end() ? nullptr : found->second.get();
  }
  engine::GameObject* RoomRow(const std::string& room) const {
    for (engine::Transform* row : lobby->roomListContent->transform().children())
      if (row->gameObject().name() == "Room: " + room && !row->gameObject().destroyPending()) return &row->gameObject();
    return nullptr;
  }
  int32_t MyActor() const { return network::Client().localPlayer().actorNumber; }

  Testbed bed;
  engine::Engine& e = bed.engine();
  // Holds the module's own client for the lobby: the peers added later are the other players.
  Peer& self = bed.AddIdlePeer("(the lobby)");
  KZ_NetLobbyManager* lobby = nullptr;
};

}  // namespace lobby_test
