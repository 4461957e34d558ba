#pragma once
// Appends little-endian fields to a byte buffer, whatever the host's byte order.
#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/network/protocol/codec_error.hpp"

namespace net {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  template <class U>
    requires std::is_unsigned_v<U>
  void Unsigned(U value) {
    for (size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Bytes(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  // The first failure sticks; later writes still append but the result is discarded.
  void Fail(CodecError error) {
    if (error_ == CodecError::None) error_ = error;
  }
  CodecError error() const { return error_; }

 private:
  std::vector<uint8_t>& out_;
  CodecError error_ = CodecError::None;
};

}  // namespace net
