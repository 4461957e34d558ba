#pragma once
// Where the player's profile lives.
#include <optional>
#include <string>

namespace engine {

// The path given on the command line, else $SIDEWAYS_PROFILE when set and non-empty, else
// $XDG_DATA_HOME/sideways/profile.db (XDG_DATA_HOME only when absolute, as XDG asks), else
// $HOME/.local/share/sideways/profile.db. Empty, with an error logged, when none of them is
// available.
std::string ResolveProfilePath(std::optional<std::string> flagPath);

}  // namespace engine
