#pragma once
// The pictures the interface draws in code, by the name an Image's sprite gives: no picture file
// behind any of them. An image naming one shows the icon over its rect; any other name shows the
// image's colour.
#include <string_view>

namespace engine::icons {

inline constexpr std::string_view kCoin = "Coin";
inline constexpr std::string_view kDiamond = "Diamond";
inline constexpr std::string_view kPlay = "Play";        // a triangle pointing on
inline constexpr std::string_view kGarage = "Garage";    // a roof over a shutter door
inline constexpr std::string_view kOptions = "Options";  // a cog
inline constexpr std::string_view kBack = "Back";        // an arrow pointing back
inline constexpr std::string_view kLock = "Lock";        // a padlock

inline constexpr std::string_view kAll[] = {kCoin, kDiamond, kPlay, kGarage, kOptions, kBack, kLock};

}  // namespace engine::icons
