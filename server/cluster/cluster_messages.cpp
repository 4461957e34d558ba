#include "server/cluster/cluster_messages.hpp"

#include "platform/network/protocol/wire_format.hpp"

namespace cluster {
namespace {

template <class T> std::vector<uint8_t> EncodeFields(const T& message) {
  std::vector<uint8_t> bytes;
  net::WireWriter writer(bytes);
  writer(message);
  return writer.error() == net::CodecError::None ? bytes : std::vector<uint8_t>{};
}

template <class T> std::optional<T> DecodeFields(std::span<const uint8_t> bytes) {
  net::ByteReader in(bytes);
  net::WireReader reader(in);
  T message;
  reader(message);
  if (!in.ok() || in.remaining() != 0) return std::nullopt;
  return message;
}

}  // namespace

std::vector<uint8_t> Encode(const GameServerLoad& message) { return EncodeFields(message); }
std::vector<uint8_t> Encode(const GameServerRooms& message) { return EncodeFields(message); }
std::vector<uint8_t> Encode(const DirectorySync& message) { return EncodeFields(message); }
std::optional<GameServerLoad> DecodeLoad(std::span<const uint8_t> bytes) { return DecodeFields<GameServerLoad>(bytes); }
std::optional<GameServerRooms> DecodeRooms(std::span<const uint8_t> bytes) {
  return DecodeFields<GameServerRooms>(bytes);
}
std::optional<DirectorySync> DecodeSync(std::span<const uint8_t> bytes) { return DecodeFields<DirectorySync>(bytes); }

}  // namespace cluster
