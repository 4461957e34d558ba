// The name rule every name others see keeps, and how a received name is shown.
#include "platform/network/protocol/names.hpp"

#include <gtest/gtest.h>

namespace net {
namespace {

// CheckName is run on each name with the nickname limit, and the printed name tells a failing row
// apart. TrimmedName takes spaces and tabs off both ends but leaves the space inside "Kim Lee".
TEST(Names, TheRuleRefusesWhatCouldDisguiseANameAndCountsCharactersNotBytes) {
  struct Case {
    std::string name;
    NameProblem expected;
  };
  // The umlaut name is 15 characters but 20 bytes, as five of its letters take two bytes each.
  // Counted in bytes it would be longer than the 17 letters refused as TooLong in the last row.
  const Case cases[] = {
      {"Kim", NameProblem::None},
      {"Jürgen-Ünal_ÆØÅ", NameProblem::None},  // 15 characters, more bytes
      {"", NameProblem::Empty},
      {"Kim\xff", NameProblem::NotText},
      {"Kim\n", NameProblem::Control},
      {"Kim\x7f", NameProblem::Control},
      {"Kim\u0085", NameProblem::Control},      // a C1 control
      {"Kim\u202E", NameProblem::Control},      // right-to-left override
      {"Kim\u2066x\u2069", NameProblem::Control},  // an isolate
      {"Kim\u200F", NameProblem::Control},      // right-to-left mark
      {std::string(17, 'k'), NameProblem::TooLong},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckName(c.name, kMaxNicknameCharacters), c.expected) << c.name;
  EXPECT_EQ(TrimmedName(" \tKim Lee \t"), "Kim Lee");
}

TEST(Names, AReceivedNameIsShownWithoutControlOrDirectionCharactersAndAnExcerptStopsAt64) {
  EXPECT_EQ(ShownName("Kim\u202Egnp.exe"), "Kimgnp.exe");
  // Just the escape byte goes; the printable "[2J" after it stays as plain text.
  EXPECT_EQ(ShownName("\x1b[2JKim\r\n"), "[2JKim");
  EXPECT_EQ(ShownName("Jürgen"), "Jürgen");
  EXPECT_EQ(ShownName("Kim\xff\xfe"), "Kim");
  EXPECT_EQ(Excerpt(std::string(64, 'a')), std::string(64, 'a'));
  EXPECT_EQ(Excerpt(std::string(65, 'a')), std::string(64, 'a') + "...");
  // The cut falls after the 64th letter, so the two-byte character at the end never comes into it.
  EXPECT_EQ(Excerpt(std::string(100, 'u') + "ü"), std::string(64, 'u') + "...");
  std::string umlauts;
  for (int i = 0; i < 70; ++i) umlauts += "ü";
  EXPECT_EQ(Excerpt(umlauts), umlauts.substr(0, 128) + "...") << "characters, not bytes";
}

}  // namespace
}  // namespace net
