/*
 * Turns the cluster's messages into signed payloads and back. Encoding writes the fields first and
 * then appends the MAC over them; decoding runs the other way and parses only a body whose MAC has
 * been verified. The public functions just pick the message type for the two templates.
 */
#include "server/cluster/cluster_messages.hpp"

#include "platform/network/protocol/wire_format.hpp"
#include "server/cluster/cluster_mac.hpp"

namespace cluster {
namespace {

template <class T> std::vector<uint8_t> EncodeSigned(const T& message, std::string_view secret) {
  std::vector<uint8_t> bytes;
  net::WireWriter writer(bytes);
  writer(message);
  // A failed write or MAC yields an empty vector, so a partial or unsigned payload never leaves
  // here.
  if (writer.error() != net::CodecError::None || !AppendMac(bytes, secret)) return {};
  return bytes;
}

template <class T> std::optional<T> DecodeSigned(std::span<const uint8_t> bytes, std::string_view secret) {
  const auto body = VerifiedBody(bytes, secret);
  if (!body) return std::nullopt;
  // The body is still a view into `bytes`, read in place.
  net::ByteReader in(*body);
  net::WireReader reader(in);
  T message;
  reader(message);
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  return message;
}

}  // namespace

std::vector<uint8_t> Encode(const GameServerLoad& message, std::string_view secret) {
  return EncodeSigned(message, secret);
}
std::vector<uint8_t> Encode(const GameServerRooms& message, std::string_view secret) {
  return EncodeSigned(message, secret);
}
std::vector<uint8_t> Encode(const DirectorySync& message, std::string_view secret) {
  return EncodeSigned(message, secret);
}
std::optional<GameServerLoad> DecodeLoad(std::span<const uint8_t> bytes, std::string_view secret) {
  return DecodeSigned<GameServerLoad>(bytes, secret);
}
std::optional<GameServerRooms> DecodeRooms(std::span<const uint8_t> bytes, std::string_view secret) {
  return DecodeSigned<GameServerRooms>(bytes, secret);
}
std::optional<DirectorySync> DecodeSync(std::span<const uint8_t> bytes, std::string_view secret) {
  return DecodeSigned<DirectorySync>(bytes, secret);
}

}  // namespace cluster
