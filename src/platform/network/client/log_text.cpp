/*
 * Builds text for log lines, passing names and details through engine::MaskedForLog before it adds
 * quotes or brackets.
 */
#include "platform/network/client/log_text.hpp"

#include "platform/engine/log.hpp"

namespace network {

std::string Quoted(std::string_view text) { return "'" + engine::MaskedForLog(text) + "'"; }

std::string RefusalText(ErrorCode code, std::string_view detail) {
  std::string text(net::ErrorCodeName(code));
  if (!detail.empty()) text += " (" + engine::MaskedForLog(detail) + ")";
  return text;
}

}  // namespace network
