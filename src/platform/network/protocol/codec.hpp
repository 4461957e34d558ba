#pragma once
// Turns messages into bytes and back. Encoding checks the same limits decoding does, so a message that
// encodes is one the other side accepts. Decoding never throws and never reads past the input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/network/protocol/codec_error.hpp"
#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/messages.hpp"
#include "platform/network/protocol/wire_format.hpp"

namespace net {

constexpr size_t MaxMessageBytes(Direction direction) {
  return direction == Direction::ToRelay ? kMaxClientMessageBytes : kMaxRelayMessageBytes;
}

// Replaces `out` with the encoded message. On failure `out` holds garbage.
template <class M> CodecError Encode(const M& message, std::vector<uint8_t>& out) {
  out.clear();
  WireWriter writer(out);
  writer(M::kType, message);
  if (writer.error() != CodecError::None) return writer.error();
  return out.size() > MaxMessageBytes(M::kDirection) ? CodecError::TooLarge : CodecError::None;
}
CodecError Encode(const Message& message, std::vector<uint8_t>& out);

// Bytes a value takes on the wire, e.g. to bound what the relay stores.
template <class T> size_t EncodedSize(const T& value) {
  std::vector<uint8_t> scratch;
  WireWriter writer(scratch);
  writer(value);
  return scratch.size();
}

struct DecodeResult {
  std::optional<Message> message;
  CodecError error = CodecError::None;
  // Where it went wrong, and what was being read if the type byte was known.
  size_t errorOffset = 0;
  size_t size = 0;
  std::optional<MessageType> type;

  bool ok() const { return message.has_value(); }
  // e.g. "truncated at byte 9 of 12 (CreateRoom)"
  std::string Describe() const;
};

DecodeResult Decode(std::span<const uint8_t> bytes);

// The protocol version of a Hello, read without decoding the rest so that a Hello from another
// version can still be answered. Empty if the bytes are not a Hello.
std::optional<uint32_t> PeekHelloVersion(std::span<const uint8_t> bytes);

}  // namespace net
