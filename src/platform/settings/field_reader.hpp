#pragma once
// Reads the fields of a JSON settings object: one convention for every settings file, the game's
// assets and the relay's config alike. Every reader has the same shape:
//
//   in.Read("startCurrency", settings->startCurrency);  // int32, range-checked
//   in.Read("port", config.port, 0, 65535);            // a whole number within bounds
//
// A field that is absent keeps the value it already holds (the default). A field of the wrong
// kind or outside its bounds, and a field that no Read asks for (an unknown field, reported by
// RejectUnreadFields), each throw one FieldError naming the field.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace settings {

struct JsonNode;

// Its text names the field: `field "maxRooms": expected ..., found ...`.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FieldReader {
 public:
  FieldReader(const JsonNode& node, std::string where);
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  void Read(std::string_view field, int32_t& value);
  // A bit mask (a layer mask): a whole number from 0 to 2^32 - 1.
  void Read(std::string_view field, uint32_t& value);
  void Read(std::string_view field, float& value);
  void Read(std::string_view field, bool& value);
  void Read(std::string_view field, std::string& value);
  // An object of texts by key (a string table): every entry must be a text, reported as
  // "field.key" when it is not.
  void Read(std::string_view field, std::map<std::string, std::string, std::less<>>& texts);
  // A whole number from `min` to `max`.
  void Read(std::string_view field, uint16_t& value, uint16_t min, uint16_t max);
  void Read(std::string_view field, uint32_t& value, uint32_t min, uint32_t max);

  // An array of objects: `readRecord` reads each with a reader of its own, by the same rules (so a
  // record's unknown field is rejected too). Reports "field[n].name".
  void ReadRecords(std::string_view field, const std::function<void(FieldReader&)>& readRecord);

  // Fails with `problem` reported against `field`: for rules beyond a field's kind, such as a
  // record that must name its template.
  [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
  // Fails naming the first field of the object that no Read asked for.
  void RejectUnreadFields() const;

 protected:
  // Marks the field as read; false when it is absent.
  bool Take(std::string_view field);
  std::string Where(std::string_view field) const { return where_ + std::string(field); }
  // Calls `read` with each element of the array `field` and where it stands ("field[n]"); every
  // element must be an object. False when the field is absent.
  bool ForEachObject(std::string_view field, const std::function<void(const JsonNode&, const std::string&)>& read);

  const JsonNode& node_;

 private:
  uint64_t WholeIn(std::string_view field, uint64_t min, uint64_t max);

  std::string where_;  // "playerCars[2]." inside a record, empty at the top
  std::set<std::string, std::less<>> read_;
};

}  // namespace settings
