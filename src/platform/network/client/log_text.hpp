#pragma once
// Names from players and from the network go into log lines with control characters masked, so
// nobody can forge a line.
#include <string>
#include <string_view>

namespace network {

// Masked as engine::MaskedForLog does, in single quotes.
std::string Quoted(std::string_view text);

}  // namespace network
