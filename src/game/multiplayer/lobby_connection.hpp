#pragma once
// Where the player meets the others: the relay settings stored with the game (assets/Network.json)
// with the relay address last typed in the lobby, and the nickname last used there.
#include <optional>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/network/network.hpp"

namespace lobby_connection {

// The settings file's, or the defaults after the loader's error line.
network::NetworkSettings StoredSettings();
// StoredSettings with the lobby's relay address ("RelayAddress", HOST:PORT) when one is stored and
// reads as one.
network::NetworkSettings LobbyRelay(engine::Preferences& prefs);
// The nickname this run goes by: the client's (a command line's), else the lobby's ("Nickname"),
// else nothing.
std::optional<std::string> KnownNickname(engine::Preferences& prefs);

}  // namespace lobby_connection
