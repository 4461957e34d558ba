#pragma once
// Encodes a message once and hands it to the transport for one or many peers.
#include <span>
#include <string_view>
#include <vector>

#include "platform/network/protocol/codec.hpp"
#include "platform/network/protocol/transport.hpp"
#include "server/relay/relay_log.hpp"

namespace relay {

class Outbox {
 public:
  Outbox(net::TransportHost& transport, RelayLog& log) : transport_(transport), log_(log) {}

  template <class M> void Send(std::span<const net::PeerId> peers, const M& message) {
    if (peers.empty()) return;
    const net::CodecError error = net::Encode(message, scratch_);
    if (error != net::CodecError::None) return ReportUnencodable(M::kName, error);
    transport_.SendToMany(peers, net::ChannelOf<M>(), scratch_);
  }
  template <class M> void Send(net::PeerId peer, const M& message) { Send(std::span(&peer, 1), message); }

 private:
  // Only relay-built aggregates can hit a limit here; everything clients send was checked on arrival.
  void ReportUnencodable(std::string_view message, net::CodecError error);

  net::TransportHost& transport_;
  RelayLog& log_;
  std::vector<uint8_t> scratch_;
};

}  // namespace relay
