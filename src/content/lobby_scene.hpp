#pragma once
// The online lobby scene (build index 3), in its plain first look. Objects keep these names, so
// scripts find the controls by path or by name:
//
//   Lobby                          canvas, KZ_NetLobbyManager and its network view
//     Safe Area                    the screen's safe area: every part below hangs from it
//       Connection Status, Player Name, Lobby Message, Hosting
//       Connecting Panel           Cancel Button (drops the connection, back to Login Panel)
//       Login Panel                Nickname Input, Relay Address Input, Login Button,
//                                  Host Port Input, Host Button, Back Button (to the menu)
//       Selection Panel            Quick Match Button, Create Room Menu Button, Show Rooms Button,
//                                  Back Button (to the menu)
//       Create Room Panel          Room Name Input, Max Players Input, Previous Track Button,
//                                  Track Name, Next Track Button, Create Room Button, Back Button
//       Creating Room Panel, Join Random Room Panel, Joining Panel
//       Room List Panel            Room List (a row "Room: <name>" each, with its Join Button),
//                                  No Rooms Note, Back Button
//       Player List Panel          Room Title, Player List (a row "Player: <nickname>" each, with its
//                                  Kick Button), Ready Button (Ready On Image), Start Game Button,
//                                  Leave Room Button
//       Kick Player Panel          Kick Question, Kick Confirm Button, Kick Cancel Button
//   Message Line                   the informer's canvas, over everything
#include <cstdint>

#include "platform/engine/engine.hpp"

class KZ_NetLobbyManager;

namespace content {

inline constexpr const char* kLobbyName = "Lobby";
// The lobby manager's scene view, which carries the kick.
constexpr int32_t kLobbyManagerViewId = 2;

// Adds the lobby to `scene` (the scene being built) and returns its manager.
KZ_NetLobbyManager& BuildLobbyScene(engine::Scene& scene);

}  // namespace content
