/*
 * Decoding is driven by the first byte, which indexes compile-time tables built from the
 * alternatives of Message, so a type added to that variant becomes decodable without edits here.
 * Decode checks emptiness, type and size in that order before it reads a field, then insists that
 * the body was used up exactly. Failures come back in the result, with offsets counted from the
 * start of the whole input.
 */
#include "platform/network/protocol/codec.hpp"

#include <array>
#include <new>
#include <utility>

namespace net {
namespace {

using DecodeBody = void (*)(WireReader&, Message&);

template <class M> void DecodeAs(WireReader& reader, Message& out) { M::Fields(reader, out.emplace<M>()); }

template <size_t... I> constexpr auto MakeDecoders(std::index_sequence<I...>) {
  // Bytes that no message claims stay null, which is how Decode recognises an unknown type. With
  // 256 entries any byte is a valid index.
  std::array<DecodeBody, 256> table{};
  ((table[static_cast<size_t>(std::variant_alternative_t<I, Message>::kType)] =
        &DecodeAs<std::variant_alternative_t<I, Message>>),
   ...);
  return table;
}
constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<std::variant_size_v<Message>>{});

template <size_t... I> constexpr auto MakeDirections(std::index_sequence<I...>) {
  // Unclaimed entries hold a value-initialised Direction that means nothing, so check kDecoders
  // for null before reading this table.
  std::array<Direction, 256> table{};
  ((table[static_cast<size_t>(std::variant_alternative_t<I, Message>::kType)] =
        std::variant_alternative_t<I, Message>::kDirection),
   ...);
  return table;
}
constexpr auto kDirections = MakeDirections(std::make_index_sequence<std::variant_size_v<Message>>{});

}  // namespace

CodecError Encode(const Message& message, std::vector<uint8_t>& out) {
  return std::visit([&out](const auto& m) { return Encode(m, out); }, message);
}

DecodeResult Decode(std::span<const uint8_t> bytes) {
  DecodeResult result;
  result.size = bytes.size();
  // Drops a half-filled message, so ok() is false after any failure; type is kept for Describe.
  const auto fail = [&result](CodecError error, size_t offset) {
    result.message.reset();
    result.error = error;
    result.errorOffset = offset;
  };
  if (bytes.empty()) {
    fail(CodecError::Empty, 0);
    return result;
  }
  const uint8_t rawType = bytes[0];
  const DecodeBody decode = kDecoders[rawType];
  if (decode == nullptr) {
    fail(CodecError::UnknownType, 0);
    return result;
  }
  result.type = static_cast<MessageType>(rawType);
  if (bytes.size() > MaxMessageBytes(kDirections[rawType])) {
    fail(CodecError::TooLarge, 0);
    return result;
  }
  // The reader starts after the type byte, hence the 1 added to its offsets: a fault at its byte 8
  // is reported as byte 9.
  ByteReader reader(bytes.subspan(1));
  WireReader wire(reader);
  try {
    decode(wire, result.message.emplace());
  } catch (const std::bad_alloc&) {
    fail(CodecError::OutOfMemory, 1 + reader.offset());
    return result;
  }
  if (!reader.ok()) {
    fail(reader.error(), 1 + reader.errorOffset());
  } else if (reader.remaining() != 0) {
    fail(CodecError::TrailingBytes, 1 + reader.offset());
  }
  return result;
}

std::string DecodeResult::Describe() const {
  std::string text(CodecErrorName(error));
  text += " at byte " + std::to_string(errorOffset) + " of " + std::to_string(size);
  if (type) text += " (" + std::string(MessageTypeName(*type)) + ")";
  return text;
}

std::optional<uint32_t> PeekHelloVersion(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes[0] != static_cast<uint8_t>(MessageType::Hello)) return std::nullopt;
  ByteReader reader(bytes.subspan(1));
  uint32_t version = 0;
  if (!reader.Unsigned(version)) return std::nullopt;
  return version;
}

}  // namespace net
