#pragma once
// The preference keys of a car's modifications, every one of them here. A per-car key is the
// vehicle name (the name the car's root object carries at run time, the same for the showroom, the
// offline and the online copy) followed directly by one of the suffixes below: CoupeSelectedWheel.
// A decal slot's key ends in the slot's own object name instead (CoupeFrontDecal). What is bought
// once for every car ("OwnedColor", "OwnedWheel", "Decal_" + a number) is in
// game/profile/preference_keys.hpp.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace mod_keys {

inline constexpr std::string_view kBodyColor = "BodyColor";      // stored colour, as chosen
inline constexpr std::string_view kSelectedWheel = "SelectedWheel";  // wheel number, -1: own wheels
inline constexpr std::string_view kEngineLevel = "EngineLevel";  // 0..5
inline constexpr std::string_view kHandlingLevel = "HandlingLevel";
inline constexpr std::string_view kBrakeLevel = "BrakeLevel";
inline constexpr std::string_view kSpeedLevel = "SpeedLevel";
inline constexpr std::string_view kNOS = "NOS";  // present (1): nitro enabled
inline constexpr std::string_view kSelectedSpoiler = "SelectedSpoiler";  // part number, -1: none
inline constexpr std::string_view kSelectedNeon = "SelectedNeon";
inline constexpr std::string_view kSelectedSiren = "SelectedSiren";
inline constexpr std::string_view kSelectedBumper = "SelectedBumper";

// Present (1): the neon colour is owned on this car. In the order of the neon part numbers 0 to 5.
inline constexpr std::array<std::string_view, 6> kNeonColors{"Neon_Red",    "Neon_Green",  "Neon_Blue",
                                                             "Neon_Yellow", "Neon_Orange", "Neon_White"};

// vehicle + suffix, with no separator.
std::string PerCar(std::string_view vehicle, std::string_view suffix);
// prefix + the number in decimal, "-" first when negative, no leading zeros.
std::string Numbered(std::string_view prefix, int32_t number);

// The vehicle name of the car `part` belongs to: the object carrying the vehicle controller at or
// above it, or the top of its hierarchy when there is none.
std::string VehicleName(const engine::Component& part);
// PerCar(VehicleName(part), suffix).
std::string KeyOf(const engine::Component& part, std::string_view suffix);

}  // namespace mod_keys
