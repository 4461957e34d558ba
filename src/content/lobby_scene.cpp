/*
 * Builds the whole lobby screen in code and hands its parts to one KZ_NetLobbyManager. Each panel
 * is made hidden, stored in the manager's field for it and then filled by its own build function,
 * which also stores the fields, texts and row templates the manager reads or writes. Control runs
 * the other way through Call: a button's click becomes a call of one of the manager's operations.
 * No panel is shown here; that is left to the manager. The game's message line gets a canvas of
 * its own, above the lobby's.
 */
#include "content/lobby_scene.hpp"

#include <functional>
#include <string>
#include <tuple>

#include "content/race_hud.hpp"
#include "content/scene_music.hpp"
#include "content/scene_objects.hpp"
#include "content/ui_parts.hpp"
#include "game/ads/banner_placements.hpp"
#include "game/hud/KZ_UIInformer.hpp"
#include "game/multiplayer/KZ_NetLobbyManager.hpp"
#include "game/multiplayer/KZ_UI_PlayerListLine.hpp"
#include "game/multiplayer/KZ_UI_RoomListLine.hpp"
#include "game/multiplayer/lobby_names.hpp"
#include "game/multiplayer/lobby_texts.hpp"
#include "platform/localization/localization.hpp"
#include "platform/network/network.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kPanelSize{1100, 700};
constexpr Vec2 kPanelAt{0, -90};
constexpr Vec2 kWideButton{500, 90};
// From kFieldX a field reaches 380 + 640 = 1020, which leaves 80 of the panel's 1100 at the right.
constexpr Vec2 kFieldSize{640, 64};
constexpr float kRowHeight = 56;
// Captions start at 60 and are 300 wide, so they end at 360, 20 short of the fields.
constexpr float kFieldX = 380;  // where the fields start, right of their captions
// A form's rows of a caption and its field, from under the panel's heading down.
constexpr Grid kFormRows{kTopLeft, {60, -120}, {kFieldX - 60 + kFieldSize.x, kFieldSize.y}, {0, 26}, 1};
// The lines of words across the lobby, and where the game's message line stands among them.
constexpr float kLineHeight = 50, kLineMargin = 60, kInfoLineY = -190;
// With its margin of 40 each corner line takes 500 of the width and the title between them 600, so
// the three need 1600 in all. Widen one and the others have to give way.
constexpr Vec2 kCornerLine{460, 50};
constexpr int kPanelHeadingSize = kLargeSize;
constexpr int kTextSize = kCaptionSize;

using Operation = void (KZ_NetLobbyManager::*)();

// A control's action: the manager's operation, while the manager lives.
std::function<void()> Call(KZ_NetLobbyManager& lobby, Operation operation) {
  // The handle is captured, not the reference: a click that comes after the manager is destroyed
  // finds null and does nothing.
  engine::Handle<KZ_NetLobbyManager> owner = &lobby;
  return [owner, operation] {
    if (KZ_NetLobbyManager* manager = owner.get()) (manager->*operation)();
  };
}

// `heading` is the heading's string-table key; with none the manager writes the heading.
GameObject& LobbyPanel(GameObject& root, const std::string& name, const char* heading) {
  GameObject& panel = Panel(root, name, kCentre, kPanelAt, kPanelSize);
  // The label is made even without a key, since BuildPlayerListPanel looks it up by this name. For
  // such a panel pass an empty string, not null: the next line reads the first character.
  engine::Text& title = Label(panel, "Heading", kTop, {0, -30}, {1000, 70}, "", kPanelHeadingSize);
  if (*heading) Localize(title, heading);
  panel.AddComponent<engine::UiPanel>();  // its back action, where it has one, is its BACK button's
  panel.SetActive(false);  // OpenMenu shows one at a time
  return panel;
}

// The rows of a form, from under the panel's heading down, each `Next` a row of its own height.
Stack FormColumn() { return Stack::Column(kTop, {0, kFormRows.first.y}, kFormRows.gap.y + 4); }

// A caption on the left of the panel and its field beside it, `y` from the panel's top.
// `caption` is the caption's string-table key.
engine::InputField& Field(GameObject& panel, const std::string& name, const char* caption, float y, int limit,
                          Vec2 size = kFieldSize) {
  // Both objects take their names from `name`: "Nickname" gives "Nickname Caption" and "Nickname
  // Input". Renaming a field therefore changes the names by which scripts would find them.
  Localize(Label(panel, name + " Caption", kTopLeft, {kFormRows.first.x, y}, {300, 64}, "", kTextSize,
                 TextAlignment::MiddleLeft),
           caption);
  return Input(panel, name + " Input", kTopLeft, {kFieldX, y}, size, limit);
}

GameObject& List(GameObject& panel, const std::string& name, float y, float height) {
  // A list is 1000 wide, centred in the panel's 1100, so its rows start 50 from the panel's left
  // edge; the room list's column headings count on that.
  GameObject& list = Part(panel, name, kTop, {0, y}, {1000, height});
  list.AddComponent<StackedList>().fitInside = true;  // the rows a page holds; no scrolling yet
  return list;
}

// A row's root: stretched across its list by the list's layout.
GameObject& RowRoot(GameObject& root) {
  root.AddComponent<engine::RectTransform>().sizeDelta = {0, kRowHeight};
  Style(root.AddComponent<engine::Image>(), PanelStyle::Glass);
  return root;
}

// The function runs for each row made from the template, on that row's own root, so it must
// capture nothing that belongs to one room. The texts stay empty until the row's
// KZ_UI_RoomListLine is given its room.
std::shared_ptr<const engine::Template> RoomRowTemplate() {
  return std::make_shared<engine::Template>("Room Row", [](GameObject& root) {
    RowRoot(root);
    auto& row = root.AddComponent<KZ_UI_RoomListLine>();
    row.RoomNameText = &Label(root, "Room Name", kLeft, {16, 0}, {420, kRowHeight}, "", 28, TextAlignment::MiddleLeft);
    row.MapNameText = &Label(root, "Track", kLeft, {460, 0}, {260, kRowHeight}, "", 28, TextAlignment::MiddleLeft);
    // Ends at 830 of the row's 1000; the join button starts at 1000 - 8 - 150 = 842, so there are
    // only 12 to spare between them.
    row.RoomPlayersText = &Label(root, "Players", kLeft, {730, 0}, {100, kRowHeight}, "", 28);
    // The row joins through its own click listener (KZ_UI_RoomListLine).
    row.JoinRoomButton = &Localize(Button(root, "Join Button", kRight, {-8, 0}, "", nullptr, {150, 46}, 26),
                                   lobby_texts::kJoin);
  });
}

std::shared_ptr<const engine::Template> PlayerRowTemplate() {
  return std::make_shared<engine::Template>("Player Row", [](GameObject& root) {
    RowRoot(root);
    auto& row = root.AddComponent<KZ_UI_PlayerListLine>();
    // Unlike a room row's, these texts start with words, so a row not yet filled in reads as a
    // waiting player who is not ready.
    row.PlayerNameText = &Localize(
        Label(root, "Name", kLeft, {16, 0}, {520, kRowHeight}, "", 28, TextAlignment::MiddleLeft),
        lobby_texts::kWaitingPlayer);
    row.PlayerReadyText = &Localize(
        Label(root, "Ready State", kLeft, {560, 0}, {220, kRowHeight}, "", 28, TextAlignment::MiddleLeft),
        lobby_texts::kNotReady);
    // The click goes to the line on this same row through a handle, so it does nothing if the line
    // has been destroyed.
    engine::Handle<KZ_UI_PlayerListLine> owner = &row;
    engine::Button& kick = Button(
        root, "Kick Button", kRight, {-8, 0}, "",
        [owner] {
          if (KZ_UI_PlayerListLine* line = owner.get()) line->KickPlayer();
        },
        {150, 46}, 26);
    row.kickButton = &Localize(kick, "lobby.kick").gameObject();
  });
}

// The Cancel button doubles as the panel's back action, so going back also runs
// CancelConnectingButton and the attempt isn't left running behind a closed panel.
void BuildConnectingPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  engine::BackWith(panel, Localize(Button(panel, "Cancel Button", kBottom, {0, 30}, "",
                                          Call(lobby, &KZ_NetLobbyManager::CancelConnectingButton)),
                                   "lobby.cancel"));
}

// The form is laid out by the order of the calls: each `down.Next` returns the next row's place
// and moves on by that row's height plus the gap of 30. From -120 the rows fall at -120, -214,
// -308, -418 and -512. To insert a row, put its call at its place in the sequence; the rows after
// it move down by themselves.
void BuildLoginPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  // Down the form: the nickname, the relay, Log In; then hosting here (the port and its button) with
  // its note under it.
  Stack down = FormColumn();
  constexpr Vec2 kLogin{400, 80}, kPort{200, kFieldSize.y}, kHost{400, kFieldSize.y}, kNote{1000, 50};
  // The input's limit is the one lobby_names sets for nicknames, so the two can't drift apart.
  lobby.playerNameInput = &Field(panel, "Nickname", "lobby.nickname", down.Next(kFieldSize).y,
                                 static_cast<int>(lobby_names::kNickname.maxCharacters));
  lobby.relayAddressInput = &Field(panel, "Relay Address", "lobby.relayAddress", down.Next(kFieldSize).y, 0);
  Style(Localize(Button(panel, "Login Button", kTop, {0, down.Next(kLogin).y}, "",
                        Call(lobby, &KZ_NetLobbyManager::LoginButton), kLogin),
                 "lobby.logIn"),
        ButtonStyle::Primary);
  Stack hostRow = Stack::Row(kTopLeft, {kFieldX, down.Next(kFieldSize).y}, 20);
  // Only the y of this place is used, as Field sets the x itself, but the call is still needed: it
  // moves the row on past the port, so the Host Button starts at 380 + 200 + 20 = 600. Five
  // characters are enough for the highest port, 65535.
  lobby.hostPortInput = &Field(panel, "Host Port", "lobby.hostPort", hostRow.Next(kPort).y, 5, kPort);
  Localize(Button(panel, "Host Button", hostRow.anchor(), hostRow.Next(kHost), "", Call(lobby, &KZ_NetLobbyManager::HostButton),
                  kHost),
           "lobby.hostGame");
  Localize(Label(panel, "Host Note", kTop, {0, down.Next(kNote).y}, kNote, "", kSmallSize), "lobby.hostNote");
  engine::BackWith(panel,
                   BackButton(Button(panel, "Back Button", kBottom, {0, 30}, "", Call(lobby, &KZ_NetLobbyManager::BackToMenuButton))));
}

void BuildSelectionPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  // One column of 90 high buttons with 30 between: y = -150, -270, -390.
  constexpr Grid choices{kTop, {0, -150}, kWideButton, {0, 30}, 1};
  int n = 0;
  // The tuples form one initializer list, so all must have the same type: a new choice needs an
  // operation of the same signature, void and without arguments. Their order here is their order
  // on screen.
  for (const auto& [name, operation, caption] :
       {std::tuple{"Quick Match Button", &KZ_NetLobbyManager::QuickMatchingButton, "lobby.quickMatch"},
        std::tuple{"Create Room Menu Button", &KZ_NetLobbyManager::CreateRoomMenuButton, "lobby.createRoom"},
        std::tuple{"Show Rooms Button", &KZ_NetLobbyManager::ShowRoomsButton, "lobby.roomList"}})
    Localize(Button(panel, name, choices.anchor, choices.At(n++), "", Call(lobby, operation), choices.cell), caption);
  engine::BackWith(panel,
                   BackButton(Button(panel, "Back Button", kBottom, {0, 30}, "", Call(lobby, &KZ_NetLobbyManager::BackToMenuButton))));
}

void BuildCreateRoomPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  // This form uses the fixed grid, not FormColumn: its rows are all 64 high with 26 between, so
  // they lie 90 apart, at -120, -210 and -300.
  lobby.roomNameInput = &Field(panel, "Room Name", "lobby.roomName", kFormRows.At(0).y,
                               static_cast<int>(lobby_names::kRoomName.maxCharacters));
  lobby.maxPlayersInput = &Field(panel, "Max Players", "lobby.maxPlayers", kFormRows.At(1).y, 3, {200, 64});
  // The field opens with the manager's own maximum, so a player who leaves it alone asks for a
  // full-sized room.
  lobby.maxPlayersInput->setText(std::to_string(KZ_NetLobbyManager::kMaxPlayers));
  // The track row: its caption, then the track's name between the arrows that change it.
  const Vec2 trackRow = kFormRows.At(2);
  Localize(Label(panel, "Track Caption", kTopLeft, trackRow, {300, 64}, "", kTextSize, TextAlignment::MiddleLeft),
           "lobby.track");
  // Left to right from the fields' edge: the arrow at 380, the name at 480, the second arrow at
  // 860, ending at 940. Keep to one `Next` in each call's arguments, because C++ doesn't fix the
  // order in which arguments are evaluated.
  Stack chooser = Stack::Row(kTopLeft, {kFieldX, trackRow.y}, 20);
  constexpr Vec2 kArrow{80, 64}, kTrackName{360, 64};
  Button(panel, "Previous Track Button", chooser.anchor(), chooser.Next(kArrow), "<",
         Call(lobby, &KZ_NetLobbyManager::PreviousTrackButton), kArrow);
  // Left empty here: the manager writes the chosen track's name when the arrows change it.
  lobby.trackNameText =
      &Label(panel, "Track Name", chooser.anchor(), chooser.Next(kTrackName), kTrackName, "", kTextSize);
  Button(panel, "Next Track Button", chooser.anchor(), chooser.Next(kArrow), ">",
         Call(lobby, &KZ_NetLobbyManager::NextTrackButton), kArrow);
  constexpr Vec2 kCreate{400, 80};
  // The fourth place of the grid is -120 - 3 * 90 = -390; one more gap puts the button at -416. A
  // fourth form row would take this place, so the index has to grow with the form.
  const float createY = kFormRows.At(3).y - kFormRows.gap.y;  // under the form, a little apart
  Localize(Button(panel, "Create Room Button", kTop, {0, createY}, "", Call(lobby, &KZ_NetLobbyManager::CreateRoomButton),
                  kCreate),
           "lobby.create");
  // Back here runs BackButton, while the login and selection panels run BackToMenuButton: these
  // inner panels stay within the lobby, the outer two lead out of it.
  engine::BackWith(panel,
                   BackButton(Button(panel, "Back Button", kBottom, {0, 30}, "", Call(lobby, &KZ_NetLobbyManager::BackButton))));
}

void BuildRoomListPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  // The headings stand over the row template's columns: the list starts at 50, so the row's 16,
  // 460 and 730 become 66, 510 and 780 in the panel. Move a column in RoomRowTemplate and its
  // heading here has to move as well.
  Localize(Label(panel, "Room Column", kTopLeft, {66, -100}, {420, 40}, "", 24, TextAlignment::MiddleLeft),
           "lobby.room");
  Localize(Label(panel, "Track Column", kTopLeft, {510, -100}, {260, 40}, "", 24, TextAlignment::MiddleLeft),
           "lobby.track");
  Localize(Label(panel, "Players Column", kTopLeft, {780, -100}, {100, 40}, "", 24), "lobby.players");
  // It covers -150 to -570. At the 60 a row that the player list reckons with, 420 holds seven
  // rooms.
  lobby.roomListContent = &List(panel, "Room List", -150, 420);
  lobby.roomListEntryPrefab = RoomRowTemplate();
  // The note lies within the list's area, at -250, so it would cover a row if both were showing.
  // The manager gets its object to switch it on and off.
  lobby.noRoomsNote = &Localize(Label(panel, "No Rooms Note", kTop, {0, -250}, {1000, 60}, "", kTextSize),
                                lobby_texts::kNoRooms)
                           .gameObject();
  engine::BackWith(panel,
                   BackButton(Button(panel, "Back Button", kBottom, {0, 30}, "", Call(lobby, &KZ_NetLobbyManager::BackButton))));
}

void BuildPlayerListPanel(GameObject& panel, KZ_NetLobbyManager& lobby) {
  // LobbyPanel has already made this label, with no key for this panel, so no string-table text
  // competes with the title the manager writes. The lookup has to come before the rename in the
  // next line, after which "Heading" is no longer found.
  lobby.roomTitleText = panel.transform().Find("Heading")->gameObject().GetComponent<engine::Text>();
  lobby.roomTitleText->gameObject().setName("Room Title");
  // Room for four rows of 56 with 4 between: 4 * 60 = 240.
  lobby.playerListContent = &List(panel, "Player List", -120, 4 * (kRowHeight + 4));
  lobby.playerListEntryPrefab = PlayerRowTemplate();
  // Places are fixed by index, so the middle one simply stays empty while the start button is
  // hidden, and Ready and Leave don't shift under the player's finger.
  constexpr Grid actions = CentredRow(kBottom, {0, 130}, kButtonSize, 60, 3);  // ready, start, leave
  engine::Button& ready = Localize(Button(panel, "Ready Button", actions.anchor, actions.At(0), "",
                                          Call(lobby, &KZ_NetLobbyManager::ReadyButton), actions.cell),
                                   "lobby.readyButton");
  lobby.readyButton = &ready.gameObject();
  // A child of the ready button, laid over its left end. It takes no raycasts, so a click on it
  // still reaches the button below.
  auto& tint = Part(ready.gameObject(), "Ready On Image", kLeft, {16, 0}, {36, 36}).AddComponent<engine::Image>();
  tint.raycastTarget = false;
  lobby.readyOnImage = &tint;
  engine::Button& start = Style(Localize(Button(panel, "Start Game Button", actions.anchor, actions.At(1), "",
                                                Call(lobby, &KZ_NetLobbyManager::StartGameButton), actions.cell),
                                         "lobby.startRace"),
                                ButtonStyle::Primary);
  start.gameObject().SetActive(false);  // shown while the start rule holds
  lobby.startGameButton = &start.gameObject();
  engine::BackWith(panel, Localize(Button(panel, "Leave Room Button", actions.anchor, actions.At(2), "",
                                          Call(lobby, &KZ_NetLobbyManager::LeaveRoom), actions.cell),
                                   "lobby.leave"));
  // Sits under the row of buttons: from 40 up to 90, with the buttons starting at 130.
  Localize(Label(panel, "Start Note", kBottom, {0, 40}, {1000, 50}, "", 24), lobby_texts::kNeedTwoPlayers);
}

// The popup has two parts with separate roles: the box holds the question and the answers, while
// the shade is the panel itself. So the back action, the modal flag and the hiding are all set on
// the shade, and the shade is what the manager gets to open.
void BuildKickPanel(GameObject& root, KZ_NetLobbyManager& lobby) {
  const Popup popup = AddPopup(root, "Kick Player Panel", "Kick Box", {800, 320});
  GameObject& overlay = popup.shade;
  GameObject& box = popup.box;
  // The first label below the overlay: KickPlayerPanel writes the question there.
  Label(box, "Kick Question", kTop, {0, -40}, {760, 80}, "", 40);
  constexpr Grid answers = CentredRow(kBottom, {0, 50}, kButtonSize, 60, 2);
  Localize(Button(box, "Kick Confirm Button", answers.anchor, answers.At(0), "",
                  Call(lobby, &KZ_NetLobbyManager::KickPlayer), answers.cell),
           "lobby.kick");
  // Cancel, not Kick, is the back action, so leaving the question by going back runs
  // CancelKickButton and nobody is kicked.
  engine::BackWith(overlay, Localize(Button(box, "Kick Cancel Button", answers.anchor, answers.At(1), "",
                                            Call(lobby, &KZ_NetLobbyManager::CancelKickButton), answers.cell),
                                     "lobby.cancel"));
  overlay.GetComponent<engine::UiPanel>()->modal = true;
  overlay.SetActive(false);
  lobby.kickPlayerPanel = &overlay;
}

void BuildMessageLine(engine::Scene& scene) {
  GameObject& root = engine::Engine::Current().CreateObject("Message Line", &scene);
  // A separate root with a canvas of its own, so the line doesn't depend on which lobby panel is
  // open; the higher sort order draws it over them.
  root.AddComponent<engine::Canvas>().sortOrder = 10;
  // Under the lobby's own message, above the panels: clear of every panel's buttons.
  auto& line = BandLabel(SafeArea(root), "Info Text", kTop, kInfoLineY, kLineHeight, kLineMargin, 30);
  Style(line, kAccentColor);
  line.raycastTarget = false;
  // The informer sits on the root, not on the label, and writes to the line through this pointer.
  root.AddComponent<KZ_UIInformer>().infoText = &line;
}

}  // namespace

KZ_NetLobbyManager& BuildLobbyScene(engine::Scene& scene) {
  engine::Engine& e = engine::Engine::Current();
  GameObject& root = e.CreateObject(kLobbyName, &scene);
  root.AddComponent<HideBannerGen2>();  // the menu's banner stays in the menu
  root.AddComponent<engine::Canvas>();
  // The view gets its fixed id before the manager is added on the next line, so the manager finds
  // it ready. The id has to be the same for every player, since it is how the lobbies recognise
  // each other's manager.
  root.AddComponent<network::NetworkView>().SetSceneViewId(kLobbyManagerViewId);
  auto& lobby = root.AddComponent<KZ_NetLobbyManager>();
  GameObject& screen = SafeArea(root);

  Style(Cover(screen, "Background").AddComponent<engine::Image>(), PanelStyle::Screen);
  // The title between the connection's state and the player's name, each clear of it on a 4:3 screen.
  Style(Localize(Label(screen, "Title", kTop, {0, -30}, {600, 90}, "", 64), "lobby.title"), kAccentColor);
  lobby.connectionStatusText =
      &Label(screen, "Connection Status", kTopLeft, {40, -40}, kCornerLine, "", 26, TextAlignment::MiddleLeft);
  lobby.playerNameText =
      &Label(screen, "Player Name", kTopRight, {-40, -40}, kCornerLine, "", 26, TextAlignment::MiddleRight);
  // The message takes -130 to -180 and the game's own line starts at kInfoLineY, -190, so 10 lie
  // between the two. Moving either means checking the other.
  lobby.lobbyMessageText = &BandLabel(screen, "Lobby Message", kTop, -130, kLineHeight, kLineMargin, 28);
  Style(*lobby.lobbyMessageText, kAccentColor);
  lobby.hostingText = &BandLabel(screen, "Hosting", kBottom, 30, kLineHeight, kLineMargin, 28);

  // Makes one panel: the manager's handle is set before `build` runs, so a build function can
  // already rely on it. With a null `build` the panel is its heading alone.
  const auto panel = [&](engine::Handle<GameObject>& field, const std::string& name, const char* heading,
                         void (*build)(GameObject&, KZ_NetLobbyManager&)) {
    GameObject& shown = LobbyPanel(screen, name, heading);
    field = &shown;
    if (build) build(shown, lobby);
  };
  panel(lobby.connectingPanel, "Connecting Panel", "lobby.connectingHeading", BuildConnectingPanel);
  panel(lobby.loginPanel, "Login Panel", "lobby.logIn", BuildLoginPanel);
  panel(lobby.selectionPanel, "Selection Panel", "lobby.playOnline", BuildSelectionPanel);
  panel(lobby.createRoomPanel, "Create Room Panel", "lobby.createRoom", BuildCreateRoomPanel);
  // This panel and the two after it only report that something is under way. They have no button
  // and no back action, so it is up to the manager to move on from them.
  panel(lobby.creatingRoomPanel, "Creating Room Panel", "lobby.creatingRoom", nullptr);
  panel(lobby.joinRandomRoomPanel, "Join Random Room Panel", "lobby.findingRoom", nullptr);
  panel(lobby.joiningPanel, "Joining Panel", "lobby.startingRace", nullptr);
  panel(lobby.roomListPanel, "Room List Panel", "lobby.openRooms", BuildRoomListPanel);
  // The empty key leaves the heading unlocalized, for the manager to write the room's title in.
  panel(lobby.playerListPanel, "Player List Panel", "", BuildPlayerListPanel);
  BuildKickPanel(screen, lobby);
  BuildMessageLine(scene);
  AddSceneMusic(scene, Playlist::Menu);
  // The manager belongs to the scene's root object; the caller gets a reference, not ownership,
  // and it is good only as long as the scene's object lives.
  return lobby;
}

}  // namespace content
