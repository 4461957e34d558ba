/*
 * Pins down the exact text of relay log lines and the quoting of values in them.
 */
#include "server/relay/relay_log.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace relay {
namespace {

TEST(RelayLog, WritesOneStructuredLine) {
  std::vector<std::string> lines;
  RelayLog log([&](std::string_view line) { lines.emplace_back(line); });
  log.Event("client_connected").Field("peer", "127.0.0.1:5000").Field("client", uint32_t{3});
  // The whole chain yields one line, not one per field.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "relay event=client_connected peer=127.0.0.1:5000 client=3");
}

// Plain words stay bare. Empty values, spaces, quotes and backslashes bring quotes, a line break
// becomes \x0a, and non-ASCII text is escaped byte by byte.
TEST(RelayLog, ValuesFromClientsCannotForgeFieldsOrLines) {
  EXPECT_EQ(LogValue("Kim"), "Kim");
  EXPECT_EQ(LogValue(""), "\"\"");
  EXPECT_EQ(LogValue("Kim reason=ok"), "\"Kim reason=ok\"");
  EXPECT_EQ(LogValue("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(LogValue("x\nrelay event=fake"), "\"x\\x0arelay event=fake\"");
  EXPECT_EQ(LogValue("gr\xC3\xBC\xC3\x9F"), "\"gr\\xc3\\xbc\\xc3\\x9f\"");
}

}  // namespace
}  // namespace relay
