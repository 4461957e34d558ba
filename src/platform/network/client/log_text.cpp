/*
 * Masking comes first, so the added quotes stay as they are.
 */
#include "platform/network/client/log_text.hpp"

#include "platform/engine/log.hpp"

namespace network {

std::string Quoted(std::string_view text) { return "'" + engine::MaskedForLog(text) + "'"; }

}  // namespace network
