#pragma once
// The string-table keys of the words the free-roam scene writes at run time, each named once; the
// words are in assets/Localization/.
#include <string_view>

namespace free_roam_texts {

// The connection's steps on the information label.
inline constexpr std::string_view kEnteringLobby = "freeRoam.enteringLobby";
inline constexpr std::string_view kJoiningRandomRoom = "freeRoam.joiningRandomRoom";
inline constexpr std::string_view kCreatingNewRoom = "freeRoam.creatingNewRoom";
// The enter/exit button's captions, and what it says when there is no room beside the car.
inline constexpr std::string_view kGetIn = "freeRoam.getIn";
inline constexpr std::string_view kGetOut = "freeRoam.getOut";
inline constexpr std::string_view kNoRoomToGetOut = "freeRoam.noRoomToGetOut";
// "{0} KM/H".
inline constexpr std::string_view kSpeed = "freeRoam.speed";

}  // namespace free_roam_texts
