/*
 * Reads typed fields out of a JSON object and throws a FieldError naming the path of the first one
 * that does not fit. Each Read starts with Take, which records the name as known and tells whether
 * the field is present; an absent field leaves the caller's value as it was, so defaults are set
 * beforehand. RejectUnreadFields compares the object's names with those recorded, so it must run
 * after all the reads. ReadRecords repeats this cycle for each element of an array, with a nested
 * reader that carries a longer path.
 */
#include "platform/settings/field_reader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "platform/settings/json_node.hpp"

namespace settings {
namespace {

using Json = nlohmann::json;

// The value as the file spells it, cut short so a large array cannot flood the log.
std::string Shown(const Json& value) {
  constexpr size_t kMaxShown = 40;
  std::string text = value.dump();
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

// A whole number in [low, high]; fractions are refused rather than rounded.
template <class Int>
Int ToWhole(const Json& value, const std::string& where, std::string_view kind) {
  constexpr auto low = std::numeric_limits<Int>::min();
  constexpr auto high = std::numeric_limits<Int>::max();
  // Unsigned values must be tested first, because is_number_integer is true for them too. Read as
  // int64_t, 18446744073709551615 would turn into -1 and pass the int32 check; here it is compared
  // unsigned and refused.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(high)) FailAt(where, fmt::format("{} is outside the {} range", Shown(value), kind));
    return static_cast<Int>(number);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (number < static_cast<int64_t>(low) || number > static_cast<int64_t>(high))
      FailAt(where, fmt::format("{} is outside the {} range", Shown(value), kind));
    return static_cast<Int>(number);
  }
  FailKind(where, fmt::format("a whole number ({})", kind), value);
}

}  // namespace

void FailAt(const std::string& where, std::string_view problem) {
  throw FieldError(fmt::format("field \"{}\": {}", where, problem));
}

// Always throws, through FailAt. Callers count on that: they go on to use the value without a
// return, and ToWhole ends on this call.
void FailKind(const std::string& where, std::string_view expected, const Json& found) {
  FailAt(where, fmt::format("expected {}, found {}", expected, Shown(found)));
}

std::string ToText(const Json& value, const std::string& where, std::string_view expected) {
  if (!value.is_string()) FailKind(where, expected, value);
  return value.get<std::string>();
}

const Json& ToArray(const Json& value, const std::string& where) {
  if (!value.is_array()) FailKind(where, "an array", value);
  return value;
}

std::string Element(const std::string& where, size_t index) { return fmt::format("{}[{}]", where, index); }

// `where` is a prefix put directly before a field's name, so a nested one brings its own dot:
// "items[2]." and "name" make "items[2].name".
FieldReader::FieldReader(const JsonNode& node, std::string where) : node_(node), where_(std::move(where)) {}

void FieldReader::Read(std::string_view field, int32_t& value) {
  if (Take(field)) value = ToWhole<int32_t>(node_.At(field), Where(field), "int32");
}

void FieldReader::Read(std::string_view field, uint32_t& value) {
  if (Take(field)) value = ToWhole<uint32_t>(node_.At(field), Where(field), "uint32");
}

void FieldReader::Read(std::string_view field, float& value) {
  if (!Take(field)) return;
  const Json& found = node_.At(field);
  if (!found.is_number()) FailKind(Where(field), "a number", found);
  const double number = found.get<double>();
  // Checked while still a double, because narrowing a value beyond the float range is undefined.
  // 1e39 is refused here, while a whole number such as 3 is accepted.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    FailAt(Where(field), Shown(found) + " is outside the float range");
  value = static_cast<float>(number);
}

void FieldReader::Read(std::string_view field, bool& value) {
  if (!Take(field)) return;
  const Json& found = node_.At(field);
  if (!found.is_boolean()) FailKind(Where(field), "true or false", found);
  value = found.get<bool>();
}

void FieldReader::Read(std::string_view field, std::string& value) {
  if (Take(field)) value = ToText(node_.At(field), Where(field), "a text");
}

void FieldReader::Read(std::string_view field, std::map<std::string, std::string, std::less<>>& texts) {
  if (!Take(field)) return;
  const std::string where = Where(field);
  const Json& found = node_.At(field);
  if (!found.is_object()) FailKind(where, "an object of texts by key", found);
  // Filled apart and moved in at the end, so a bad entry leaves the caller's map untouched. A
  // present field replaces the whole map; its keys are not merged with the defaults.
  std::map<std::string, std::string, std::less<>> read;
  for (const auto& [key, text] : found.items()) read.emplace(key, ToText(text, where + "." + key, "a text"));
  texts = std::move(read);
}

void FieldReader::Read(std::string_view field, uint16_t& value, uint16_t min, uint16_t max) {
  if (Take(field)) value = static_cast<uint16_t>(WholeIn(field, min, max));
}

void FieldReader::Read(std::string_view field, uint32_t& value, uint32_t min, uint32_t max) {
  if (Take(field)) value = static_cast<uint32_t>(WholeIn(field, min, max));
}

// Both bounds are inclusive, and a negative number or a fraction, even 5.0, gets the same message
// as one out of range. Callers run Take first, and their casts lose nothing because `max` fits
// their type.
uint64_t FieldReader::WholeIn(std::string_view field, uint64_t min, uint64_t max) {
  const Json& found = node_.At(field);
  if (!found.is_number_unsigned() || found.get<uint64_t>() < min || found.get<uint64_t>() > max)
    FailKind(Where(field), fmt::format("a whole number from {} to {}", min, max), found);
  return found.get<uint64_t>();
}

void FieldReader::ReadRecords(std::string_view field, const std::function<void(FieldReader&)>& readRecord) {
  ForEachObject(field, [&](const JsonNode& node, const std::string& where) {
    FieldReader in(node, where + ".");
    readRecord(in);
    // Runs once readRecord has asked for its fields; any name it did not ask for fails the record.
    // The reader lives only for this round, so the callback must not keep a reference to it.
    in.RejectUnreadFields();
  });
}

// Returns false only when the field is absent; an empty array gives true without a call to `read`.
// Elements are checked one at a time, so those before a bad one have already been handed over.
bool FieldReader::ForEachObject(std::string_view field,
                                const std::function<void(const JsonNode&, const std::string&)>& read) {
  if (!Take(field)) return false;
  const std::string where = Where(field);
  const Json& elements = ToArray(node_.At(field), where);
  for (size_t i = 0; i < elements.size(); ++i) {
    const std::string element = Element(where, i);
    if (!elements[i].is_object()) FailKind(element, "an object", elements[i]);
    read(JsonNode{elements[i]}, element);
  }
  return true;
}

void FieldReader::Fail(std::string_view field, std::string_view problem) const { FailAt(Where(field), problem); }

void FieldReader::RejectUnreadFields() const {
  for (const auto& [name, value] : node_.value.items())
    if (!read_.contains(name)) throw FieldError(fmt::format("unknown field \"{}{}\"", where_, name));
}

bool FieldReader::Take(std::string_view field) {
  // Recorded before the presence test and whatever the value holds, so asking for a field is what
  // makes its name known to RejectUnreadFields.
  read_.emplace(field);
  return node_.value.contains(field);
}

}  // namespace settings
