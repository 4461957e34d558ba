#pragma once
// What the relay knows about one connection.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/network/protocol/transport.hpp"
#include "server/relay/rate_limiter.hpp"

namespace relay {

class Room;

struct ClientSession {
  ClientSession(net::PeerId peerId, std::string peerAddress, int64_t nowMs, TokenBucket limiter)
      : peer(peerId), address(std::move(peerAddress)), connectedAtMs(nowMs), bucket(limiter) {}

  net::PeerId peer = net::kNoPeer;
  std::string address;
  int64_t connectedAtMs = 0;
  TokenBucket bucket;
  // Set by a Hello the relay accepted; nothing but Hello is accepted before.
  bool greeted = false;
  std::string nickname;
  bool inLobby = false;
  Room* room = nullptr;
  int32_t actor = 0;
};

}  // namespace relay
