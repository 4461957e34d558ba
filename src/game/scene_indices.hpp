#pragma once
// The build indices the game's own code loads by number. The build list (content) puts its scenes
// at these indices; the race tracks' own indices live with the track catalogue.

namespace scenes {

// The main menu: where a run starts and where quitting or finishing a race leads.
inline constexpr int kMenu = 1;
// The online lobby: where an online race turned away for want of a room or a connection leads.
inline constexpr int kLobby = 3;
// Free roam: walking about and taking cars, offline or with others; not a race track.
inline constexpr int kFreeRoam = 20;

}  // namespace scenes
