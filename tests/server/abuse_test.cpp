// Clients that break the rules are dropped with a reason; everyone else carries on untouched.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include "server/relay_harness_support.hpp"

namespace relay::testing {
namespace {

using net::DisconnectReason;

// One message that breaks a rule, the channel it goes out on and the reason its sender must be
// given. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct BadInput {
  const char* name;
  net::Channel channel;
  std::vector<uint8_t> bytes;
  DisconnectReason reason;
};

// The wire form of a well-formed message, which the cases send as it is or damage by one byte.
std::vector<uint8_t> Encoded(const net::Message& message) {
  std::vector<uint8_t> bytes;
  net::Encode(message, bytes);
  return bytes;
}

// Takes a copy, so the caller's bytes stay whole. They must not be empty, as pop_back on an empty
// vector is undefined.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes) {
  bytes.pop_back();
  return bytes;
}

// The message in front is complete, so the case passes only if the relay also refuses bytes left
// over after it.
std::vector<uint8_t> WithExtraByte(std::vector<uint8_t> bytes) {
  bytes.push_back(0);
  return bytes;
}

class AbusiveClient : public ::testing::TestWithParam<BadInput> {};

// Two ordinary clients and one raw client share a room; the raw one sends the bad bytes, and the
// test follows both its dismissal and what the others see.
TEST_P(AbusiveClient, IsDroppedWhileTheRoomCarriesOn) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  harness.Gather("arena", {}, a, {&b});
  RawClient& bad = harness.AddGreetedRawClient();
  // The second PlayerJoined that A sees is the raw client's, after B's. Waiting for it puts the
  // sender in the room first, so its removal must show up as a PlayerLeft.
  bad.Send(net::JoinRoom{"arena"});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::PlayerJoined>() == 2; }));

  bad.SendBytes(GetParam().channel, GetParam().bytes);
  ASSERT_TRUE(harness.PumpUntil([&] { return bad.disconnected && a.Count<net::PlayerLeft>() == 1; }));
  ASSERT_EQ(bad.All<net::Goodbye>().size(), 1u);
  EXPECT_EQ(bad.All<net::Goodbye>()[0].reason, GetParam().reason);
  EXPECT_TRUE(harness.Logged("reason=" + std::string(net::DisconnectReasonName(GetParam().reason))));
  // Nothing of the bad input was passed on, not even the well-formed event sent on the wrong
  // channel.
  EXPECT_EQ(a.Count<net::RoomEvent>(), 0u);

  // The target All includes the sender, so A waits for its own event as well as B's.
  a.connection.Send(net::RaiseEvent{1, net::EventTarget::All, {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::RoomEvent>() == 1 && b.Count<net::RoomEvent>() == 1; }));
  EXPECT_FALSE(a.disconnected() || b.disconnected());
}

// Most rows differ from a valid request in one respect. The oversized one is a single byte over
// the limit, and the last one is a valid event on the wrong channel.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AbusiveClient,
    ::testing::Values(
        BadInput{"Truncated", net::Channel::Reliable,
                 Truncated(Encoded(net::RaiseEvent{1, net::EventTarget::All, {std::string("hi")}})),
                 DisconnectReason::MalformedMessage},
        BadInput{"TrailingByte", net::Channel::Reliable,
                 WithExtraByte(Encoded(net::RaiseEvent{1, net::EventTarget::All, {}})),
                 DisconnectReason::MalformedMessage},
        BadInput{"UnknownType", net::Channel::Reliable, {0xEE, 1, 2, 3}, DisconnectReason::MalformedMessage},
        BadInput{"Empty", net::Channel::Reliable, {}, DisconnectReason::MalformedMessage},
        BadInput{"Oversized", net::Channel::Reliable, std::vector<uint8_t>(net::kMaxClientMessageBytes + 1, 0x19),
                 DisconnectReason::MessageTooLarge},
        BadInput{"RelayOnlyMessage", net::Channel::Reliable, Encoded(net::HostChanged{3}),
                 DisconnectReason::UnexpectedMessage},
        BadInput{"SecondHello", net::Channel::Reliable,
                 Encoded(net::Hello{net::kProtocolVersion, TestConfig().appId, "again"}),
                 DisconnectReason::UnexpectedMessage},
        BadInput{"RequestOnTheStreamChannel", net::Channel::Stream,
                 Encoded(net::RaiseEvent{1, net::EventTarget::All, {}}), DisconnectReason::UnexpectedMessage}),
    [](const ::testing::TestParamInfo<BadInput>& param) { return param.param.name; });

// The transport lets packets up to the relay's own limit through, so even a message fifty times too
// large reaches the size check and its sender hears why it was dropped.
TEST(HugePacket, GetsItsGoodbyeNamingTheSizeWhileTheRoomCarriesOn) {
  RelayHarness harness;
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  harness.Gather("arena", {}, a, {&b});
  RawClient& bad = harness.AddGreetedRawClient();
  bad.Send(net::JoinRoom{"arena"});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::PlayerJoined>() == 2; }));
  std::vector<uint8_t> huge;
  net::Encode(net::RaiseEvent{1, net::EventTarget::All, {}}, huge);
  // 200 * 1024 is the 204800 bytes the goodbye must quote. The padding would also count as
  // trailing bytes, so getting MessageTooLarge shows that size is judged before content.
  huge.resize(200 * 1024, 0);
  bad.SendBytes(net::Channel::Reliable, huge);

  ASSERT_TRUE(harness.PumpUntil([&] { return bad.disconnected && a.Count<net::PlayerLeft>() == 1; }));
  ASSERT_EQ(bad.All<net::Goodbye>().size(), 1u);
  EXPECT_EQ(bad.All<net::Goodbye>()[0].reason, DisconnectReason::MessageTooLarge);
  EXPECT_EQ(bad.All<net::Goodbye>()[0].detail,
            "204800 bytes, limit " + std::to_string(net::kMaxClientMessageBytes));
  // Others leaves out the sender, so A alone is awaited. Its count of exactly 1 also shows that
  // the huge event never reached the room.
  b.connection.Send(net::RaiseEvent{2, net::EventTarget::Others, {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::RoomEvent>() == 1; }));
  EXPECT_EQ(a.Last<net::RoomEvent>().code, 2);
}

// A client of its own ENet host, which sends packets as large as ENet allows (the game's client
// host would refuse to send one over the relay's cap), and decodes what the relay says back.
class WideClient {
 public:
  // The null address makes this a client host, with room for one peer and no bandwidth limits.
  // Connecting is only started here; `connected` turns true in a later Poll.
  explicit WideClient(uint16_t port) : host_(enet_host_create(nullptr, 1, net::kChannelCount, 0, 0)) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, net::kChannelCount, 0);
  }
  // The peer belongs to the host and goes with it. The other side is not told.
  ~WideClient() { enet_host_destroy(host_); }
  // A copy would hold the same host pointer and destroy it a second time.
  WideClient(const WideClient&) = delete;
  WideClient& operator=(const WideClient&) = delete;

  // ENet copies the bytes into the packet, so the caller's buffer may go at once. The packet is
  // queued and leaves when the host is next serviced, so Send needs a Poll after it.
  void Send(std::span<const uint8_t> bytes) {
    enet_peer_send(peer_, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  // A timeout of 0 makes this return as soon as no event is waiting, so it can be called inside a
  // pump condition. A received packet is ours to destroy, which happens after decoding has read
  // its data; packets that do not decode are skipped.
  void Poll() {
    ENetEvent event{};
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) disconnected = true;
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      net::DecodeResult decoded = net::Decode({event.packet->data, event.packet->dataLength});
      if (decoded.ok()) received.push_back(std::move(*decoded.message));
      enet_packet_destroy(event.packet);
    }
  }
  // Copies of the received messages of type M, in order of arrival.
  template <class M> std::vector<M> All() const {
    std::vector<M> found;
    for (const net::Message& message : received)
      if (const M* m = std::get_if<M>(&message)) found.push_back(*m);
    return found;
  }

  bool connected = false;
  bool disconnected = false;
  std::vector<net::Message> received;

 private:
  ENetHost* host_;
  ENetPeer* peer_ = nullptr;
};

// Past what the transport takes, the packet is refused unread; its sender still hears why at once,
// rather than hanging until its connection times out. Standalone and hosted by a game alike.
class BeyondTheTransportsCap : public ::testing::TestWithParam<RelayKind> {};

// Each round connects a new client, greets the relay, joins the room and sends one packet that is
// too large. A stays in the room throughout as the witness.
TEST_P(BeyondTheTransportsCap, APacketGetsItsGoodbyeNamingTheSize) {
  RelayHarness harness(GetParam());
  TestClient& a = harness.AddClient("A");
  a.connection.Send(net::CreateRoom{"arena", {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return a.connection.inRoom(); }));
  // The first size is one byte over the relay's own message limit, the second is 4194304 bytes. In
  // both rounds the goodbye quotes the smaller limit for clients, not the cap the packet ran into.
  for (const size_t bytes : {net::kMaxRelayMessageBytes + 1, size_t{4} * 1024 * 1024}) {
    WideClient bad(harness.port());
    // The harness does not know this client, so each condition polls it first and then, after the
    // comma, tests what arrived.
    ASSERT_TRUE(harness.PumpUntil([&] { return bad.Poll(), bad.connected; }));
    std::vector<uint8_t> hello;
    net::Encode(net::Hello{net::kProtocolVersion, TestConfig().appId, "wide"}, hello);
    bad.Send(hello);
    ASSERT_TRUE(harness.PumpUntil([&] { return bad.Poll(), !bad.All<net::Welcome>().empty(); }));
    std::vector<uint8_t> join;
    net::Encode(net::JoinRoom{"arena"}, join);
    bad.Send(join);
    ASSERT_TRUE(harness.PumpUntil([&] { return bad.Poll(), !bad.All<net::RoomJoined>().empty(); }));
    bad.Send(std::vector<uint8_t>(bytes, 0x19));
    // Well within the two seconds after which a silent peer counts as gone.
    ASSERT_TRUE(harness.PumpUntil([&] { return bad.Poll(), !bad.All<net::Goodbye>().empty(); }, 1000)) << bytes;
    EXPECT_EQ(bad.All<net::Goodbye>()[0].reason, DisconnectReason::MessageTooLarge);
    EXPECT_EQ(bad.All<net::Goodbye>()[0].detail,
              std::to_string(bytes) + " bytes, limit " + std::to_string(net::kMaxClientMessageBytes));
  }
  // One departure for each of the two rounds; A itself must still be connected.
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::PlayerLeft>() == 2; }));
  EXPECT_FALSE(a.disconnected());
}

// Runs the test once against each kind of relay, named by RelayKindName.
INSTANTIATE_TEST_SUITE_P(Relays, BeyondTheTransportsCap, ::testing::Values(RelayKind::Standalone, RelayKind::Hosted),
                         RelayKindName);

// The flooder is an ordinary client sending valid events, so only their number can get it dropped.
TEST(Flood, AClientOverItsRateIsDroppedAndTheOthersCarryOn) {
  RelayConfig config = TestConfig();
  // Kept small so that the 500 events below far exceed the burst of 40, and a refill of 20 a
  // second cannot make up the difference.
  config.messagesPerSecond = 20;
  config.messageBurst = 40;
  RelayHarness harness(config);
  TestClient& a = harness.AddClient("A");
  TestClient& b = harness.AddClient("B");
  TestClient& flooder = harness.AddClient("flooder");
  harness.Gather("arena", {}, a, {&b, &flooder});
  for (int i = 0; i < 500; ++i) flooder.connection.Send(net::RaiseEvent{1, net::EventTarget::Others, {}});
  ASSERT_TRUE(harness.PumpUntil([&] { return flooder.disconnected() && a.Count<net::PlayerLeft>() == 1; }));
  EXPECT_EQ(flooder.Last<net::Disconnected>().reason, DisconnectReason::RateLimited);
  // Some events may get through before the limit bites, but fewer than the burst.
  EXPECT_LT(a.Count<net::RoomEvent>(), 40u);
  EXPECT_TRUE(harness.Logged("event=client_dropped"));

  b.connection.Send(net::RaiseEvent{2, net::EventTarget::Others, {}});
  // A may already hold flood events with code 1, so the wait looks for code 2, B's event. The
  // count is tested first so that Last has something to return.
  ASSERT_TRUE(harness.PumpUntil([&] { return a.Count<net::RoomEvent>() > 0 && a.Last<net::RoomEvent>().code == 2; }));
  EXPECT_FALSE(a.disconnected() || b.disconnected());
}

}  // namespace
}  // namespace relay::testing
