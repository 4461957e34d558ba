/*
 * Logs the message name and codec error when Send fails to encode.
 */
#include "server/relay/outbox.hpp"

namespace relay {

void Outbox::ReportUnencodable(std::string_view message, net::CodecError error) {
  log_.Event("message_not_sent").Field("message", message).Field("reason", net::CodecErrorName(error));
}

}  // namespace relay
