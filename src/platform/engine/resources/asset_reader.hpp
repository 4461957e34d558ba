#pragma once
// The field reader handed to a settings type's parse function. A parse function reads each field
// into the asset it builds; every reader has the same shape:
//
//   in.Read("startCurrency", settings->startCurrency);          // int32, range-checked
//   in.Read("crashedAudioClips", settings->crashedAudioClips);  // resource paths, resolved
//   in.Read("playerCars", cars->playerCars, ReadCarRecord);     // array of records
//
// The plain kinds follow every settings file's rules (platform/settings/field_reader.hpp): a field
// that is absent keeps the value it already holds (the type's default). A field of the wrong kind,
// a reference that cannot be resolved, and a field that no Read asks for (an unknown field) each
// end the load with one error naming the file and the field.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset.hpp"
#include "platform/settings/field_reader.hpp"

namespace engine {

class AssetReader;
class Resources;

// Builds one asset from the fields of its file.
using AssetParser = std::function<std::shared_ptr<Asset>(AssetReader& in)>;
// Parse functions by the type name a file gives in its "type" field.
using AssetTypes = std::map<std::string, AssetParser, std::less<>>;

class AssetReader : public settings::FieldReader {
 public:
  using FieldReader::Read;

  // A resource path such as "Sounds/Crash1", resolved through the loader; the asset found there
  // must be a T.
  template <class T>
  void Read(std::string_view field, std::shared_ptr<const T>& value) {
    if (std::shared_ptr<Asset> found = ReadReference(field, &IsA<T>))
      value = std::dynamic_pointer_cast<const T>(found);
  }
  // An array of resource paths, each resolved as above.
  template <class T>
  void Read(std::string_view field, std::vector<std::shared_ptr<const T>>& values) {
    std::vector<std::shared_ptr<Asset>> found;
    if (!ReadReferences(field, &IsA<T>, found)) return;
    values.clear();
    for (const auto& asset : found) values.push_back(std::dynamic_pointer_cast<const T>(asset));
  }
  // An array of objects; `readRecord(AssetReader&, R&)` reads each into a default R, with the same
  // rules as the top level (so a record's unknown field is rejected too).
  template <class R, class ReadRecord>
  void Read(std::string_view field, std::vector<R>& records, ReadRecord readRecord) {
    std::vector<R> read;
    if (!ForEachRecord(field, [&](AssetReader& in) { readRecord(in, read.emplace_back()); })) return;
    records = std::move(read);
  }

 private:
  friend class AssetFile;
  using AssetCheck = bool (*)(const Asset&);
  template <class T>
  static bool IsA(const Asset& asset) {
    return dynamic_cast<const T*>(&asset) != nullptr;
  }

  AssetReader(const settings::JsonNode& node, Resources& resources, std::string where);

  // Null when the field is absent.
  std::shared_ptr<Asset> ReadReference(std::string_view field, AssetCheck accepts);
  // False when the field is absent.
  bool ReadReferences(std::string_view field, AssetCheck accepts, std::vector<std::shared_ptr<Asset>>& found);
  bool ForEachRecord(std::string_view field, const std::function<void(AssetReader&)>& readRecord);
  std::shared_ptr<Asset> Resolve(const std::string& where, const std::string& path, AssetCheck accepts) const;

  Resources& resources_;
};

}  // namespace engine
