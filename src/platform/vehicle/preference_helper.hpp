#pragma once
// The car's stored encodings on top of the preference store: bools, float and int arrays, colours.
//
// A bool is an int32, 1 for true and 0 for false; it reads true only when the number is exactly 1.
// An array is Base64 text of a kind byte (0 Float, 1 Int32) followed by each element as 4 bytes,
// least significant first, whatever the host's byte order. A colour is the float array r, g, b, a.
// A stored value that does not decode is logged and read as empty; it is never rewritten.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/prefs/preferences.hpp"

namespace vehicle {

class PreferenceHelper {
 public:
  static void SetBool(engine::Preferences& prefs, std::string_view key, bool value);
  static bool GetBool(const engine::Preferences& prefs, std::string_view key, bool defaultValue = false);

  static void SetFloatArray(engine::Preferences& prefs, std::string_view key, std::span<const float> values);
  // Empty when the key is absent or its value is damaged or another kind of array.
  static std::vector<float> GetFloatArray(const engine::Preferences& prefs, std::string_view key);
  static void SetIntArray(engine::Preferences& prefs, std::string_view key, std::span<const int32_t> values);
  static std::vector<int32_t> GetIntArray(const engine::Preferences& prefs, std::string_view key);

  static void SetColor(engine::Preferences& prefs, std::string_view key, engine::Color color);
  // defaultValue when the key is absent; transparent black when it holds fewer than four floats.
  static engine::Color GetColor(const engine::Preferences& prefs, std::string_view key,
                                engine::Color defaultValue);

  // Standard alphabet with '=' padding and no line breaks. Decoding accepts only what encoding makes.
  static std::string Base64Encode(std::string_view bytes);
  static std::optional<std::string> Base64Decode(std::string_view text);
};

}  // namespace vehicle
