#pragma once
// A client's connection to the relay, free of engine code. Poll-driven: nothing happens on other
// threads and no callbacks fire; each Poll returns what arrived since the last one, in order.
//
//   ClientConnection connection(CreateEnetClient(error));
//   connection.Connect({"127.0.0.1", 5055}, "sideways", "Kim");
//   every frame: for (ClientEvent& event : connection.Poll()) std::visit(handler, event);
//
// Requests are typed messages: connection.Send(CreateRoom{.name = "track-1"}). What is sent leaves at
// the next Poll or Flush.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/network/protocol/client_event.hpp"
#include "platform/network/protocol/codec.hpp"
#include "platform/network/protocol/transport.hpp"

namespace net {

enum class ConnectionState : uint8_t {
  Idle,         // never connected
  Connecting,   // transport connecting
  Handshaking,  // Hello sent, waiting for Welcome
  Connected,
  Closing,  // Disconnect() called, waiting for the relay to confirm
  Disconnected,
};

enum class SendStatus : uint8_t { Sent, NotConnected, NotInRoom, EncodeFailed };

struct SendResult {
  SendStatus status = SendStatus::Sent;
  CodecError codec = CodecError::None;
  explicit operator bool() const { return status == SendStatus::Sent; }
};

// Requests a client may send through Send(). Hello belongs to Connect and state updates to SendState.
template <class M>
concept ClientRequest = M::kDirection == Direction::ToRelay && !std::is_same_v<M, Hello> &&
                        !std::is_same_v<M, StateUpdate>;

class ClientConnection {
 public:
  explicit ClientConnection(std::unique_ptr<TransportHost> host);
  ~ClientConnection();
  ClientConnection(const ClientConnection&) = delete;
  ClientConnection& operator=(const ClientConnection&) = delete;

  // False if already connected or the address does not resolve. Welcome or Disconnected follows.
  bool Connect(const Endpoint& relay, std::string appId, std::string nickname);
  // Graceful; Disconnected{ClosedByClient} follows from Poll (the next one while no relay has
  // answered the connection yet).
  void Disconnect();
  // Drops the connection (or the attempt) at once; no event follows.
  void Close();
  // A fresh transport (a new socket) for the next Connect, so that nothing the relay still sends to
  // the old connection's address can mix into the new one. The room to rejoin is kept. Only while
  // not connected.
  void ReplaceTransport(std::unique_ptr<TransportHost> host);

  // Services the transport, waiting up to waitMs for the first event.
  std::vector<ClientEvent> Poll(uint32_t waitMs = 0);
  // Sends queued requests now instead of at the next Poll.
  void Flush() { host_->Flush(); }

  template <ClientRequest M> SendResult Send(const M& request) { return SendEncoded(request); }
  // Streams a view's state on the unreliable channel, numbering updates per view.
  SendResult SendState(int32_t viewId, ValueList values);
  // Takes back the slot of the room last left inactive (or lost by disconnecting).
  SendResult Rejoin();

  // The next free view id in this player's range, or empty if not in a room or the range is used up.
  std::optional<int32_t> AllocateViewId();

  ConnectionState state() const { return state_; }
  uint32_t clientId() const { return clientId_; }
  bool inRoom() const { return inRoom_; }
  const std::string& roomName() const { return roomName_; }
  int32_t actor() const { return actor_; }
  int32_t host() const { return roomHost_; }
  bool isHost() const { return inRoom_ && actor_ == roomHost_; }

 private:
  template <class M> SendResult SendEncoded(const M& message) {
    if (state_ != ConnectionState::Connected) return {SendStatus::NotConnected};
    const CodecError error = Encode(message, scratch_);
    if (error != CodecError::None) return {SendStatus::EncodeFailed, error};
    host_->Send(relay_, ChannelOf<M>(), scratch_);
    return {};
  }

  void OnTransportEvent(TransportEvent& event, std::vector<ClientEvent>& events);
  void OnMessage(Message&& message, std::vector<ClientEvent>& events);
  void Track(const ClientEvent& event);
  bool IsStale(const StreamUpdate& update);
  void Finish(DisconnectReason reason, std::string detail, std::vector<ClientEvent>& events);

  std::unique_ptr<TransportHost> host_;
  PeerId relay_ = kNoPeer;
  ConnectionState state_ = ConnectionState::Idle;
  std::string appId_;
  std::string nickname_;
  uint32_t clientId_ = 0;

  bool inRoom_ = false;
  std::string roomName_;
  int32_t actor_ = 0;
  int32_t roomHost_ = 0;
  uint64_t rejoinToken_ = 0;
  int32_t nextViewIndex_ = 1;

  std::unordered_map<int32_t, uint16_t> sentSequence_;
  std::unordered_map<int32_t, uint16_t> receivedSequence_;
  std::vector<uint8_t> scratch_;
  TransportEvent event_;
};

}  // namespace net
