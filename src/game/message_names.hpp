#pragma once
// The messages one component sends by name (SendMessage, BroadcastMessage) and others answer
// (AnswerMessage), spelled once for sender and answerer.
#include <string_view>

namespace messages {

// Starts a one-shot slide-in (KZ_ButtonSlideAnimation); the HUD sends it to a panel it shows.
inline constexpr std::string_view kAnimate = "Animate";
// Counts a label up to the number it holds (KZ_CountAnimation); sent once the value is final.
inline constexpr std::string_view kGetNumber = "GetNumber";

}  // namespace messages
