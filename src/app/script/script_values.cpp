/*
 * Tests a value found in the game against the one a script wants, and words values, lists and
 * operators for messages. Each function goes by the type a Value holds at the moment, and no state
 * is kept between calls.
 */
#include "app/script/script_values.hpp"

#include <cmath>
#include <cstdio>

namespace app::script {

bool Holds(const Value& found, Compare op, const Value& wanted) {
  // Past this line both sides hold the same type, which the std::get below relies on.
  if (found.index() != wanted.index()) return op == Compare::NotEqual;
  if (const auto* a = std::get_if<double>(&found)) {
    const double b = std::get<double>(wanted);
    switch (op) {
      case Compare::Equal: return *a == b;
      case Compare::NotEqual: return *a != b;
      case Compare::Less: return *a < b;
      case Compare::LessOrEqual: return *a <= b;
      case Compare::Greater: return *a > b;
      case Compare::GreaterOrEqual: return *a >= b;
    }
  }
  const bool equal = found == wanted;
  return op == Compare::Equal ? equal : !equal;
}

std::string Describe(const Value& value) {
  if (const auto* number = std::get_if<double>(&value)) {
    // Whole numbers in full (stored ints), others to a float's precision (the game's fields).
    char text[40];
    // 12.0 prints as 12, and a float 0.1 widened to 0.10000000149 prints as 0.1. The 1e15 limit
    // keeps %.0f to 15 digits, well inside the buffer.
    const bool whole = *number == std::trunc(*number) && std::fabs(*number) < 1e15;
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%.7g", *number);
    return text;
  }
  if (const auto* on = std::get_if<bool>(&value)) return *on ? "true" : "false";
  return "\"" + std::get<std::string>(value) + "\"";
}

std::string Describe(const std::vector<std::string>& texts) {
  std::string list;
  // An empty text still adds its two quotes, so an empty list can only mean there were no texts.
  for (const std::string& text : texts) list += (list.empty() ? "" : ", ") + Describe(Value(text));
  return list.empty() ? "none" : list;
}

const char* OperatorText(Compare op) {
  switch (op) {
    case Compare::Equal: return "=";
    case Compare::NotEqual: return "!=";
    case Compare::Less: return "<";
    case Compare::LessOrEqual: return "<=";
    case Compare::Greater: return ">";
    case Compare::GreaterOrEqual: return ">=";
  }
  return "?";
}

}  // namespace app::script
