#pragma once
// The typed values carried in property tables, event payloads and remote-call arguments. Tables never
// nest: a value is a scalar, a text or a flat array. None marks a key removed in a change set.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace net {

using Value = std::variant<std::monostate, int32_t, float, bool, std::string, std::vector<int32_t>,
                           std::vector<float>>;
using ValueList = std::vector<Value>;
// Sorted by key, which also makes the encoding canonical.
using PropertyTable = std::map<std::string, Value, std::less<>>;

inline bool IsNone(const Value& value) { return std::holds_alternative<std::monostate>(value); }

// Applies a change set: a None value removes its key, anything else sets it.
inline void ApplyChanges(PropertyTable& table, const PropertyTable& changes) {
  for (const auto& [key, value] : changes) {
    if (IsNone(value)) {
      table.erase(key);
    } else {
      table.insert_or_assign(key, value);
    }
  }
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.x, s.y, s.z); }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const Quat&) const = default;
  template <class A, class S> static void Fields(A& a, S& s) { a(s.x, s.y, s.z, s.w); }
};

}  // namespace net
