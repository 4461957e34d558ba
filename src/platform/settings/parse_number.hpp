#pragma once
// A number that is the whole of a text, as a flag, a script or a settings file spells it: digits
// (and, for a real number, a sign, a point and an exponent), no spaces, nothing after.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace settings {

// A whole number of type Int; a minus sign only where Int is signed.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
  Int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A finite real number.
inline std::optional<double> ParseReal(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace settings
