#pragma once
// Reads little-endian fields from a byte span. Every read is bounds-checked; the first failure sticks
// and every later read fails too, so callers check once at the end.
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/network/protocol/codec_error.hpp"

namespace net {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  template <class U>
    requires std::is_unsigned_v<U>
  bool Unsigned(U& value) {
    const uint8_t* p = nullptr;
    if (!Take(sizeof(U), p)) return false;
    U result = 0;
    for (size_t i = 0; i < sizeof(U); ++i) result = static_cast<U>(result | (static_cast<U>(p[i]) << (8 * i)));
    value = result;
    return true;
  }

  // Points `data` at the next `count` bytes and moves past them.
  bool Take(size_t count, const uint8_t*& data) {
    if (!ok()) return false;
    if (remaining() < count) {
      Fail(CodecError::Truncated, offset_);
      return false;
    }
    data = bytes_.data() + offset_;
    offset_ += count;
    return true;
  }

  void Fail(CodecError error, size_t at) {
    if (!ok()) return;
    error_ = error;
    errorOffset_ = at;
  }

  bool ok() const { return error_ == CodecError::None; }
  CodecError error() const { return error_; }
  size_t errorOffset() const { return errorOffset_; }
  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  CodecError error_ = CodecError::None;
  size_t errorOffset_ = 0;
};

}  // namespace net
