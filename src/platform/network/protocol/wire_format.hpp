/*
 * Turns message structs into bytes and back by overload resolution. A struct's Fields() passes its
 * members to WireWriter or WireReader, and each member picks the Put or Get for its type. Lists,
 * values, tables and nested structs recurse through the same overloads, so a new field type needs
 * a matching pair. Failures are recorded in the underlying ByteWriter or ByteReader instead of
 * being returned.
 */
#pragma once
// How each field type is laid out on the wire, for both directions of the codec:
//   uint8/16/32/64  little-endian          int32    two's complement, little-endian
//   float32         IEEE-754 bits, LE      bool     one byte, 0 or 1
//   enum            one byte               text     uint16 byte count, then UTF-8 bytes
//   list            uint16 count, then the elements
//   value           uint8 tag (0 none, 1 int32, 2 float32, 3 bool, 4 text, 5 int array, 6 float array),
//                   then the payload
//   table           uint16 count, then key text and value pairs, keys strictly ascending bytewise
//   struct          its Fields() in order
#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/network/protocol/byte_reader.hpp"
#include "platform/network/protocol/byte_writer.hpp"
#include "platform/network/protocol/limits.hpp"
#include "platform/network/protocol/utf8.hpp"
#include "platform/network/protocol/value.hpp"

namespace net {

template <class T>
concept WireEnum = std::is_enum_v<T> && std::same_as<std::underlying_type_t<T>, uint8_t>;

class WireWriter {
 public:
  explicit WireWriter(std::vector<uint8_t>& out) : writer_(out) {}

  // The comma fold runs left to right, which is what puts fields on the wire in the order Fields()
  // lists them. It does not stop at a failure, so error() has to be checked once everything is
  // written.
  template <class... T> void operator()(const T&... fields) { (Put(fields), ...); }
  CodecError error() const { return writer_.error(); }

 private:
  template <class U>
    requires std::is_unsigned_v<U>
  void Put(U value) {
    writer_.Unsigned(value);
  }
  // std::is_unsigned_v<bool> is true, so the template above would accept a bool too; this
  // non-template overload wins the tie.
  void Put(bool value) { writer_.Unsigned(static_cast<uint8_t>(value ? 1 : 0)); }
  void Put(int32_t value) { writer_.Unsigned(std::bit_cast<uint32_t>(value)); }
  // Copies the bits rather than converting the number: 1.0f is 0x3F800000 and goes out as 00 00 80
  // 3F.
  void Put(float value) { writer_.Unsigned(std::bit_cast<uint32_t>(value)); }
  template <WireEnum E> void Put(E value) { writer_.Unsigned(static_cast<uint8_t>(value)); }

  void Put(const std::string& text) {
    if (text.size() > kMaxTextBytes) return writer_.Fail(CodecError::TextTooLong);
    if (!IsValidUtf8(text)) return writer_.Fail(CodecError::BadText);
    // The cast keeps the full length only while kMaxTextBytes is at most 65535.
    writer_.Unsigned(static_cast<uint16_t>(text.size()));
    writer_.Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }

  template <class T> void Put(const std::vector<T>& list) {
    if (list.size() > kMaxListLength) return writer_.Fail(CodecError::ListTooLong);
    writer_.Unsigned(static_cast<uint16_t>(list.size()));
    for (const T& element : list) Put(element);
  }

  void Put(const Value& value) {
    // The tag is the alternative's position in the Value variant, so reordering that list changes
    // the wire format and breaks the match with the switch in WireReader.
    writer_.Unsigned(static_cast<uint8_t>(value.index()));
    std::visit(
        [this](const auto& payload) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(payload)>, std::monostate>) Put(payload);
        },
        value);
  }

  void Put(const PropertyTable& table) {
    if (table.size() > kMaxTableEntries) return writer_.Fail(CodecError::TableTooLarge);
    writer_.Unsigned(static_cast<uint16_t>(table.size()));
    for (const auto& [key, value] : table) {
      if (key.empty()) return writer_.Fail(CodecError::BadTable);
      Put(key);
      Put(value);
    }
  }

  template <class T>
    requires requires(WireWriter& w, const T& s) { T::Fields(w, s); }
  void Put(const T& fields) {
    T::Fields(*this, fields);
  }

  ByteWriter writer_;
};

class WireReader {
 public:
  explicit WireReader(ByteReader& reader) : reader_(reader) {}

  template <class... T> void operator()(T&... fields) { (Get(fields), ...); }

 private:
  template <class U>
    requires std::is_unsigned_v<U>
  void Get(U& value) {
    reader_.Unsigned(value);
  }
  void Get(bool& value) {
    uint8_t raw = 0;
    if (!reader_.Unsigned(raw)) return;
    // The offset is already past the byte, so one is subtracted to point the error at it: a bad
    // byte at 9 leaves offset() at 10.
    if (raw > 1) return reader_.Fail(CodecError::BadValue, reader_.offset() - 1);
    value = raw == 1;
  }
  void Get(int32_t& value) {
    uint32_t raw = 0;
    if (reader_.Unsigned(raw)) value = std::bit_cast<int32_t>(raw);
  }
  void Get(float& value) {
    uint32_t raw = 0;
    if (reader_.Unsigned(raw)) value = std::bit_cast<float>(raw);
  }
  template <WireEnum E> void Get(E& value) {
    uint8_t raw = 0;
    if (!reader_.Unsigned(raw)) return;
    // E{} only selects the IsWireValue overload, so each enum read as a field needs one.
    if (!IsWireValue(E{}, raw)) return reader_.Fail(CodecError::BadValue, reader_.offset() - 1);
    value = static_cast<E>(raw);
  }

  void Get(std::string& text) {
    const size_t start = reader_.offset();
    uint16_t length = 0;
    if (!reader_.Unsigned(length)) return;
    if (length > kMaxTextBytes) return reader_.Fail(CodecError::TextTooLong, start);
    const uint8_t* bytes = nullptr;
    if (!reader_.Take(length, bytes)) return;
    text.assign(reinterpret_cast<const char*>(bytes), length);
    // The text is assigned before this check, so on failure it holds the malformed bytes.
    if (!IsValidUtf8(text)) reader_.Fail(CodecError::BadText, start);
  }

  template <class T> void Get(std::vector<T>& list) {
    const size_t start = reader_.offset();
    uint16_t count = 0;
    if (!reader_.Unsigned(count)) return;
    if (count > kMaxListLength) return reader_.Fail(CodecError::ListTooLong, start);
    // Every element takes at least one byte (a scalar its full size), so a count the rest of the
    // message cannot hold is rejected before anything is allocated.
    constexpr size_t kMinElementBytes = std::is_arithmetic_v<T> ? sizeof(T) : 1;
    // For 300 int32 elements, 1200 bytes must remain; 1199 fails.
    if (size_t{count} * kMinElementBytes > reader_.remaining()) {
      return reader_.Fail(CodecError::Truncated, start);
    }
    list.resize(count);
    for (T& element : list) {
      Get(element);
      if (!reader_.ok()) return;
    }
  }

  void Get(Value& value) {
    const size_t start = reader_.offset();
    uint8_t tag = 0;
    if (!reader_.Unsigned(tag)) return;
    switch (tag) {
      case 0: value = std::monostate{}; return;
      // emplace switches the variant to the tagged type first and Get then fills it in place, so a
      // failed read still leaves a value of that type behind.
      case 1: return Get(value.emplace<int32_t>());
      case 2: return Get(value.emplace<float>());
      case 3: return Get(value.emplace<bool>());
      case 4: return Get(value.emplace<std::string>());
      case 5: return Get(value.emplace<std::vector<int32_t>>());
      case 6: return Get(value.emplace<std::vector<float>>());
      default: return reader_.Fail(CodecError::BadValue, start);
    }
  }

  void Get(PropertyTable& table) {
    const size_t start = reader_.offset();
    uint16_t count = 0;
    if (!reader_.Unsigned(count)) return;
    if (count > kMaxTableEntries) return reader_.Fail(CodecError::TableTooLarge, start);
    table.clear();
    for (uint16_t i = 0; i < count; ++i) {
      const size_t keyStart = reader_.offset();
      std::string key;
      Get(key);
      if (!reader_.ok()) return;
      // Requiring each key to be greater than the last one stored rejects duplicates as well as
      // disorder: "a" then "b" passes, while "b" then "a", or "a" twice, fails at the second key.
      if (key.empty() || (!table.empty() && key <= table.rbegin()->first)) {
        return reader_.Fail(CodecError::BadTable, keyStart);
      }
      Value value;
      Get(value);
      if (!reader_.ok()) return;
      // The check above makes the new key the largest, so the end hint is exact and insertion
      // takes amortized constant time.
      table.emplace_hint(table.end(), std::move(key), std::move(value));
    }
  }

  template <class T>
    requires requires(WireReader& r, T& s) { T::Fields(r, s); }
  void Get(T& fields) {
    T::Fields(*this, fields);
  }

  ByteReader& reader_;
};

}  // namespace net
