/*
 * Turns a protocol value back into the C++ type a caller asks for, or into nothing when it holds
 * another kind. Scalars, text and arrays must match the held alternative exactly, while vectors
 * and quaternions are rebuilt from float arrays and told apart by length alone.
 */
#include "platform/network/client/typed_values.hpp"

namespace network {
namespace {

template <class T> std::optional<T> Holding(const Value& v) {
  if (const T* held = std::get_if<T>(&v)) return *held;
  return std::nullopt;
}

// Null covers both a wrong kind and a wrong length, so callers may index up to `size` unchecked.
// The pointer refers into `v` and must not outlive it.
const std::vector<float>* FloatsOfSize(const Value& v, size_t size) {
  const auto* floats = std::get_if<std::vector<float>>(&v);
  return floats != nullptr && floats->size() == size ? floats : nullptr;
}

}  // namespace

std::string_view ValueKindName(const Value& value) {
  return std::visit(
      [](const auto& held) -> std::string_view {
        using H = std::decay_t<decltype(held)>;
        // std::monostate has no TypedValue, so it is named here; any other alternative without one
        // fails to compile.
        if constexpr (std::is_same_v<H, std::monostate>) {
          return "none";
        } else {
          return TypedValue<H>::kName;
        }
      },
      value);
}

std::optional<int32_t> TypedValue<int32_t>::From(const Value& v) { return Holding<int32_t>(v); }
std::optional<float> TypedValue<float>::From(const Value& v) { return Holding<float>(v); }
std::optional<bool> TypedValue<bool>::From(const Value& v) { return Holding<bool>(v); }
std::optional<std::string> TypedValue<std::string>::From(const Value& v) { return Holding<std::string>(v); }
std::optional<std::vector<int32_t>> TypedValue<std::vector<int32_t>>::From(const Value& v) {
  return Holding<std::vector<int32_t>>(v);
}
std::optional<std::vector<float>> TypedValue<std::vector<float>>::From(const Value& v) {
  return Holding<std::vector<float>>(v);
}

std::optional<engine::Vec3> TypedValue<engine::Vec3>::From(const Value& v) {
  const std::vector<float>* f = FloatsOfSize(v, 3);
  if (f == nullptr) return std::nullopt;
  return engine::Vec3((*f)[0], (*f)[1], (*f)[2]);
}

std::optional<engine::Quat> TypedValue<engine::Quat>::From(const Value& v) {
  const std::vector<float>* f = FloatsOfSize(v, 4);
  if (f == nullptr) return std::nullopt;
  return engine::Quat((*f)[0], (*f)[1], (*f)[2], (*f)[3]);
}

}  // namespace network
