/*
 * Stores bools, arrays and colours through the int and string calls of the preference store. The
 * public array methods pick an element type and hand over to SetArray or GetArray, which share one
 * byte layout and wrap it in Base64. Reading undoes this in reverse, checking key, Base64, length
 * and kind byte before any element is built. A colour travels as a float array, so it passes the
 * same checks.
 */
#include "platform/vehicle/preference_helper.hpp"

#include <array>
#include <bit>

#include "platform/engine/log.hpp"

namespace vehicle {

namespace {

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each byte's 6-bit value, or -1 for a byte outside the alphabet.
constexpr std::array<int8_t, 256> kSextets = [] {
  std::array<int8_t, 256> sextets{};
  // Filled with -1 first because a zero entry would read as 'A', whose value is 0.
  sextets.fill(-1);
  for (size_t i = 0; i < kBase64Alphabet.size(); ++i)
    sextets[static_cast<uint8_t>(kBase64Alphabet[i])] = static_cast<int8_t>(i);
  return sextets;
}();

// Left undefined, so that an array of any other element type fails to compile.
template <typename T>
struct ArrayKind;
template <>
struct ArrayKind<float> {
  static constexpr uint8_t kByte = 0;
  static constexpr const char* kName = "Float";
};
template <>
struct ArrayKind<int32_t> {
  static constexpr uint8_t kByte = 1;
  static constexpr const char* kName = "Int32";
};

template <typename T>
void SetArray(engine::Preferences& prefs, std::string_view key, std::span<const T> values) {
  std::string bytes;
  bytes.reserve(1 + 4 * values.size());
  bytes.push_back(static_cast<char>(ArrayKind<T>::kByte));
  for (const T value : values) {
    const auto bits = std::bit_cast<uint32_t>(value);
    // Shifting rather than copying memory fixes the byte order: 513 (0x201) is stored as 01 02 00
    // 00.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
  }
  prefs.SetString(key, PreferenceHelper::Base64Encode(bytes));
}

template <typename T>
std::vector<T> GetArray(const engine::Preferences& prefs, std::string_view key) {
  if (!prefs.HasKey(key)) return {};
  const std::optional<std::string> bytes = PreferenceHelper::Base64Decode(prefs.GetString(key));
  // A good value holds 1 + 4n bytes: 9 bytes give two elements, and the kind byte alone is a
  // stored empty array, read back without an error.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    engine::Log().Error("Corrupt preference file for " + std::string(key));
    return {};
  }
  if (static_cast<uint8_t>((*bytes)[0]) != ArrayKind<T>::kByte) {
    engine::Log().Error(std::string(key) + " is not a " + ArrayKind<T>::kName + " array");
    return {};
  }
  std::vector<T> values((bytes->size() - 1) / 4);
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t bits = 0;
    // Starts at the highest byte, the mirror of SetArray's order.
    for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<uint8_t>((*bytes)[1 + 4 * i + b]);
    values[i] = std::bit_cast<T>(bits);
  }
  return values;
}

}  // namespace

void PreferenceHelper::SetBool(engine::Preferences& prefs, std::string_view key, bool value) {
  prefs.SetInt(key, value ? 1 : 0);
}

bool PreferenceHelper::GetBool(const engine::Preferences& prefs, std::string_view key, bool defaultValue) {
  return prefs.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferenceHelper::SetFloatArray(engine::Preferences& prefs, std::string_view key,
                                     std::span<const float> values) {
  SetArray(prefs, key, values);
}

std::vector<float> PreferenceHelper::GetFloatArray(const engine::Preferences& prefs, std::string_view key) {
  return GetArray<float>(prefs, key);
}

void PreferenceHelper::SetIntArray(engine::Preferences& prefs, std::string_view key,
                                   std::span<const int32_t> values) {
  SetArray(prefs, key, values);
}

std::vector<int32_t> PreferenceHelper::GetIntArray(const engine::Preferences& prefs, std::string_view key) {
  return GetArray<int32_t>(prefs, key);
}

void PreferenceHelper::SetColor(engine::Preferences& prefs, std::string_view key, engine::Color color) {
  const float channels[] = {color.r, color.g, color.b, color.a};
  SetFloatArray(prefs, key, channels);
}

engine::Color PreferenceHelper::GetColor(const engine::Preferences& prefs, std::string_view key,
                                         engine::Color defaultValue) {
  // Checked first because GetFloatArray returns empty both for an absent key and for a damaged
  // value, and only the absent key should give defaultValue.
  if (!prefs.HasKey(key)) return defaultValue;
  const std::vector<float> channels = GetFloatArray(prefs, key);
  if (channels.size() < 4) return engine::Color::Clear();
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::string PreferenceHelper::Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = 0;
    for (size_t j = 0; j < 3; ++j) group = (group << 8) | (j < n ? static_cast<uint8_t>(bytes[i + j]) : 0u);
    // n input bytes give n + 1 letters and the rest '='. For the single byte 'M' (0x4D) the group
    // is 0x4D0000, whose sextets start 19, 16, giving "TQ==".
    for (size_t j = 0; j < 4; ++j)
      text.push_back(j <= n ? kBase64Alphabet[(group >> (18 - 6 * j)) & 0x3F] : '=');
  }
  return text;
}

std::optional<std::string> PreferenceHelper::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // Only one or two closing '=' are cut off; one anywhere else has no sextet and is refused, so
  // "A===" fails.
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t pending = 0;
  int pendingBits = 0;
  for (const char c : text.substr(0, text.size() - padding)) {
    const int sextet = kSextets[static_cast<uint8_t>(c)];
    if (sextet < 0) return std::nullopt;
    // At most 6 bits wait from the previous letter, so 12 are in use here and the 16-bit mask
    // drops just bits already written out.
    pending = ((pending << 6) | static_cast<uint32_t>(sextet)) & 0xFFFF;
    pendingBits += 6;
    if (pendingBits >= 8) {
      pendingBits -= 8;
      bytes.push_back(static_cast<char>((pending >> pendingBits) & 0xFF));
    }
  }
  // Padding stands in for whole bytes only; leftover bits set mean the text was not made by an encoder.
  if ((pending & ((1u << pendingBits) - 1)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace vehicle
