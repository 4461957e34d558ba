#pragma once
// An in-process relay on a loopback port the system picks, with clients stepped together in one
// thread: every pass services the relay once and polls every client, until a condition holds or a
// bounded number of passes has gone by.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/network/protocol/client_connection.hpp"
#include "platform/network/protocol/hosted_relay.hpp"
#include "platform/network/protocol/codec.hpp"
#include "server/relay/relay.hpp"

namespace net {
// Readable failures: codes by name.
inline std::ostream& operator<<(std::ostream& out, ErrorCode code) { return out << ErrorCodeName(code); }
inline std::ostream& operator<<(std::ostream& out, DisconnectReason reason) {
  return out << DisconnectReasonName(reason);
}
}  // namespace net

namespace relay::testing {

// Defaults, with the port left to the system.
RelayConfig TestConfig();

// A client through the real ClientConnection, remembering every event it was handed.
struct TestClient {
  explicit TestClient(std::unique_ptr<net::TransportHost> host) : connection(std::move(host)) {}

  template <class E> std::vector<E> All() const {
    std::vector<E> found;
    for (const net::ClientEvent& event : events) {
      if (const E* e = std::get_if<E>(&event)) found.push_back(*e);
    }
    return found;
  }
  template <class E> size_t Count() const { return All<E>().size(); }
  template <class E> E Last() const { return All<E>().back(); }
  bool disconnected() const { return Count<net::Disconnected>() > 0; }

  net::ClientConnection connection;
  std::vector<net::ClientEvent> events;
};

// A client speaking raw bytes, for what ClientConnection would never send.
struct RawClient {
  void SendBytes(net::Channel channel, std::span<const uint8_t> bytes) { host->Send(relay, channel, bytes); }
  template <class M> void Send(const M& message) {
    std::vector<uint8_t> bytes;
    net::Encode(message, bytes);
    SendBytes(net::ChannelOf<M>(), bytes);
  }
  template <class M> std::vector<M> All() const {
    std::vector<M> found;
    for (const net::Message& message : received) {
      if (const M* m = std::get_if<M>(&message)) found.push_back(*m);
    }
    return found;
  }
  void Poll();

  std::unique_ptr<net::TransportHost> host;
  net::PeerId relay = net::kNoPeer;
  bool connected = false;
  bool disconnected = false;
  std::vector<net::Message> received;
};

// Which relay a test meets: the standalone relay's core, or the one a game hosts from its lobby.
enum class RelayKind { Standalone, Hosted };
std::string RelayKindName(const ::testing::TestParamInfo<RelayKind>& kind);

class RelayHarness {
 public:
  explicit RelayHarness(RelayConfig config = TestConfig(), Clock clock = SteadyMilliseconds);
  // A hosted relay serves with the standalone relay's defaults, on a port the system picks.
  explicit RelayHarness(RelayKind kind);

  // Connected and welcomed (fails the test otherwise).
  TestClient& AddClient(const std::string& nickname, const std::string& appId = TestConfig().appId);
  // Connects without waiting for anything.
  TestClient& StartClient(const std::string& nickname, const std::string& appId);
  // Transport connected, nothing sent yet.
  RawClient& AddRawClient();
  // A raw client past a Hello the relay accepted.
  RawClient& AddGreetedRawClient();

  // Steps everyone until `done` holds; false if it never did within the bound.
  bool PumpUntil(const std::function<bool()>& done, int maxPasses = 4000);

  // The creator makes `room` and each joiner joins it; waits until all are in.
  void Gather(const std::string& room, const net::RoomOptions& options, TestClient& creator,
              std::vector<TestClient*> joiners);

  bool Logged(std::string_view fragment) const;
  const std::vector<std::string>& logLines() const { return log_; }
  uint16_t port() const { return relay_ ? relay_->port() : hosted_->port(); }
  // The standalone relay only.
  Relay& relay() { return *relay_; }

 private:
  void StartStandalone(RelayConfig config, Clock clock);

  std::vector<std::string> log_;
  RelayLog relayLog_;
  std::unique_ptr<Relay> relay_;
  std::unique_ptr<net::HostedRelay> hosted_;
  std::vector<std::unique_ptr<TestClient>> clients_;
  std::vector<std::unique_ptr<RawClient>> raws_;
};

}  // namespace relay::testing
