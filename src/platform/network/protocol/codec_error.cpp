/*
 * Log names are looked up by the enum's numeric value, so the table must follow the order of
 * CodecError.
 */
#include "platform/network/protocol/codec_error.hpp"

#include <iterator>

namespace net {

std::string_view CodecErrorName(CodecError error) {
  static constexpr std::string_view kNames[] = {
      "none",      "empty",     "too_large",     "unknown_type",  "truncated",     "trailing_bytes", "bad_value",
      "bad_text",  "text_too_long", "list_too_long", "table_too_large", "bad_table", "out_of_memory",
  };
  // Catches a missing name at compile time, but not two names in swapped order.
  static_assert(std::size(kNames) == static_cast<size_t>(CodecError::OutOfMemory) + 1);
  const auto index = static_cast<size_t>(error);
  return index < std::size(kNames) ? kNames[index] : "unknown";
}

}  // namespace net
