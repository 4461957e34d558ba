// The settings files' one convention: absent fields keep their defaults, and a wrong kind, a number
// out of bounds or an unknown field is one error naming the field.
#include "platform/settings/field_reader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/settings/json_node.hpp"

namespace settings {
namespace {

// One field for each kind the reader handles. The defaults double as the expected values when a
// document leaves a field out.
struct Settings {
  uint16_t port = 5055;
  uint32_t rooms = 256;
  int32_t offset = -3;
  float gain = 0.5f;
  bool loud = false;
  std::string name = "relay";
  // Starts with an entry so that a test can tell replacing the map from merging into it.
  std::map<std::string, std::string, std::less<>> texts{{"hello", "Hello"}};
};

// The error the document gets, or "" when it reads; `out` holds what was read.
std::string ReadDocument(const char* text, Settings& out) {
  // Parsing stands outside the try block, so a document that is not valid JSON throws out of the
  // helper instead of passing for a field error.
  const nlohmann::json document = nlohmann::json::parse(text);
  const JsonNode node{document};
  FieldReader in(node, "");
  try {
    in.Read("port", out.port, 1, 65535);
    in.Read("rooms", out.rooms, 1, 1000);
    // Read without bounds: the field's own type sets the range, which is why 3000000000 is refused
    // as outside int32.
    in.Read("offset", out.offset);
    in.Read("gain", out.gain);
    in.Read("loud", out.loud);
    in.Read("name", out.name);
    in.Read("texts", out.texts);
    // Has to come after every Read, since it judges by what has been read so far. Called earlier,
    // it would refuse known fields still waiting their turn.
    in.RejectUnreadFields();
  } catch (const FieldError& e) {
    // The first bad field ends the reading, so the fields after it keep the values they had.
    return e.what();
  }
  return "";
}

TEST(FieldReader, AbsentFieldsKeepTheirDefaultsAndPresentOnesAreRead) {
  Settings s;
  ASSERT_EQ(ReadDocument(R"({"rooms": 1000, "loud": true})", s), "");
  EXPECT_EQ(s.rooms, 1000u);
  EXPECT_TRUE(s.loud);
  EXPECT_EQ(s.port, 5055);
  EXPECT_EQ(s.offset, -3);
  EXPECT_EQ(s.name, "relay");
  EXPECT_EQ(s.texts.at("hello"), "Hello");
  // Reads into the same settings again: the document's texts replace the whole map, and the
  // default "hello" is gone.
  ASSERT_EQ(ReadDocument(R"({"texts": {"menu.play": "PLAY"}})", s), "");
  EXPECT_EQ(s.texts, (std::map<std::string, std::string, std::less<>>{{"menu.play", "PLAY"}}));
}

TEST(FieldReader, EachBadFieldIsOneErrorNamingIt) {
  struct Case {
    const char* document;
    const char* error;
  };
  // 0 and 65536 lie just outside the port's bounds. 65536 would wrap to 0 in a uint16_t, so the
  // message showing 65536 proves the check comes before the narrowing. Likewise 2.5 is refused,
  // not cut to 2, and a bad entry inside an object is named by its dotted path.
  const Case cases[] = {
      {R"({"port": 0})", R"(field "port": expected a whole number from 1 to 65535, found 0)"},
      {R"({"port": 65536})", R"(field "port": expected a whole number from 1 to 65535, found 65536)"},
      {R"({"rooms": -1})", R"(field "rooms": expected a whole number from 1 to 1000, found -1)"},
      {R"({"rooms": 2.5})", R"(field "rooms": expected a whole number from 1 to 1000, found 2.5)"},
      {R"({"offset": 3000000000})", R"(field "offset": 3000000000 is outside the int32 range)"},
      {R"({"gain": "loud"})", R"(field "gain": expected a number, found "loud")"},
      {R"({"loud": 1})", R"(field "loud": expected true or false, found 1)"},
      {R"({"name": ["a"]})", R"(field "name": expected a text, found ["a"])"},
      {R"({"rooms": 5, "room": 5})", R"(unknown field "room")"},
      {R"({"texts": {"menu.play": "PLAY", "menu.quit": 3}})", R"(field "texts.menu.quit": expected a text, found 3)"},
      {R"({"texts": ["PLAY"]})", R"(field "texts": expected an object of texts by key, found ["PLAY"])"},
  };
  for (const Case& c : cases) {
    Settings s;
    EXPECT_EQ(ReadDocument(c.document, s), c.error) << c.document;
  }
}

}  // namespace
}  // namespace settings
