/*
 * Turns numbers into label text and back with std::to_chars and std::from_chars, which ignore the
 * locale, so the decimal point is '.' on every system.
 */
#include "game/hud/number_text.hpp"

#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatF0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double rounded = std::round(value);
  // Negative zero equals 0 as well, so -0.4, which rounds to -0, shows "0".
  if (rounded == 0) return "0";
  char buffer[330];  // the widest double, 309 digits and a sign
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::optional<float> ParsePlainNumber(std::string_view text) {
  text = Trimmed(text);
  bool negative = false;
  // Just one sign is taken: "12-" reads as -12, while "-5-" leaves "5-" and fails in the loop.
  if (!text.empty() && IsSign(text.front())) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  } else if (!text.empty() && IsSign(text.back())) {
    negative = text.back() == '-';
    text.remove_suffix(1);
  }

  // Collects the text without its separators: "1,234.5" becomes "1234.5". Group sizes are not
  // checked, so "1,2" reads as 12.
  std::string digits;
  bool inDecimals = false;
  bool anyDigit = false;
  for (char c : text) {
    if (IsDigit(c)) {
      digits += c;
      anyDigit = true;
    } else if (c == ',' && !inDecimals && anyDigit) {
      continue;
    } else if (c == '.' && !inDecimals) {
      digits += c;
      inDecimals = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text, a lone sign and a lone ".".
  if (!anyDigit) return std::nullopt;

  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  const float number = static_cast<float>(negative ? -value : value);
  // A 1 followed by 39 zeros fits a double but not a float, and is refused here.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}
