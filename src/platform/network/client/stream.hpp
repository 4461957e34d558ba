#pragma once
// One tick of a network view's state stream. The view's controller writes values in order; every
// other player reads them back in the same order. A vector travels as 3 floats and a quaternion as 4.
//
//   void OnSerializeView(network::Stream& stream, const network::MessageInfo&) override {
//     stream.Serialize(currentDriftPoints);   // writes on the owner, reads everywhere else
//     stream.Serialize(totalDriftPoints);
//   }
//
// A read of the wrong type, or past the last value, gives the type's default and marks the stream
// failed; the view reports the first such problem once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/math.hpp"
#include "platform/network/client/typed_values.hpp"
#include "platform/network/client/types.hpp"

namespace network {

template <class T>
concept StreamValue = std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Quat>;

class Stream {
 public:
  // Clears `out` and appends what is written.
  static Stream ForWriting(ValueList& out) {
    out.clear();
    return Stream(&out, nullptr);
  }
  static Stream ForReading(const ValueList& in) { return Stream(nullptr, &in); }

  bool isWriting() const { return out_ != nullptr; }
  bool isReading() const { return in_ != nullptr; }

  void Write(int32_t value) { Append(value); }
  void Write(float value) { Append(value); }
  void Write(bool value) { Append(value); }
  void Write(std::string_view text) { Append(std::string(text)); }
  void Write(const char* text) { Write(std::string_view(text)); }
  void Write(const engine::Vec3& v) {
    Write(v.x);
    Write(v.y);
    Write(v.z);
  }
  void Write(const engine::Quat& q) {
    Write(q.x);
    Write(q.y);
    Write(q.z);
    Write(q.w);
  }

  template <StreamValue T> T Read() {
    if constexpr (std::is_same_v<T, engine::Vec3>) {
      const float x = Read<float>(), y = Read<float>(), z = Read<float>();
      return engine::Vec3(x, y, z);
    } else if constexpr (std::is_same_v<T, engine::Quat>) {
      const float x = Read<float>(), y = Read<float>(), z = Read<float>(), w = Read<float>();
      return engine::Quat(x, y, z, w);
    } else {
      const Value* next = Next();
      if (next != nullptr) {
        if (const T* held = std::get_if<T>(next)) return *held;
        Mismatch(TypedValue<T>::kName, *next);
      }
      return T{};
    }
  }

  // Writes `value` when writing, reads into it when reading.
  template <StreamValue T> void Serialize(T& value) {
    if (isWriting()) {
      Write(value);
    } else {
      value = Read<T>();
    }
  }

  // Values written so far, or values in the update being read.
  size_t count() const { return isWriting() ? out_->size() : in_->size(); }
  bool failed() const { return !problem_.empty(); }
  // The first problem, e.g. "value 3 is float, read as int32".
  const std::string& problem() const { return problem_; }

 private:
  Stream(ValueList* out, const ValueList* in) : out_(out), in_(in) {}

  template <class V> void Append(V&& value) {
    if (out_ != nullptr) {
      out_->emplace_back(std::forward<V>(value));
    } else {
      Fail("wrote to a stream being read");
    }
  }
  // The next value to read, or null (marking the stream failed) past the end or when writing.
  const Value* Next();
  void Mismatch(std::string_view wanted, const Value& found);
  void Fail(std::string problem);

  ValueList* out_;
  const ValueList* in_;
  size_t next_ = 0;
  std::string problem_;
};

}  // namespace network
