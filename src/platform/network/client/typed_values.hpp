#pragma once
// Converts between C++ values and the protocol's values, for remote-call arguments. A vector or a
// quaternion travels as a float array of 3 or 4. Reading is exact: an int32 is never read as a float.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/network/client/types.hpp"

namespace network {

// What a value holds, for messages: "int32", "float", "bool", "text", "int32 array", "float array",
// "none".
std::string_view ValueKindName(const Value& value);

template <class T> struct TypedValue;

template <> struct TypedValue<int32_t> {
  static constexpr std::string_view kName = "int32";
  static Value To(int32_t v) { return v; }
  static std::optional<int32_t> From(const Value& v);
};
template <> struct TypedValue<float> {
  static constexpr std::string_view kName = "float";
  static Value To(float v) { return v; }
  static std::optional<float> From(const Value& v);
};
template <> struct TypedValue<bool> {
  static constexpr std::string_view kName = "bool";
  static Value To(bool v) { return v; }
  static std::optional<bool> From(const Value& v);
};
template <> struct TypedValue<std::string> {
  static constexpr std::string_view kName = "text";
  static Value To(std::string v) { return v; }
  static std::optional<std::string> From(const Value& v);
};
template <> struct TypedValue<std::vector<int32_t>> {
  static constexpr std::string_view kName = "int32 array";
  static Value To(std::vector<int32_t> v) { return v; }
  static std::optional<std::vector<int32_t>> From(const Value& v);
};
template <> struct TypedValue<std::vector<float>> {
  static constexpr std::string_view kName = "float array";
  static Value To(std::vector<float> v) { return v; }
  static std::optional<std::vector<float>> From(const Value& v);
};
template <> struct TypedValue<engine::Vec3> {
  static constexpr std::string_view kName = "vector (3 floats)";
  static Value To(engine::Vec3 v) { return std::vector<float>{v.x, v.y, v.z}; }
  static std::optional<engine::Vec3> From(const Value& v);
};
template <> struct TypedValue<engine::Quat> {
  static constexpr std::string_view kName = "quaternion (4 floats)";
  static Value To(engine::Quat q) { return std::vector<float>{q.x, q.y, q.z, q.w}; }
  static std::optional<engine::Quat> From(const Value& v);
};

template <class T>
concept NetworkValueType = requires {
  TypedValue<T>::kName;
};

// Text literals and views are sent as text; every other argument as its own type.
template <class A> Value ToValue(const A& argument) {
  if constexpr (std::is_convertible_v<const A&, std::string_view> && !std::is_same_v<A, std::string>) {
    return std::string(std::string_view(argument));
  } else {
    static_assert(NetworkValueType<A>,
                  "remote-call arguments are int32, float, bool, text, int32 or float "
                  "arrays, vectors and quaternions");
    return TypedValue<A>::To(argument);
  }
}

}  // namespace network
