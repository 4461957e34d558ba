#pragma once
// Names from players and from the network go into log lines with control characters masked, so
// nobody can forge a line.
#include <string>
#include <string_view>

#include "platform/network/client/types.hpp"

namespace network {

// Masked as engine::MaskedForLog does, in single quotes.
std::string Quoted(std::string_view text);
// A relay's refusal for the log and the player: "room_full", or "room_full (its detail, masked)".
std::string RefusalText(ErrorCode code, std::string_view detail);

}  // namespace network
