#pragma once
// Inside the settings readers only: the JSON value a FieldReader reads, and the checks that every
// reader built on it shares, each failing with one FieldError naming the field.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/settings/field_reader.hpp"

namespace settings {

struct JsonNode {
  const nlohmann::json& value;
  // The field's value; it must be present.
  const nlohmann::json& At(std::string_view field) const { return *value.find(field); }
};

[[noreturn]] void FailAt(const std::string& where, std::string_view problem);
[[noreturn]] void FailKind(const std::string& where, std::string_view expected, const nlohmann::json& found);
std::string ToText(const nlohmann::json& value, const std::string& where, std::string_view expected);
const nlohmann::json& ToArray(const nlohmann::json& value, const std::string& where);
// "field[index]", where an array's element is reported.
std::string Element(const std::string& where, size_t index);

}  // namespace settings
