// The lobby manager against a real relay: its panels as a state machine, the start rule, the room
// list as rooms open, fill and close, the kick (from the host only, by actor, never the host), the
// names players type, and a lost connection on any panel.
#include "game/multiplayer/KZ_NetLobbyManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/multiplayer/lobby_fixture.hpp"
#include "game/hud/KZ_UIInformer.hpp"

namespace lobby_test {
namespace {

using Lobby = LobbyFixture;

TEST_F(Lobby, StartsOnTheLoginPanelWithDefaultNamesAndTheConfiguredRelay) {
  EXPECT_EQ(Shown(), "Login Panel");
  // Both names follow one pattern, a fixed prefix and a number, so a single loop checks them. The
  // digits must be known to exist before front() and stoi read them: front() on an empty string is
  // undefined and stoi would throw.
  for (const auto& [input, prefix] : {std::pair{lobby->playerNameInput.get(), "Player_"},
                                      std::pair{lobby->roomNameInput.get(), "Room_"}}) {
    const std::string text = input->text();
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    const std::string digits = text.substr(std::string(prefix).size());
    ASSERT_FALSE(digits.empty());
    // A lone 0 is a proper number, so the first digit matters just for longer ones: "Player_0"
    // passes and "Player_07" fails.
    EXPECT_TRUE(digits == "0" || digits.front() != '0') << text << ": no leading zeros";
    EXPECT_LE(std::stoi(digits), 9999) << text;
  }
  EXPECT_EQ(lobby->relayAddressInput->text(), "127.0.0.1:5055");  // assets/Network.json
  EXPECT_FALSE(lobby->kickPlayerPanel->activeSelf());
}

TEST_F(Lobby, PanelsFollowTheButtonsAndTheNetworksAnswers) {
  // An ASSERT inside a helper ends just that helper. This wrapper ends the test as well, so the
  // table is not run against a lobby that failed to log in.
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  using Event = std::function<void()>;
  // One error code stands in for each refusal in the table, because the rows compare the panel
  // that follows and not the reason shown.
  const network::ErrorCode refused = network::ErrorCode::RoomFull;
  struct Row {
    const char* from;
    const char* event;
    Event happen;
    const char* to;
  };
  // The network's answers are made by calling the lobby's callbacks directly, so a refusal or a
  // lost connection needs no relay to produce it. The button rows go through the same handlers a
  // player's click would reach.
  const Row rows[] = {
      {"Selection Panel", "quick match", [&] { lobby->QuickMatchingButton(); }, "Join Random Room Panel"},
      {"Join Random Room Panel", "no room to join", [&] { lobby->OnJoinRandomFailed(refused, ""); },
       "Creating Room Panel"},
      {"Selection Panel", "create room menu", [&] { lobby->CreateRoomMenuButton(); }, "Create Room Panel"},
      {"Create Room Panel", "create room", [&] { lobby->CreateRoomButton(); }, "Creating Room Panel"},
      {"Creating Room Panel", "creating failed", [&] { lobby->OnCreateRoomFailed(refused, ""); }, "Selection Panel"},
      {"Selection Panel", "show rooms", [&] { lobby->ShowRoomsButton(); }, "Room List Panel"},
      {"Room List Panel", "room list update", [&] { lobby->OnRoomListUpdate({}); }, "Room List Panel"},
      {"Room List Panel", "joining failed", [&] { lobby->OnJoinRoomFailed(refused, ""); }, "Selection Panel"},
      {"Room List Panel", "joined a room", [&] { lobby->OnJoinedRoom(); }, "Player List Panel"},
      {"Player List Panel", "start refused", [&] { lobby->StartGameButton(); }, "Player List Panel"},
      {"Player List Panel", "kick asked", [&] { lobby->KickPlayerPanel("Bob", 2); }, "Player List Panel"},
      {"Player List Panel", "left the room", [&] { lobby->OnLeftRoom(); }, "Selection Panel"},
      {"Create Room Panel", "back", [&] { lobby->BackButton(); }, "Selection Panel"},
      {"Connecting Panel", "connected", [&] { lobby->OnConnectedToMaster(); }, "Selection Panel"},
      {"Room List Panel", "disconnected", [&] { lobby->OnDisconnected(network::DisconnectCause::ConnectionLost); },
       "Login Panel"},
      {"Player List Panel", "disconnected", [&] { lobby->OnDisconnected(network::DisconnectCause::ConnectionLost); },
       "Login Panel"},
  };
  for (const Row& row : rows) {
    // Adds the starting panel and the event to any failure below, including one raised inside
    // Settle.
    SCOPED_TRACE(std::string(row.from) + " + " + row.event);
    // Opening the starting panel by hand frees a row from where the previous one ended: "left the
    // room" ends on the Selection Panel, and the next row begins on the Create Room Panel.
    lobby->OpenMenu(Panel(row.from));
    ASSERT_EQ(Shown(), row.from);
    row.happen();
    // Compared before Settle, so the panel has to change inside the call itself and not some
    // frames later.
    EXPECT_EQ(Shown(), row.to);
    ASSERT_NO_FATAL_FAILURE(Settle());
  }
  // This is the text left by the last row of the table, so a row added after the disconnects can
  // change what is expected here.
  EXPECT_EQ(Message(), "Disconnected from server! Reason: ConnectionLost");
}

// No relay answers at the address: CANCEL drops the attempt at once, and the next login goes ahead.
TEST_F(Lobby, CancelWhileConnectingDropsTheConnectionAndGoesBackToLogin) {
  lobby->playerNameInput->setText("Kim");
  lobby->relayAddressInput->setText("127.0.0.1:1");  // nothing listens there
  lobby->LoginButton();
  ASSERT_EQ(Shown(), "Connecting Panel");
  // A few frames pass first so that the cancel meets an attempt already under way; the state check
  // after them confirms that it is neither finished nor given up.
  bed.StepFrames(5);
  ASSERT_EQ(network::Client().state(), network::ClientState::ConnectingToMaster);
  // The button is looked up in the scene and pressed through its click event, which tests its
  // wiring along with the handler behind it.
  engine::Transform* cancel = e.FindObject("Connecting Panel")->transform().Find("Cancel Button");
  ASSERT_NE(cancel, nullptr) << "the connecting panel has no way out";
  cancel->gameObject().GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_EQ(Shown(), "Login Panel");
  // The panel changes at once, but the client may need more frames to reach Disconnected. The
  // panel is compared again afterwards because the late disconnect must not move it.
  ASSERT_TRUE(bed.StepUntil([] { return network::Client().state() == network::ClientState::Disconnected; }));
  EXPECT_EQ(Shown(), "Login Panel");
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
}

TEST_F(Lobby, BackFromTheLoginPanelLeadsToTheMenu) {
  e.FindObject("Login Panel")->transform().Find("Back Button")->gameObject().GetComponent<engine::Button>()->onClick.Raise();
  // The scene is read after two frames, which gives the change started by the click time to take
  // effect.
  bed.StepFrames(2);
  EXPECT_EQ(e.activeScene().buildIndex(), scenes::kMenu);
}

TEST_F(Lobby, RefusesBadNamesSayingWhyAndStaysOnItsPanel) {
  // The capture has to exist before the click, since this refusal is looked for in the log as an
  // error. The later ones are read through Message().
  engine::LogCapture log;
  lobby->playerNameInput->setText("");
  lobby->LoginButton();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Player Name is invalid."));
  EXPECT_EQ(Shown(), "Login Panel");

  // A limit of 0 lifts the field's own cap, so the whole 27-character name reaches the login
  // check, which allows 16.
  lobby->playerNameInput->setCharacterLimit(0);  // as a pasted name would arrive
  lobby->playerNameInput->setText("A name far too long to show");
  lobby->LoginButton();
  EXPECT_EQ(Shown(), "Login Panel");
  EXPECT_EQ(Message(), "Nickname: at most 16 characters");
  // The name is refused before any connection is tried, so the client has not left Disconnected.
  EXPECT_EQ(network::Client().state(), network::ClientState::Disconnected);

  // The padded name is acceptable here, which leaves the address as the one thing to refuse. The
  // message quotes the address as it was typed.
  lobby->playerNameInput->setText("  Kim ");
  lobby->relayAddressInput->setText("no port here");
  lobby->LoginButton();
  EXPECT_EQ(Shown(), "Login Panel");
  EXPECT_EQ(Message(), "Relay address: HOST:PORT, such as 192.168.1.5:5055, not 'no port here'");

  ASSERT_NO_FATAL_FAILURE(LogIn("  Kim "));
  EXPECT_EQ(network::Client().nickname(), "Kim");  // trimmed
  EXPECT_EQ(e.preferences().GetString("Nickname", ""), "Kim");

  lobby->CreateRoomMenuButton();
  // Spaces alone do not count as a name, and the panel stays open so that the player can type
  // another.
  lobby->roomNameInput->setText("   ");
  lobby->CreateRoomButton();
  EXPECT_EQ(Shown(), "Create Room Panel");
  EXPECT_EQ(Message(), "Room name: type at least one letter");
}

TEST_F(Lobby, ARoomNameInUseIsRefusedWithTheRelaysReason) {
  // Other's request goes out before Kim logs in, so Kim's is the second one for the same name.
  Peer& other = bed.AddPeer("Other");
  ASSERT_TRUE(other.client.CreateRoom("Taken", ListedRoom()));
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  lobby->CreateRoomMenuButton();
  lobby->roomNameInput->setText("Taken");
  lobby->CreateRoomButton();
  ASSERT_TRUE(StepUntilShown("Selection Panel"));
  // Only the lobby's own opening words are compared; what follows them is the relay's reason,
  // which this test leaves free.
  EXPECT_TRUE(Message().starts_with("Creating the room refused: ")) << Message();
}

TEST_F(Lobby, CreatesTheRoomWithTheClampedLimitAndTheChosenTrackListed) {
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  // The step is stored at once, before any room exists: index 12 is the build index of Canyon.
  lobby->NextTrackButton();
  EXPECT_EQ(lobby->trackNameText->text, "Canyon");
  EXPECT_EQ(e.preferences().GetInt("SelectedLevelIndex", 0), 12);
  // The typed 9 lies above the upper bound and becomes 4 in the room's options.
  ASSERT_NO_FATAL_FAILURE(CreateRoom("Kim's Room", "9"));
  const network::Room* room = network::Client().room();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->name, "Kim's Room");
  EXPECT_EQ(room->maxPlayers(), 4);
  // Both at() and std::get throw, so a missing property or one of another type fails the test too.
  EXPECT_EQ(std::get<std::string>(room->customProperties().at("scene")), "Canyon");
  // Setting the track and listing it are separate steps: the "scene" key must also stand in
  // lobbyProperties, and it is the one entry there.
  EXPECT_EQ(room->options.lobbyProperties, std::vector<std::string>{"scene"});
  EXPECT_TRUE(room->options.cleanupOnLeave);
  EXPECT_EQ(lobby->roomTitleText->text, "Kim's Room  -  Canyon");
}

TEST(LobbyNumbers, MaxPlayersParsesAsAByteThenClampsToTwoToFour) {
  // The byte parse comes before the clamp, which is why two neighbours end far apart: "255" fits a
  // byte and is clamped down to 4, while "256" does not fit, counts as unreadable and gives 2.
  // "four" and "-3" fail to parse in the same way.
  const std::pair<const char*, int> cases[] = {{"", 2},  {"1", 2},   {"2", 2},   {"3", 3},    {"4", 4},
                                               {"5", 4}, {"255", 4}, {"256", 2}, {"four", 2}, {"-3", 2}};
  for (const auto& [typed, clamped] : cases) EXPECT_EQ(KZ_NetLobbyManager::ClampedMaxPlayers(typed), clamped) << typed;
}

TEST_F(Lobby, APortThatIsNotAWholeNumberUpTo65535HostsNothing) {
  lobby->playerNameInput->setText("Kim");
  // The whole text has to be a number. 65536 is one past the largest port, and "+80", " 80", "80 "
  // and "80.5" each hold a usable number with something extra that a lenient parser would skip.
  for (const char* typed : {"", "port", "65536", "-1", "+80", " 80", "80 ", "80.5"}) {
    lobby->hostPortInput->setText(typed);
    lobby->HostButton();
    EXPECT_FALSE(network::Hosting().isHosting()) << typed;
    EXPECT_EQ(Message(), "Port: a number from 0 (any free port) to 65535") << typed;
    EXPECT_EQ(Shown(), "Login Panel") << typed;
  }
}

TEST_F(Lobby, NameFromIndexIsTheScenesFileNameWithoutFolderOrExtension) {
  EXPECT_EQ(KZ_NetLobbyManager::NameFromIndex(scenes::kLobby), "Lobby");
  EXPECT_EQ(KZ_NetLobbyManager::NameFromIndex(12), "Canyon");
  EXPECT_EQ(KZ_NetLobbyManager::NameFromIndex(99), "");
}

// --- the start rule ---------------------------------------------------------------------------

TEST_F(Lobby, OnlyTheHostStartsAndOnlyWhenTwoOrMoreListedPlayersAreAllReady) {
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  ASSERT_NO_FATAL_FAILURE(CreateRoom("Start Rule"));
  engine::GameObject& start = *lobby->startGameButton;
  // A fixed wait for the checks that the button stays hidden or goes away. Waiting until it is
  // hidden could succeed on the first look, before a wrong change had time to arrive.
  const auto settle = [&] { bed.StepFrames(10); };

  // The button is a toggle: this press makes Kim ready, the second takes it back and the third
  // restores it. The image's red value follows, 0.5 when ready and 0 when not.
  lobby->ReadyButton();
  settle();
  EXPECT_TRUE(Row(MyActor())->isPlayerReady);
  EXPECT_FALSE(start.activeSelf()) << "alone and ready: the race needs company";
  EXPECT_EQ(lobby->readyOnImage->color.r, 0.5f);

  Peer& bob = bed.AddPeer("Bob");
  ASSERT_TRUE(bob.client.JoinRoom("Start Rule"));
  ASSERT_TRUE(bed.StepUntil([&] { return lobby->playerRows().size() == 2; }));
  EXPECT_FALSE(start.activeSelf()) << "Bob is not ready";
  SetReady(bob, true);
  // Kim has been ready since the first press, so Bob's readiness is the last condition missing.
  ASSERT_TRUE(bed.StepUntil([&] { return start.activeSelf(); }));

  lobby->ReadyButton();  // the host is a listed player too
  settle();
  EXPECT_FALSE(start.activeSelf());
  EXPECT_EQ(lobby->readyOnImage->color.r, 0.0f);
  lobby->ReadyButton();
  ASSERT_TRUE(bed.StepUntil([&] { return start.activeSelf(); }));

  // A row still waiting for its player holds nothing back.
  Row(bob.client.localPlayer().actorNumber)->PlayerNameText->text = "Waiting Player...";
  SetReady(bob, false);
  settle();
  EXPECT_FALSE(start.activeSelf()) << "one listed player is not company";
}

TEST_F(Lobby, AGuestNeverSeesTheStartButtonAndTheHostsStartLoadsTheTrackForEveryone) {
  Peer& host = bed.AddPeer("Ann");
  ASSERT_TRUE(host.client.CreateRoom("Ann's Room", ListedRoom()));
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  lobby->ShowRoomsButton();
  // The row appears once the relay's list has arrived, so its pointer stays null for some frames
  // and has to be tested before use.
  ASSERT_TRUE(bed.StepUntil([&] { return RoomRow("Ann's Room") != nullptr; }));
  RoomRow("Ann's Room")->GetComponent<KZ_UI_RoomListLine>()->JoinRoom();
  ASSERT_TRUE(StepUntilShown("Player List Panel"));
  SetReady(host, true);
  lobby->ReadyButton();
  // Row(1) is Ann, who made the room and so has actor number 1. Both readiness flags must have
  // arrived before the button is checked; otherwise it could be hidden just because someone is not
  // ready.
  ASSERT_TRUE(bed.StepUntil([&] { return Row(1) && Row(1)->isPlayerReady && Row(MyActor())->isPlayerReady; }));
  EXPECT_FALSE(lobby->startGameButton->activeSelf());
  // Calls the handler although its button is hidden, so the refusal has to come from the handler
  // as well.
  lobby->StartGameButton();
  EXPECT_EQ(Shown(), "Player List Panel") << "a guest's start would wait on a panel for nothing";

  // The host starts: the room closes, and the guest follows the host to the track.
  ASSERT_TRUE(host.client.SetRoomOpen(false));
  // Ann's client has no lobby of its own here, so the test makes the two calls itself: close the
  // room, then load the level. The guest's engine changes scene without any call from the guest.
  ASSERT_TRUE(host.client.LoadLevel(12));
  ASSERT_TRUE(bed.StepUntil([&] { return e.activeScene().buildIndex() == 12; }));
}

// The first host leaves; Kim, host by migration, starts: the race is the room's, whatever track Kim
// has stored. A room that names no track of this game (made elsewhere) races on the stored one.
struct MigratedStart {
  const char* roomTrack;  // the room's "scene"
  int loaded;             // the build index the start loads
};

class LobbyMigratedStart : public LobbyFixture, public ::testing::WithParamInterface<MigratedStart> {};

TEST_P(LobbyMigratedStart, TheNewHostStartsTheRoomsTrack) {
  // The stored track, 13, differs from the room's Canyon, 12, so the index that gets loaded tells
  // which of the two was used.
  e.preferences().SetInt("SelectedLevelIndex", 13);  // Kim's own choice: Midnight
  Peer& ann = bed.AddPeer("Ann");
  Peer& bob = bed.AddPeer("Bob");
  ASSERT_TRUE(ann.client.CreateRoom("Ann's Room", ListedRoom(4, GetParam().roomTrack)));
  // Each arrival is waited for before the next one starts. Ann, Kim and Bob therefore join in that
  // order, and Kim is the one who takes over when Ann goes.
  ASSERT_TRUE(bed.StepUntil([&] { return ann.client.inRoom(); }));
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  ASSERT_TRUE(network::Client().JoinRoom("Ann's Room"));
  ASSERT_TRUE(StepUntilShown("Player List Panel"));
  ASSERT_TRUE(bob.client.JoinRoom("Ann's Room"));
  ASSERT_TRUE(bed.StepUntil([&] { return lobby->playerRows().size() == 3; }));

  // The argument false means leaving for good instead of keeping the seat as an inactive player.
  ASSERT_TRUE(ann.client.LeaveRoom(false));
  // The change of host and the removal of Ann's row are waited for together, since the start rule
  // depends on both.
  ASSERT_TRUE(bed.StepUntil([&] { return network::Client().isHost() && lobby->playerRows().size() == 2; }));
  SetReady(bob, true);
  lobby->ReadyButton();
  ASSERT_TRUE(bed.StepUntil([&] { return lobby->startGameButton->activeSelf(); }));
  lobby->StartGameButton();
  // Waits for any scene other than the lobby, so a wrong track shows up as a mismatch of indices
  // and not as a timeout.
  ASSERT_TRUE(bed.StepUntil([&] { return e.activeScene().buildIndex() != scenes::kLobby; }));
  EXPECT_EQ(e.activeScene().buildIndex(), GetParam().loaded);
}

// MainMenu is a scene but no track, so that case falls back to the stored 13. The track also names
// the test case, and must therefore be unique and made of characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Lobby, LobbyMigratedStart,
                         ::testing::Values(MigratedStart{"Canyon", 12}, MigratedStart{"MainMenu", 13}),
                         [](const auto& row) { return std::string(row.param.roomTrack); });

// --- the room list ----------------------------------------------------------------------------

TEST_F(Lobby, TheRoomListFollowsRoomsAsTheyOpenFillAndClose) {
  Peer& ann = bed.AddPeer("Ann");
  Peer& bob = bed.AddPeer("Bob");
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  lobby->ShowRoomsButton();
  EXPECT_TRUE(lobby->noRoomsNote->activeSelf());

  ASSERT_TRUE(ann.client.CreateRoom("Pair", ListedRoom(2, "Canyon")));
  ASSERT_TRUE(bed.StepUntil([&] { return RoomRow("Pair") != nullptr; }));
  EXPECT_FALSE(lobby->noRoomsNote->activeSelf());
  auto* pair = RoomRow("Pair")->GetComponent<KZ_UI_RoomListLine>();
  EXPECT_EQ(pair->MapNameText->text, "Canyon");
  EXPECT_EQ(pair->RoomPlayersText->text, "1 / 2");
  EXPECT_TRUE(pair->JoinRoomButton->interactable);
  EXPECT_EQ(pair->JoinRoomButton->GetComponentInChildren<engine::Text>()->text, "Join");

  // Full: still listed, not joinable.
  ASSERT_TRUE(bob.client.JoinRoom("Pair"));
  // The row is looked up afresh on each pass because an update of the list may rebuild the rows,
  // and a pointer kept from before could refer to one that is gone. For the same reason the
  // component is fetched again below.
  ASSERT_TRUE(bed.StepUntil([&] {
    engine::GameObject* row = RoomRow("Pair");
    return row && row->GetComponent<KZ_UI_RoomListLine>()->RoomPlayersText->text == "2 / 2";
  }));
  pair = RoomRow("Pair")->GetComponent<KZ_UI_RoomListLine>();
  EXPECT_FALSE(pair->JoinRoomButton->interactable);
  EXPECT_EQ(pair->JoinRoomButton->GetComponentInChildren<engine::Text>()->text, "Full");

  // Closed (the host started): dropped though still visible. Hidden and gone rooms go too.
  ASSERT_TRUE(ann.client.SetRoomOpen(false));
  ASSERT_TRUE(bed.StepUntil([&] { return RoomRow("Pair") == nullptr; }));
  // The room must leave the cache too, or the next rebuild of the list would bring its row back.
  EXPECT_EQ(lobby->cachedRooms().count("Pair"), 0u);
  // Both players leave so that each can open a room of their own. The frames that follow give the
  // two departures time to finish.
  ASSERT_TRUE(ann.client.LeaveRoom(false));
  ASSERT_TRUE(bob.client.LeaveRoom(false));
  bed.StepFrames(10);
  ASSERT_TRUE(ann.client.CreateRoom("Hidden", ListedRoom()));
  ASSERT_TRUE(bob.client.CreateRoom("Short Lived", ListedRoom()));
  ASSERT_TRUE(bed.StepUntil([&] { return RoomRow("Hidden") && RoomRow("Short Lived"); }));
  // Two ways out of the list are tried together: one room is hidden while its host stays inside,
  // the other ends when its single player leaves.
  ASSERT_TRUE(ann.client.SetRoomVisible(false));
  ASSERT_TRUE(bob.client.LeaveRoom(false));
  ASSERT_TRUE(bed.StepUntil([&] { return lobby->cachedRooms().empty(); }));
  bed.StepFrames(1);
  EXPECT_EQ(lobby->roomRowCount(), 0u);
  EXPECT_TRUE(lobby->noRoomsNote->activeSelf());
}

TEST_F(Lobby, ALongRoomListShowsTheRowsItsPanelHoldsAndKeepsTheRestCached) {
  lobby->ShowRoomsButton();
  std::vector<network::RoomInfo> rooms(20);
  for (size_t n = 0; n < rooms.size(); ++n) {
    // The cache is looked up by room name, so 20 entries need 20 different names. Counting from
    // 100 to 119 keeps them all the same length, and their text order matches their number order.
    rooms[n].name = "Room " + std::to_string(100 + n);
    rooms[n].maxPlayers = 4;
  }
  for (int update = 0; update < 2; ++update) {  // the second rebuilds while the old rows are going
    // The same rooms are sent twice, so the cache must still hold 20 afterwards and not 40.
    lobby->OnRoomListUpdate(rooms);
    bed.StepFrames(1);
  }
  size_t shown = 0;
  // Children that are switched off may still hang under the list, so only active ones are counted;
  // each bool adds 0 or 1.
  for (engine::Transform* row : lobby->roomListContent->transform().children()) shown += row->gameObject().activeSelf();
  // 420 / 60 gives 7 rows, which leaves 13 of the 20 rooms in the cache without a visible row.
  EXPECT_EQ(shown, 7u);  // 420 units of list, 60 a row
  EXPECT_EQ(lobby->cachedRooms().size(), 20u);
  // Nothing hangs over the Back button below the list.
  engine::GameObject& back = lobby->roomListPanel->transform().Find("Back Button")->gameObject();
  // A ray through the middle of the button finds what a click there would reach. It may meet a
  // part inside the button, such as its label, so the hit is judged by its parents and not by
  // identity.
  engine::GameObject* hit = e.Get<engine::UiSystem>().Raycast(engine::ScreenRect(back).center());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->transform().IsChildOf(back.transform())) << hit->name();
}

TEST_F(Lobby, JoiningFromARowLeavesTheLobbyFirstAndAFullRoomSaysSo) {
  Peer& ann = bed.AddPeer("Ann");
  Peer& bob = bed.AddPeer("Bob");
  ASSERT_TRUE(ann.client.CreateRoom("Pair", ListedRoom(2)));
  ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
  lobby->ShowRoomsButton();
  ASSERT_TRUE(bed.StepUntil([&] { return RoomRow("Pair") != nullptr; }));
  auto* row = RoomRow("Pair")->GetComponent<KZ_UI_RoomListLine>();
  // Bob takes the last place while Kim's row still says "Join".
  ASSERT_TRUE(bob.client.JoinRoom("Pair"));
  // A single frame lets Bob's request go out while Kim's row, fetched earlier, has not yet been
  // refreshed.
  bed.StepFrames(1);
  row->JoinRoom();
  // Checked with no frame in between, so the lobby has to be left within JoinRoom itself, before
  // the relay answers about the room.
  EXPECT_FALSE(network::Client().inLobby());
  ASSERT_TRUE(StepUntilShown("Selection Panel"));
  EXPECT_EQ(Message(), "Joining the room refused: room_full (room 'Pair' is full)")
      << Message();
}

// --- the kick ---------------------------------------------------------------------------------

class LobbyKick : public LobbyFixture {
 protected:
  // Ann hosts; Kim (the lobby) and Eve join, and another Kim after them.
  void SetUp() override {
    // The joins are made one at a time, in the order Ann, Kim, Eve, other Kim, because the tests
    // rely on it: Ann is the host, and Kim is next in line when she leaves.
    ASSERT_TRUE(ann.client.CreateRoom("Kick Room", ListedRoom()));
    ASSERT_TRUE(bed.StepUntil([&] { return ann.client.inRoom(); }));
    ASSERT_NO_FATAL_FAILURE(LogIn("Kim"));
    ASSERT_TRUE(network::Client().JoinRoom("Kick Room"));
    ASSERT_TRUE(StepUntilShown("Player List Panel"));
    for (Peer* guest : {&eve, &otherKim}) {
      ASSERT_TRUE(guest->client.JoinRoom("Kick Room"));
      ASSERT_TRUE(bed.StepUntil([&] { return guest->client.inRoom(); }));
    }
    ASSERT_TRUE(bed.StepUntil([&] { return lobby->playerRows().size() == 4; }));
  }
  // A kick as a player's lobby would send it, through the lobby's scene view on that player's client.
  void Kick(Peer& sender, const std::string& name, int32_t actor) {
    // The view gets the same id as the lobby manager's own, so a call made on the sender's client
    // arrives at the lobby under test. Nothing is filtered on the sending side; the receiver has
    // to decide whether the kick counts.
    network::NetworkView& view =
        bed.AddSceneView(sender, content::kLobbyManagerViewId, "Lobby view of " + sender.client.nickname());
    view.Rpc("KickPlayerRPC", network::RpcTarget::All, name, actor);
    // Some kicks must have no effect, and there is no event to wait for in that case, so a fixed
    // number of frames passes instead.
    bed.StepFrames(20);
  }

  // The peers are added while the members are initialised, after the base fixture has built the
  // bed and before SetUp uses them. The last one shares the lobby player's nickname on purpose.
  Peer& ann = bed.AddPeer("Ann");
  Peer& eve = bed.AddPeer("Eve");
  Peer& otherKim = bed.AddPeer("Kim");
};

TEST_F(LobbyKick, TwoPlayersWithOneNicknameAreToldApartAndOnlyTheHostsKickOfThisActorCounts) {
  const int32_t otherKimActor = otherKim.client.localPlayer().actorNumber;
  EXPECT_EQ(Row(MyActor())->PlayerNameText->text, "Kim");
  // The player's own row keeps the plain name and the namesake's gets its actor number, for
  // example "Kim #4" for actor 4.
  EXPECT_EQ(Row(otherKimActor)->PlayerNameText->text, "Kim #" + std::to_string(otherKimActor));
  // A guest sees no kick controls.
  for (const auto& [actor, row] : lobby->playerRows()) EXPECT_FALSE(row->kickButton->activeSelf()) << actor;

  // Each kick differs from the valid one in a single point. Eve sends the right name and actor but
  // is not the host; Ann then sends the right name with the wrong actor; the last call has
  // everything right and is the one that removes Kim.
  Kick(eve, "Kim", MyActor());  // not the host
  EXPECT_TRUE(network::Client().inRoom());
  Kick(ann, "Kim", otherKimActor);  // the host, the other Kim
  EXPECT_TRUE(network::Client().inRoom()) << "the kick named the other Kim's actor";

  Kick(ann, "Kim", MyActor());
  EXPECT_FALSE(network::Client().inRoom());
  EXPECT_EQ(Shown(), "Selection Panel");
  EXPECT_EQ(KZ_UIInformer::Instance->infoText->text, "You Have Been Kicked From The Server!");
}

TEST_F(LobbyKick, TheNewHostGetsKickControlsAtOnceAndTheHostCannotBeKicked) {
  ASSERT_TRUE(ann.client.LeaveRoom(false));
  // Kim joined second, so Kim is the new host.
  ASSERT_TRUE(bed.StepUntil([&] { return network::Client().isHost() && lobby->playerRows().size() == 3; }));
  // The rows were made while Kim was a guest, so their controls have to be refreshed when the host
  // changes. Kim's own row stays without one.
  for (const auto& [actor, row] : lobby->playerRows())
    EXPECT_EQ(row->kickButton->activeSelf(), actor != MyActor()) << actor;

  // Through the rows and the overlay, as the host's player does it.
  const int32_t eveActor = eve.client.localPlayer().actorNumber;
  // A kick takes two steps: the row opens the overlay with its player's name, and the lobby's
  // KickPlayer confirms the question and closes it.
  Row(eveActor)->KickPlayer();
  EXPECT_TRUE(lobby->kickPlayerPanel->activeSelf());
  EXPECT_EQ(e.FindObject("Kick Question")->GetComponent<engine::Text>()->text, "Kick Player Eve?");
  lobby->KickPlayer();
  EXPECT_FALSE(lobby->kickPlayerPanel->activeSelf());
  // Two attempts on the host follow, one sent by a guest and one made by the host through the
  // overlay. Both name Kim correctly, so they must fail because the target is the host.
  Kick(eve, "Kim", MyActor());
  lobby->KickPlayerPanel("Kim", MyActor());
  lobby->KickPlayer();  // the host kicking itself
  bed.StepFrames(20);
  EXPECT_TRUE(network::Client().inRoom());
}

// --- a lost connection ------------------------------------------------------------------------

TEST_F(Lobby, AHostedRelayServesThisGameAndItsEndSendsEveryPanelBackToLogin) {
  lobby->playerNameInput->setText("Kim");
  // Port 0 asks for any free port, so the real number has to be read back from the host before
  // anyone can be told where to connect.
  lobby->hostPortInput->setText("0");
  lobby->HostButton();
  ASSERT_TRUE(network::Hosting().isHosting()) << Message();
  const uint16_t port = network::Hosting().port();
  EXPECT_EQ(lobby->relayAddressInput->text(), "127.0.0.1:" + std::to_string(port));
  // No login press is needed: hosting also connects this player to the new relay, at the address
  // just written into the field.
  ASSERT_TRUE(StepUntilShown("Selection Panel")) << Message();
  EXPECT_NE(lobby->hostingText->text.find(":" + std::to_string(port)), std::string::npos) << lobby->hostingText->text;

  // Another player reaches it by address.
  Peer& bob = bed.AddIdlePeer("Bob");
  network::NetworkSettings settings;
  settings.port = port;
  ASSERT_TRUE(bob.client.Connect(settings));
  ASSERT_TRUE(bed.StepUntil([&] { return bob.log.Has("ConnectedToMaster"); }));
  ASSERT_NO_FATAL_FAILURE(CreateRoom("Hosted"));
  ASSERT_TRUE(bob.client.JoinRoom("Hosted"));
  ASSERT_TRUE(bed.StepUntil([&] { return lobby->playerRows().size() == 2; }));

  network::Hosting().Stop();
  ASSERT_TRUE(StepUntilShown("Login Panel"));
  EXPECT_EQ(Message(), "Disconnected from server! Reason: ShuttingDown");
  // Both players hear the same cause, the one who hosted and the one who joined by address.
  ASSERT_TRUE(bed.StepUntil([&] { return bob.log.Has("Disconnected ShuttingDown"); }));
  EXPECT_TRUE(lobby->playerRows().empty());
  EXPECT_EQ(lobby->hostingText->text, "") << "no longer hosting";

  // A port in use is refused with the reason, on the login panel.
  lobby->hostPortInput->setText(std::to_string(bed.relay().port()));
  // The test bed's own relay is still listening on this port, which makes it a port certain to be
  // in use.
  lobby->HostButton();
  EXPECT_FALSE(network::Hosting().isHosting());
  EXPECT_TRUE(Message().starts_with("Cannot host here: ")) << Message();
  EXPECT_EQ(Shown(), "Login Panel");
}

}  // namespace
}  // namespace lobby_test
