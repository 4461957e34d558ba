#pragma once
// Why a message could not be encoded or decoded.
#include <cstdint>
#include <string_view>

namespace net {

enum class CodecError : uint8_t {
  None,
  Empty,          // zero bytes
  TooLarge,       // over the message size limit for its direction
  UnknownType,    // type byte names no message
  Truncated,      // a field runs past the end
  TrailingBytes,  // bytes left after the last field
  BadValue,       // a bool other than 0/1, an enum or value tag out of range
  BadText,        // not UTF-8
  TextTooLong,
  ListTooLong,
  TableTooLarge,
  BadTable,  // empty key, or keys not strictly ascending (which also rules out duplicates)
  OutOfMemory,
};

std::string_view CodecErrorName(CodecError error);

}  // namespace net
