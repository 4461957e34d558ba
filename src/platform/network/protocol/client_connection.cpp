/*
 * Runs the client's side of the relay connection as a state machine driven by Poll. Transport
 * events pass through OnTransportEvent, which sends the Hello and decodes incoming bytes, then
 * OnMessage, which enforces the handshake, and Track, which copies what later sends depend on into
 * the members. Failures and closes found while polling end in Finish, which resets the connection
 * and queues one Disconnected event. Room name, actor and rejoin token outlive a disconnect, so
 * Connect, a Welcome and then Rejoin can reclaim the slot.
 */
#include "platform/network/protocol/client_connection.hpp"

#include <utility>

#include "platform/network/protocol/sequence.hpp"
#include "platform/network/protocol/view_ids.hpp"

namespace net {

ClientConnection::ClientConnection(std::unique_ptr<TransportHost> host) : host_(std::move(host)) {}

ClientConnection::~ClientConnection() {
  if (relay_ != kNoPeer) host_->DisconnectNow(relay_);
}

bool ClientConnection::Connect(const Endpoint& relay, std::string appId, std::string nickname) {
  // Closing is refused too, so a new attempt has to wait until Poll has reported the end of the
  // old one.
  if (state_ != ConnectionState::Idle && state_ != ConnectionState::Disconnected) return false;
  relay_ = host_->Connect(relay);
  // The state is still Idle or Disconnected here, so the caller may simply try again.
  if (relay_ == kNoPeer) return false;
  appId_ = std::move(appId);
  nickname_ = std::move(nickname);
  state_ = ConnectionState::Connecting;
  return true;
}

void ClientConnection::Disconnect() {
  if (relay_ == kNoPeer || state_ == ConnectionState::Closing) return;
  if (state_ == ConnectionState::Connecting) {
    // No relay has answered yet, so none would confirm the goodbye (and the transport drops a peer it
    // is still reaching without a word): the attempt ends now, and the next Poll says so.
    host_->DisconnectNow(relay_);
    relay_ = kNoPeer;
  } else {
    host_->Disconnect(relay_);
  }
  // Closing with no relay is the combination Poll looks for to report an abandoned attempt;
  // Closing with a relay waits for the transport's Disconnected event.
  state_ = ConnectionState::Closing;
}

void ClientConnection::Close() {
  if (relay_ != kNoPeer) host_->DisconnectNow(relay_);
  relay_ = kNoPeer;
  state_ = ConnectionState::Disconnected;
  // Only the in-room flag is cleared: Rejoin still needs the room name, actor and token.
  inRoom_ = false;
}

void ClientConnection::ReplaceTransport(std::unique_ptr<TransportHost> host) {
  if (state_ != ConnectionState::Idle && state_ != ConnectionState::Disconnected) return;
  host_ = std::move(host);
  relay_ = kNoPeer;
}

std::vector<ClientEvent> ClientConnection::Poll(uint32_t waitMs) {
  std::vector<ClientEvent> events;
  if (state_ == ConnectionState::Closing && relay_ == kNoPeer) {
    Finish(DisconnectReason::ClosedByClient, "", events);
    return events;
  }
  uint32_t wait = waitMs;
  while (host_->Service(event_, wait)) {
    // Only the first wait may block; the rest of the loop drains what is already queued.
    wait = 0;
    OnTransportEvent(event_, events);
  }
  // Sends what the events above queued, such as the Hello, and requests made since the last Poll.
  host_->Flush();
  return events;
}

void ClientConnection::OnTransportEvent(TransportEvent& event, std::vector<ClientEvent>& events) {
  // After Finish has run inside Poll's loop, relay_ is kNoPeer, so the old connection's remaining
  // events are dropped and nothing follows Disconnected.
  if (event.peer != relay_ || relay_ == kNoPeer) return;
  switch (event.kind) {
    case TransportEvent::Kind::Connected: {
      state_ = ConnectionState::Handshaking;
      const Hello hello{kProtocolVersion, appId_, nickname_};
      const CodecError error = Encode(hello, scratch_);
      if (error != CodecError::None) {
        return Finish(DisconnectReason::ProtocolError, "hello: " + std::string(CodecErrorName(error)), events);
      }
      host_->Send(relay_, Channel::Reliable, scratch_);
      return;
    }
    case TransportEvent::Kind::Disconnected: {
      relay_ = kNoPeer;  // the transport has already forgotten it
      // The reason depends on the state before Finish, which overwrites it with Disconnected. A
      // drop while Handshaking counts as ConnectionLost.
      const DisconnectReason reason = state_ == ConnectionState::Connecting ? DisconnectReason::ConnectFailed
                                      : state_ == ConnectionState::Closing  ? DisconnectReason::ClosedByClient
                                                                            : DisconnectReason::ConnectionLost;
      return Finish(reason, "", events);
    }
    case TransportEvent::Kind::Received: {
      // While Closing, late messages are ignored, even a Goodbye, so the close is still reported
      // as ClosedByClient.
      if (state_ != ConnectionState::Handshaking && state_ != ConnectionState::Connected) return;
      DecodeResult decoded = Decode(event.data);
      if (!decoded.ok()) return Finish(DisconnectReason::ProtocolError, decoded.Describe(), events);
      return OnMessage(std::move(*decoded.message), events);
    }
    // Only a server host reports these; a client's host takes whatever the relay may send.
    case TransportEvent::Kind::TooLarge: return;
  }
}

void ClientConnection::OnMessage(Message&& message, std::vector<ClientEvent>& events) {
  // Checked before the handshake rule because the relay may end the connection in either state.
  if (const auto* goodbye = std::get_if<Goodbye>(&message)) {
    return Finish(goodbye->reason, goodbye->detail, events);
  }
  if (DirectionOf(message) != Direction::ToClient) {
    return Finish(DisconnectReason::ProtocolError, "relay sent " + std::string(MessageTypeName(TypeOf(message))),
                  events);
  }
  const bool isWelcome = std::holds_alternative<Welcome>(message);
  // Rejects both mismatches: anything but Welcome while Handshaking, and a second Welcome once
  // Connected.
  if ((state_ == ConnectionState::Handshaking) != isWelcome) {
    return Finish(DisconnectReason::ProtocolError,
                  "unexpected " + std::string(MessageTypeName(TypeOf(message))) + " during handshake", events);
  }
  std::visit(
      [this, &events](auto&& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (kIsClientEvent<M>) {
          if constexpr (std::is_same_v<M, StreamUpdate>) {
            if (IsStale(m)) return;
          }
          // The message is moved into the list first, so Track must read it from there and not
          // from m.
          events.emplace_back(std::move(m));
          Track(events.back());
        }
      },
      std::move(message));
}

void ClientConnection::Track(const ClientEvent& event) {
  if (const auto* welcome = std::get_if<Welcome>(&event)) {
    state_ = ConnectionState::Connected;
    clientId_ = welcome->clientId;
  } else if (const auto* joined = std::get_if<RoomJoined>(&event)) {
    // Rejoining the same slot keeps counting where it left off, so new ids do not clash with the
    // player's objects still in the room.
    // The same goes for the stream numbers, which the others would otherwise take for old ones.
    if (joined->name != roomName_ || joined->actor != actor_) {
      nextViewIndex_ = 1;
      sentSequence_.clear();
    }
    inRoom_ = true;
    roomName_ = joined->name;
    actor_ = joined->actor;
    roomHost_ = joined->host;
    rejoinToken_ = joined->rejoinToken;
    // Numbers seen before this join no longer count: the first update of each view is accepted
    // whatever its number.
    receivedSequence_.clear();
  } else if (const auto* host = std::get_if<HostChanged>(&event)) {
    roomHost_ = host->host;
  } else if (std::holds_alternative<RoomLeft>(event)) {
    inRoom_ = false;
  } else if (const auto* owner = std::get_if<OwnershipChanged>(&event)) {
    // The new owner numbers updates with its own counter. If the old owner had reached 500 and the
    // new one starts at 1, comparing the two would be meaningless.
    receivedSequence_.erase(owner->viewId);
  }
}

bool ClientConnection::IsStale(const StreamUpdate& update) {
  // try_emplace stores the number only for a view not seen yet; otherwise it leaves the last
  // accepted one for the comparison below.
  const auto [it, first] = receivedSequence_.try_emplace(update.viewId, update.sequence);
  if (first) return false;
  if (!IsNewerSequence(update.sequence, it->second)) return true;
  it->second = update.sequence;
  return false;
}

void ClientConnection::Finish(DisconnectReason reason, std::string detail, std::vector<ClientEvent>& events) {
  Close();
  events.emplace_back(Disconnected{reason, std::move(detail)});
}

SendResult ClientConnection::SendState(int32_t viewId, ValueList values) {
  if (!inRoom_) return {SendStatus::NotInRoom};
  // A view's first update is number 1, and after 65535 the counter wraps to 0. A failed send still
  // uses up its number, which is harmless since receivers accept gaps.
  const uint16_t sequence = ++sentSequence_[viewId];
  return SendEncoded(StateUpdate{viewId, sequence, std::move(values)});
}

SendResult ClientConnection::Rejoin() {
  // The name is empty only before the first join; without a live connection SendEncoded answers
  // NotConnected.
  if (roomName_.empty()) return {SendStatus::NotInRoom};
  return SendEncoded(RejoinRoom{roomName_, actor_, rejoinToken_});
}

std::optional<int32_t> ClientConnection::AllocateViewId() {
  // Indexes run from 1 to kViewIdsPerActor - 1 and are not reclaimed; only joining as a different
  // actor or in another room restarts them.
  if (!inRoom_ || nextViewIndex_ >= kViewIdsPerActor) return std::nullopt;
  return MakeViewId(actor_, nextViewIndex_++);
}

}  // namespace net
