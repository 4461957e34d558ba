#pragma once
// The names of the input map's buttons and axes that more than one layer reads: the interface's
// ones (the engine's defaults) and the driving ones (the window's backend adds them, the controls
// screen lists them). A typo fails to compile rather than reading an unbound name as at rest.
#include <string_view>

namespace engine::input_names {

// The interface: press the focused control, go back one panel, move the focus.
inline constexpr std::string_view kSubmit = "Submit";
inline constexpr std::string_view kCancel = "Cancel";
inline constexpr std::string_view kMenuUp = "MenuUp";
inline constexpr std::string_view kMenuDown = "MenuDown";
inline constexpr std::string_view kMenuLeft = "MenuLeft";
inline constexpr std::string_view kMenuRight = "MenuRight";

// Driving: the car's pedals, steering and buttons.
inline constexpr std::string_view kThrottle = "Throttle";
inline constexpr std::string_view kBrake = "Brake";
inline constexpr std::string_view kSteer = "Steer";
inline constexpr std::string_view kHandbrake = "Handbrake";
inline constexpr std::string_view kNitro = "Nitro";

}  // namespace engine::input_names
