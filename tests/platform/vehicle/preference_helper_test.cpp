/*
 * Checks how PreferenceHelper turns booleans, arrays and colours into stored preferences and back.
 * Booleans become the integers 1 and 0; arrays become Base64 text over a kind byte and four bytes
 * per element, and a colour is stored as a float array. The Base64 functions are tested first
 * because the array tests lean on them. An absent key quietly gives the default or an empty array,
 * while damaged or mistyped data is logged as an error.
 */
#include "platform/vehicle/preference_helper.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "platform/engine/log.hpp"

namespace vehicle {
namespace {

using engine::Color;
using engine::LogCapture;
using engine::LogLevel;
using H = PreferenceHelper;

// The log is captured from before the test body until after it, so a test can also assert that
// nothing was logged.
class PreferenceHelperTest : public ::testing::Test {
 protected:
  engine::Preferences prefs_;
  LogCapture log_;
};

// Lengths 0 to 6 cover each remainder of a division by three, and so each amount of padding. The
// last pair needs bytes above 0x7f to reach '+' and '/'.
TEST(Base64Test, MatchesTheStandardVectorsAndRoundTripsEveryByte) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(H::Base64Encode(bytes), text);
    EXPECT_EQ(H::Base64Decode(text), bytes);
  }
  // 256 is 3 * 85 + 1, so this run also ends in a padded group, and it contains a zero byte that
  // must not end the string.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(H::Base64Decode(H::Base64Encode(all)), all);
}

// Covers missing, surplus and misplaced padding, whitespace and the URL alphabet. "Zh==" differs
// from the valid "Zg==" only in bits the padding discards; accepting it would give one value two
// spellings.
TEST(Base64Test, RejectsWhatNoEncoderWrites) {
  for (const char* text :
       {"Zg", "Zg=", "Z===", "====", "Zh==", "Zm9=", "Zm9v\n", "Zm 9", "Zm-_", "Z=g=", "=Zm9"})
    EXPECT_EQ(H::Base64Decode(text), std::nullopt) << text;
}

TEST_F(PreferenceHelperTest, StoredBoolIsOneOrZeroAndOnlyOneReadsTrue) {
  H::SetBool(prefs_, "On", true);
  // The default -1 is neither stored value, so a missing key cannot pass for a written one.
  EXPECT_EQ(prefs_.GetInt("On", -1), 1);
  H::SetBool(prefs_, "Off", false);
  EXPECT_EQ(prefs_.GetInt("Off", -1), 0);

  prefs_.SetInt("Two", 2);
  prefs_.SetInt("Minus", -1);
  // For the keys that exist, the default is the opposite of the expected result, so falling back
  // to it would fail. 2 and -1 would be true in C++ but read as false.
  const struct {
    const char* key;
    bool defaultValue;
    bool expected;
  } cases[] = {
      {"Absent", true, true}, {"Absent", false, false}, {"On", false, true},
      {"Off", true, false},   {"Two", true, false},     {"Minus", true, false},
  };
  for (const auto& c : cases) EXPECT_EQ(H::GetBool(prefs_, c.key, c.defaultValue), c.expected) << c.key;
}

TEST_F(PreferenceHelperTest, ArraysStoreTheirExactBytes) {
  H::SetIntArray(prefs_, "Gears", std::vector<int32_t>{1, 2});
  EXPECT_EQ(prefs_.GetString("Gears"), "AQEAAAACAAAA");
  // Reading starts from literal text under another key, so matching mistakes in writer and reader
  // cannot cancel out.
  prefs_.SetString("Read", "AQEAAAACAAAA");
  EXPECT_EQ(H::GetIntArray(prefs_, "Read"), (std::vector<int32_t>{1, 2}));

  H::SetColor(prefs_, "White", Color::White());
  EXPECT_EQ(prefs_.GetString("White"), "AAAAgD8AAIA/AACAPwAAgD8=");
  prefs_.SetString("ReadWhite", "AAAAgD8AAIA/AACAPwAAgD8=");
  EXPECT_EQ(H::GetColor(prefs_, "ReadWhite", Color::Black()), Color::White());

  // Least significant byte first, two's complement, whatever the host does.
  H::SetIntArray(prefs_, "Order", std::vector<int32_t>{0x01020304, -2});
  // One kind byte and two elements of four bytes make 9: 0x01020304 becomes 04 03 02 01, and -2
  // becomes fe ff ff ff.
  EXPECT_EQ(H::Base64Decode(prefs_.GetString("Order")),
            std::string("\x01\x04\x03\x02\x01\xfe\xff\xff\xff", 9));

  H::SetFloatArray(prefs_, "Empty", std::vector<float>{});
  EXPECT_EQ(prefs_.GetString("Empty"), "AA==");
  EXPECT_TRUE(H::GetFloatArray(prefs_, "Empty").empty());

  // Compared by bits below, because -0.0 equals 0.0 and a NaN does not equal itself.
  const float odd[] = {-0.0f, std::bit_cast<float>(0x7fc00123u), std::numeric_limits<float>::infinity()};
  H::SetFloatArray(prefs_, "Odd", odd);
  const auto read = H::GetFloatArray(prefs_, "Odd");
  ASSERT_EQ(read.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(read[i]), std::bit_cast<uint32_t>(odd[i]));

  EXPECT_TRUE(H::GetIntArray(prefs_, "Absent").empty());
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceHelperTest, ADamagedOrMistypedArrayIsLoggedReadAsEmptyAndKept) {
  prefs_.SetInt("Number", 5);
  // "Short" has four characters and no padding, so three bytes: too few for a kind byte and one
  // element.
  const struct {
    const char* key;
    const char* stored;  // null: the key holds the int above
    const char* error;
  } cases[] = {
      {"Short", "AAAA", "Corrupt preference file for Short"},
      {"Nothing", "", "Corrupt preference file for Nothing"},
      {"NotBase64", "A*A=", "Corrupt preference file for NotBase64"},
      {"Number", nullptr, "Corrupt preference file for Number"},
      {"Tint", "AQEAAAACAAAA", "Tint is not a Float array"},
      {"Kind", "BwAAgD8=", "Kind is not a Float array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    if (c.stored) prefs_.SetString(c.key, c.stored);
    // Drops the lines of earlier cases, so the count of one below belongs to this read.
    log_.Clear();
    EXPECT_TRUE(H::GetFloatArray(prefs_, c.key).empty());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log_.lines()[0].text, c.error);
    if (c.stored) {
      EXPECT_EQ(prefs_.GetString(c.key), c.stored);
    }
  }
  prefs_.SetString("Floats", "AAAAgD8=");
  log_.Clear();
  EXPECT_TRUE(H::GetIntArray(prefs_, "Floats").empty());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Floats is not a Int32 array"));
}

TEST_F(PreferenceHelperTest, ColorReadsFourFloatsOrTransparentBlack) {
  const Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(H::GetColor(prefs_, "Absent", fallback), fallback);

  H::SetColor(prefs_, "Red", Color::Red());
  EXPECT_EQ(H::GetColor(prefs_, "Red", fallback), Color::Red());

  // The fallback is for an absent key only; a stored array that is too short gives transparent
  // black, without a log line.
  H::SetFloatArray(prefs_, "Two", std::vector<float>{1, 1});
  EXPECT_EQ(H::GetColor(prefs_, "Two", fallback), Color::Clear());

  // The first four floats make the colour and the fifth is ignored.
  H::SetFloatArray(prefs_, "Five", std::vector<float>{0.5f, 0.25f, 1, 0.75f, 9});
  EXPECT_EQ(H::GetColor(prefs_, "Five", fallback), Color(0.5f, 0.25f, 1, 0.75f));

  EXPECT_TRUE(log_.lines().empty());
  H::SetIntArray(prefs_, "Tint", std::vector<int32_t>{1, 1, 1, 1});
  EXPECT_EQ(H::GetColor(prefs_, "Tint", fallback), Color::Clear());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Tint is not a Float array"));
}

}  // namespace
}  // namespace vehicle
