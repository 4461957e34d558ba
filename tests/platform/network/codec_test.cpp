/*
 * Pins down the wire format from both sides: messages must survive encoding and decoding, one
 * message must match exact bytes, and hand-built bad bytes must be refused with a particular
 * CodecError. EncodeOrDie and RoundTrip carry the tests of good messages, while WithType, LongText
 * and Concat build the bad ones for the CodecMalformed suite. Further tests hold Encode to limits
 * that Decode enforces and check the UTF-8 validator directly.
 */
#include "platform/network/protocol/codec.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/network/protocol/utf8.hpp"

namespace net {
namespace {

// A failed Encode is recorded but does not stop the test; the caller gets whatever bytes were
// left.
std::vector<uint8_t> EncodeOrDie(const Message& message) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(Encode(message, bytes), CodecError::None) << MessageTypeName(TypeOf(message));
  return bytes;
}

Message RoundTrip(const Message& message) {
  const DecodeResult decoded = Decode(EncodeOrDie(message));
  EXPECT_TRUE(decoded.ok()) << decoded.Describe();
  // After a failed decode there may be no message to dereference, so a default one is returned;
  // the failure is already recorded above.
  return decoded.ok() ? *decoded.message : Message{};
}

// The text has 5 characters but 7 bytes in UTF-8, so a length counted in characters would not
// survive the round trip.
PropertyTable EveryValueKind() {
  return {{"none", std::monostate{}},
          {"int", int32_t{-7}},
          {"float", 2.5f},
          {"bool", true},
          {"text", std::string("grüße")},
          {"ints", std::vector<int32_t>{1, -2, 3}},
          {"floats", std::vector<float>{0.5f, -1.0f}}};
}

template <class M> void ExpectDefaultRoundTrips() {
  const Message message = M{};
  EXPECT_EQ(RoundTrip(message), message) << M::kName;
}

// The fold runs the check once per index of the Message variant, so an alternative added to it is
// tested without a change here.
template <size_t... I> void ExpectDefaultsRoundTrip(std::index_sequence<I...>) {
  (ExpectDefaultRoundTrips<std::variant_alternative_t<I, Message>>(), ...);
}

TEST(Codec, EveryMessageTypeRoundTrips) {
  ExpectDefaultsRoundTrip(std::make_index_sequence<std::variant_size_v<Message>>{});
}

// Default messages leave their lists and tables empty, so the nested ones are filled in here.
TEST(Codec, NestedFieldsRoundTrip) {
  RoomOptions options{.maxPlayers = 4,
                      .visible = false,
                      .open = true,
                      .cleanupOnLeave = false,
                      .sceneSync = true,
                      .playerTtlMs = 3000,
                      .emptyRoomTtlMs = 60000,
                      .properties = EveryValueKind(),
                      .lobbyProperties = {"track", "mode"}};
  // The token's eight bytes all differ, so a lost or misplaced byte would show.
  const Message joined = RoomJoined{.name = "track-1",
                                    .options = options,
                                    .players = {{1, "Kim", EveryValueKind(), false}, {3, "Lee", {}, true}},
                                    .movedViews = {{1001, 3}},
                                    .actor = 3,
                                    .host = 1,
                                    .level = 2,
                                    .rejoinToken = 0x0123456789ABCDEFull,
                                    .created = false};
  EXPECT_EQ(RoundTrip(joined), joined);

  const Message spawn = Instantiated{
      2, {"cars/drift_coupe", {1, 2, 3}, {0, 0.7f, 0, 0.7f}, 5, {int32_t{1}, std::string("red")}, {2001, 2002}}};
  EXPECT_EQ(RoundTrip(spawn), spawn);

  // The entry with an empty table follows one with a filled table, so a decoder that loses its
  // place in the first spoils the second.
  const Message list = RoomListUpdate{true, {{"a", true, true, false, 2, 4, {{"track", int32_t{3}}}},
                                             {"b", false, true, true, 0, 0, {}}}};
  EXPECT_EQ(RoundTrip(list), list);
}

// A round trip cannot notice a byte order that is wrong in both directions, so this compares with
// written-out bytes. The view id 0x01020304 must appear as 04 03 02 01, and 1.0f, whose bits are
// 0x3F800000, as 00 00 80 3F.
TEST(Codec, FieldsAreLittleEndian) {
  const Message update =
      StateUpdate{0x01020304, 0x0506, {int32_t{-2}, 1.0f, true, std::string("hi"), std::monostate{}}};
  const std::vector<uint8_t> expected = {
      static_cast<uint8_t>(MessageType::StateUpdate),
      0x04, 0x03, 0x02, 0x01,  // view id
      0x06, 0x05,              // sequence
      0x05, 0x00,              // value count
      0x01, 0xFE, 0xFF, 0xFF, 0xFF,  // int32 -2
      0x02, 0x00, 0x00, 0x80, 0x3F,  // float 1.0
      0x03, 0x01,                    // bool true
      0x04, 0x02, 0x00, 'h', 'i',    // text
      0x00,                          // none
  };
  EXPECT_EQ(EncodeOrDie(update), expected);
}

TEST(Codec, NanSurvivesBitForBit) {
  const float nan = std::nanf("0x123");
  const DecodeResult decoded = Decode(EncodeOrDie(StateUpdate{1001, 1, {nan}}));
  ASSERT_TRUE(decoded.ok());
  const float back = std::get<float>(std::get<StateUpdate>(*decoded.message).values[0]);
  // A NaN never compares equal, even to itself, so the bit patterns are compared, payload
  // included.
  EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(nan));
}

// Tries each proper prefix, from no bytes up to one short of the whole. The message mixes text, a
// table with many value kinds and a list, so cuts fall inside many kinds of field. The reported
// offset must also stay within the bytes given.
TEST(Codec, EveryTruncationIsRejected) {
  const std::vector<uint8_t> full =
      EncodeOrDie(CreateRoom{"track-1", {.properties = EveryValueKind(), .lobbyProperties = {"track"}}});
  for (size_t length = 0; length < full.size(); ++length) {
    const DecodeResult decoded = Decode(std::span(full).first(length));
    EXPECT_FALSE(decoded.ok()) << "prefix of " << length;
    EXPECT_LE(decoded.errorOffset, length);
  }
}

std::vector<uint8_t> WithType(MessageType type, std::vector<uint8_t> body) {
  body.insert(body.begin(), static_cast<uint8_t>(type));
  return body;
}

struct MalformedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  CodecError expected;
};

class CodecMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(CodecMalformed, IsRejectedWithItsReason) {
  const DecodeResult decoded = Decode(GetParam().bytes);
  EXPECT_FALSE(decoded.ok());
  EXPECT_EQ(decoded.error, GetParam().expected) << decoded.Describe();
}

// Builds a text field: a two-byte length, low byte first, then that many letters. A length of 300
// (0x012C) starts 2C 01; lengths above 65535 do not fit.
std::vector<uint8_t> LongText(size_t length) {
  std::vector<uint8_t> body(2 + length, 'a');
  body[0] = static_cast<uint8_t>(length);
  body[1] = static_cast<uint8_t>(length >> 8);
  return body;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Some cases also fix the order of checks. The list counts are 0x00FF = 255, within the limit but
// with no values following, hence Truncated, and 0x0401 = 1025, refused as ListTooLong although
// its values are absent too. The oversized message is a complete RaiseEvent plus padding, yet must
// give TooLarge, not TrailingBytes. In the table cases each entry is a key length, the key and a
// value tag of 0, so two entries are enough to show a repeated or descending key. The names become
// test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodecMalformed,
    testing::Values(
        MalformedCase{"Empty", {}, CodecError::Empty},
        MalformedCase{"TypeZero", {0}, CodecError::UnknownType},
        MalformedCase{"TypePastLast", {kLastMessageType + 1}, CodecError::UnknownType},
        MalformedCase{"BoolNotZeroOrOne", WithType(MessageType::LeaveRoom, {2}), CodecError::BadValue},
        MalformedCase{"EnumOutOfRange", WithType(MessageType::RaiseEvent, {7, 9, 0, 0}), CodecError::BadValue},
        MalformedCase{"ValueTagUnknown", WithType(MessageType::RaiseEvent, {7, 0, 1, 0, 42}), CodecError::BadValue},
        MalformedCase{"TextTooLong", WithType(MessageType::JoinRoom, LongText(kMaxTextBytes + 1)),
                      CodecError::TextTooLong},
        MalformedCase{"TextNotUtf8", WithType(MessageType::JoinRoom, {2, 0, 0xC0, 0x80}), CodecError::BadText},
        MalformedCase{"ListLongerThanMessage", WithType(MessageType::RaiseEvent, {7, 0, 0xFF, 0x00}),
                      CodecError::Truncated},
        MalformedCase{"ListTooLong", WithType(MessageType::RaiseEvent, {7, 0, 0x01, 0x04}),
                      CodecError::ListTooLong},
        MalformedCase{"TableTooLarge", WithType(MessageType::SetRoomProperties, {kMaxTableEntries + 1, 0}),
                      CodecError::TableTooLarge},
        MalformedCase{"TableEmptyKey", WithType(MessageType::SetRoomProperties, {1, 0, 0, 0, 0}),
                      CodecError::BadTable},
        MalformedCase{"TableDuplicateKey",
                      WithType(MessageType::SetRoomProperties, {2, 0, 1, 0, 'k', 0, 1, 0, 'k', 0}),
                      CodecError::BadTable},
        MalformedCase{"TableKeysDescending",
                      WithType(MessageType::SetRoomProperties, {2, 0, 1, 0, 'b', 0, 1, 0, 'a', 0}),
                      CodecError::BadTable},
        MalformedCase{"TrailingByte", WithType(MessageType::JoinLobby, {0}), CodecError::TrailingBytes},
        MalformedCase{"ClientMessageTooLarge",
                      Concat(WithType(MessageType::RaiseEvent, {7, 0, 0, 0}),
                             std::vector<uint8_t>(kMaxClientMessageBytes, 0)),
                      CodecError::TooLarge}),
    [](const testing::TestParamInfo<MalformedCase>& param) { return param.param.name; });

TEST(Codec, EncodingEnforcesTheDecodersLimits) {
  std::vector<uint8_t> bytes;
  EXPECT_EQ(Encode(JoinRoom{std::string(kMaxTextBytes + 1, 'a')}, bytes), CodecError::TextTooLong);
  // The byte 0xFF never occurs in valid UTF-8.
  EXPECT_EQ(Encode(JoinRoom{"\xFF"}, bytes), CodecError::BadText);
  PropertyTable big;
  // The <= adds one entry more than the limit, and the index keeps the keys distinct so that none
  // overwrite each other.
  for (size_t i = 0; i <= kMaxTableEntries; ++i) big["k" + std::to_string(i)] = int32_t{1};
  EXPECT_EQ(Encode(SetRoomProperties{big}, bytes), CodecError::TableTooLarge);
  EXPECT_EQ(Encode(SetRoomProperties{{{"", int32_t{1}}}}, bytes), CodecError::BadTable);
  EXPECT_EQ(Encode(RaiseEvent{1, EventTarget::All, ValueList(kMaxListLength + 1)}, bytes), CodecError::ListTooLong);
  // Within every field limit but over the client's message limit as a whole.
  EXPECT_EQ(Encode(RaiseEvent{1, EventTarget::All, ValueList(20, std::string(kMaxTextBytes, 'x'))}, bytes),
            CodecError::TooLarge);
}

// The version must be readable even when the rest of the Hello cannot be decoded, so a peer with
// another Hello layout can still be identified. It takes four bytes after the type: 07 00 00 00
// gives 7, while two bytes or another message type give nothing.
TEST(Codec, HelloVersionIsReadableWhateverFollows) {
  std::vector<uint8_t> bytes = WithType(MessageType::Hello, {0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(PeekHelloVersion(bytes), 7u);
  EXPECT_FALSE(Decode(bytes).ok());
  EXPECT_EQ(PeekHelloVersion(WithType(MessageType::Hello, {0x07, 0x00})), std::nullopt);
  EXPECT_EQ(PeekHelloVersion(WithType(MessageType::JoinLobby, {0x07, 0x00, 0x00, 0x00})), std::nullopt);
}

TEST(Utf8, AcceptsWellFormedAndRejectsTheRest) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("plain"));
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and e is one.
  EXPECT_TRUE(IsValidUtf8("gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x9A\x97"));
  // In order: a stray continuation byte, a lead byte alone, two- and three-byte overlong forms of
  // "/", the surrogate U+D800, a value above U+10FFFF, a five-byte form and a three-byte character
  // cut short.
  for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xF8\x88\x80\x80\x80", "\xE2\x82"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
  }
}

}  // namespace
}  // namespace net
