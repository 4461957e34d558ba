/*
 * Turns error codes and disconnect reasons into log names by using the enum value as an index into
 * a constant table, with a fallback past its end.
 */
#include "platform/network/protocol/error_codes.hpp"

#include <iterator>

namespace net {

std::string_view ErrorCodeName(ErrorCode code) {
  static constexpr std::string_view kNames[] = {
      "ok",           "room_full",       "room_closed",    "room_not_found",  "room_already_exists",
      "no_matching_room", "room_limit_reached", "lobby_full", "already_in_room", "not_in_room",
      "not_host",     "not_owner",       "invalid_options", "invalid_view_id", "unknown_player",
      "table_too_large", "buffer_full",  "scene_sync_off", "rejoin_refused", "invalid_name",
      "ticket_refused",
  };
  // Checks only how many names there are, not their order: a new name must stand at the same
  // position as its enumerator, or codes get the wrong label.
  static_assert(std::size(kNames) == kErrorCodeCount);
  const auto index = static_cast<size_t>(code);
  return index < std::size(kNames) ? kNames[index] : "unknown";
}

std::string_view DisconnectReasonName(DisconnectReason reason) {
  static constexpr std::string_view kNames[] = {
      "version_mismatch", "wrong_app_id",   "relay_full",   "malformed_message", "unexpected_message",
      "message_too_large", "rate_limited",  "hello_timeout", "shutting_down",    "connect_failed",
      "connection_lost",  "closed_by_client", "protocol_error", "invalid_name",
  };
  static_assert(std::size(kNames) == kDisconnectReasonCount);
  const auto index = static_cast<size_t>(reason);
  // InvalidName is 13, the last index; a raw 14 gives "unknown".
  return index < std::size(kNames) ? kNames[index] : "unknown";
}

}  // namespace net
