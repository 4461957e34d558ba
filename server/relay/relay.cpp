/*
 * Runs the relay's single pass: take transport events, do the timed work, let the cluster role
 * speak, then send what has gathered. A connection becomes a session, must pass Hello, and after
 * that its messages are decoded, checked and dispatched either to the room it is in or to a
 * handler for lobby and room entry. Sessions point at rooms owned by rooms_, so code that changes
 * a room ends in AfterRoomChange, which publishes the new list entry and may destroy the room.
 * Refused connections get a Goodbye and stay in draining_ until their grace period ends.
 */
#include "server/relay/relay.hpp"

#include <algorithm>
#include <random>

#include "platform/network/protocol/codec.hpp"
#include "platform/network/protocol/names.hpp"
#include "server/relay/matchmaking.hpp"
#include "server/relay/room_options.hpp"

namespace relay {
namespace {

using net::DisconnectReason;
using net::ErrorCode;

// Bounds one pass so housekeeping still runs under a flood.
constexpr size_t kMaxEventsPerPass = 4096;
// Time limits checked in Housekeeping can therefore be noticed about this much late, or later if
// the passes themselves are further apart.
constexpr int64_t kHousekeepingIntervalMs = 50;
// How long a refused or dropped peer has to receive its Goodbye and close before Housekeeping cuts
// it off.
constexpr int64_t kGoodbyeGraceMs = 1000;

// "1.2.3.4" of "1.2.3.4:5678".
std::string_view HostOf(std::string_view address) { return address.substr(0, address.rfind(':')); }

// Joins two 32-bit draws into one 64-bit token. A player must present it again to take its slot
// back in RejoinRoom.
uint64_t NewRejoinToken() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) | device();
}

}  // namespace

// Later initializers read earlier members: outbox_ needs transport_, lobby_ needs config_ and
// outbox_, and nowMs_ needs clock_. Members are initialized in the order the class declares them,
// not the order written here, so the declaration order has to keep this.
Relay::Relay(RelayConfig config, std::unique_ptr<net::TransportHost> transport, RelayLog& log, Clock clock)
    : config_(std::move(config)),
      log_(log),
      clock_(std::move(clock)),
      transport_(std::move(transport)),
      outbox_(*transport_, log_),
      lobby_(config_.maxLobbyMembers, outbox_),
      nowMs_(clock_()),
      lastHousekeepingMs_(nowMs_) {}

void Relay::Service(uint32_t waitMs) {
  // Handlers in this pass share one reading of the clock. It is read again after the loop because
  // waiting and handling take time.
  nowMs_ = clock_();
  uint32_t wait = waitMs;
  for (size_t handled = 0; handled < kMaxEventsPerPass && transport_->Service(event_, wait); ++handled) {
    // Only the first call may block. Once an event has come, the loop drains what is already there
    // and goes on.
    wait = 0;
    switch (event_.kind) {
      case net::TransportEvent::Kind::Connected: OnConnected(event_); break;
      case net::TransportEvent::Kind::Disconnected: OnDisconnected(event_.peer); break;
      case net::TransportEvent::Kind::Received: OnReceived(event_); break;
      case net::TransportEvent::Kind::TooLarge: OnTooLarge(event_.peer, event_.declaredBytes); break;
    }
  }
  nowMs_ = clock_();
  if (nowMs_ - lastHousekeepingMs_ >= kHousekeepingIntervalMs) {
    lastHousekeepingMs_ = nowMs_;
    Housekeeping();
  }
  // The cluster role runs before the two flushes so that lobby changes and messages it causes
  // leave in this same pass.
  if (cluster_ != nullptr) cluster_->Service(nowMs_);
  lobby_.Flush();
  transport_->Flush();
}

// Says goodbye to the connected clients, drops all sessions and rooms, then services the transport
// until the peers are gone or `graceMs` has passed. Events arriving in that time are discarded.
// With a grace of 0 the final loop does not run.
void Relay::Shutdown(uint32_t graceMs) {
  log_.Event("shutting_down").Field("clients", static_cast<uint64_t>(sessions_.size()));
  if (cluster_ != nullptr) cluster_->Shutdown();
  for (const auto& [peer, session] : sessions_) {
    outbox_.Send(peer, net::Goodbye{DisconnectReason::ShuttingDown, "the relay is shutting down"});
    transport_->Disconnect(peer);
  }
  sessions_.clear();
  rooms_.clear();
  // Uses the real clock rather than clock_, since a clock moved by hand would stand still in this
  // loop and the deadline would never come.
  const int64_t deadline = SteadyMilliseconds() + graceMs;
  while (transport_->connectedPeers() > 0 && SteadyMilliseconds() < deadline) transport_->Service(event_, 10);
}

// Admits a connection as an ungreeted session with a full token bucket, or turns it away. The
// per-address count covers sessions still waiting to say Hello, so greeted players behind one
// address do not count against newcomers.
void Relay::OnConnected(const net::TransportEvent& event) {
  if (sessions_.size() >= config_.maxClients) {
    return TurnAway(event, "relay_full", DisconnectReason::RelayFull,
                  "the relay serves its limit of " + std::to_string(config_.maxClients) + " clients");
  }
  const std::string_view host = HostOf(event.address);
  const auto silent = std::count_if(sessions_.begin(), sessions_.end(), [&](const auto& entry) {
    return !entry.second.greeted && HostOf(entry.second.address) == host;
  });
  // The newcomer is not in the count yet. With a limit of 8, the eighth silent connection sees 7
  // and gets in; the ninth sees 8 and is refused.
  if (static_cast<uint64_t>(silent) >= config_.maxUngreetedPerAddress) {
    return TurnAway(event, "too_many_ungreeted", DisconnectReason::RateLimited,
                  std::to_string(silent) + " connections from " + std::string(host) + " have not said Hello yet");
  }
  sessions_.try_emplace(event.peer, event.peer, event.address, nowMs_,
                        TokenBucket(config_.messagesPerSecond, config_.messageBurst, nowMs_));
  log_.Event("client_connected").Field("peer", event.address).Field("client", event.peer);
}

// A connection turned away before it has a session: it is told why and let go once that has left.
void Relay::TurnAway(const net::TransportEvent& event, std::string_view reason, DisconnectReason cause,
                     std::string detail) {
  log_.Event("client_refused").Field("peer", event.address).Field("reason", reason);
  outbox_.Send(event.peer, net::Goodbye{cause, std::move(detail)});
  transport_->Disconnect(event.peer);
  // No session exists for this peer, so whatever it still sends is ignored. The entry makes
  // Housekeeping close the connection if the peer does not.
  draining_.push_back({event.peer, nowMs_ + kGoodbyeGraceMs});
}

// Cleans up after a connection that is gone. RejoinRoom also calls it directly to end a stale
// connection without waiting for the transport's event; that event then finds no session.
void Relay::OnDisconnected(net::PeerId peer) {
  const auto it = sessions_.find(peer);
  if (it == sessions_.end()) return;  // dropped by us earlier
  ClientSession& session = it->second;
  log_.Event("client_disconnected").Field("peer", session.address).Field("client", peer);
  if (session.inLobby) lobby_.Leave(peer);
  // A lost connection keeps the slot for the room's player time-to-live.
  if (session.room != nullptr) LeaveRoom(session, true);
  if (cluster_ != nullptr) cluster_->SessionEnded(peer);
  // Comes last because `session` refers into this entry and the steps above still use it.
  sessions_.erase(it);
}

// Runs the checks from cheap to costly: size, rate, greeting, then decoding, direction and
// channel. Failing one of them ends the connection rather than just the message, because a
// well-behaved client does not send such data.
void Relay::OnReceived(net::TransportEvent& event) {
  const auto it = sessions_.find(event.peer);
  // A peer that was dropped can still have packets on the way; they end here.
  if (it == sessions_.end()) return;
  ClientSession& session = it->second;
  if (event.data.size() > net::kMaxClientMessageBytes) return OnTooLarge(event.peer, event.data.size());
  // The token is taken before decoding, so malformed messages are counted too. Time stands still
  // within a pass: with the default burst of 480 and a full bucket, the 481st message in one pass
  // drops the client.
  if (!session.bucket.Take(nowMs_)) {
    return Drop(session, DisconnectReason::RateLimited,
                "over " + std::to_string(config_.messagesPerSecond) + " messages per second");
  }
  if (!session.greeted) return OnHello(session, event.data);

  net::DecodeResult decoded = net::Decode(event.data);
  if (!decoded.ok()) return Drop(session, DisconnectReason::MalformedMessage, decoded.Describe());
  net::Message& message = *decoded.message;
  const std::string_view name = net::MessageTypeName(net::TypeOf(message));
  // Hello is itself a message to the relay, so the direction test alone would let a second one
  // through.
  if (net::DirectionOf(message) != net::Direction::ToRelay || std::holds_alternative<net::Hello>(message)) {
    return Drop(session, DisconnectReason::UnexpectedMessage, std::string(name) + " is not a client request here");
  }
  if (net::ChannelOf(message) != event.channel) {
    return Drop(session, DisconnectReason::UnexpectedMessage, std::string(name) + " on the wrong channel");
  }
  Dispatch(session, message);
}

// Also for a packet the transport refused unread, far past the limit: its sender hears why.
void Relay::OnTooLarge(net::PeerId peer, size_t bytes) {
  const auto it = sessions_.find(peer);
  if (it == sessions_.end()) return;
  Drop(it->second, DisconnectReason::MessageTooLarge,
       std::to_string(bytes) + " bytes, limit " + std::to_string(net::kMaxClientMessageBytes));
}

// Checks the first message in stages, so that a client hears the most useful reason: the type
// byte, then the version, then the full decoding, the app id and the nickname. The session counts
// as greeted only after all of them pass.
void Relay::OnHello(ClientSession& session, std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes[0] != static_cast<uint8_t>(net::MessageType::Hello)) {
    const auto type = static_cast<net::MessageType>(bytes.empty() ? 0 : bytes[0]);
    return Drop(session, DisconnectReason::UnexpectedMessage,
                "expected Hello first, got " + std::string(net::MessageTypeName(type)));
  }
  // The version is read before the rest is decoded. A Hello from another protocol version may be
  // laid out differently, and would otherwise be reported as malformed instead of as a version
  // mismatch.
  const std::optional<uint32_t> version = net::PeekHelloVersion(bytes);
  if (!version) return Drop(session, DisconnectReason::MalformedMessage, "Hello too short for a version");
  if (*version != net::kProtocolVersion) {
    return Drop(session, DisconnectReason::VersionMismatch,
                "the relay speaks protocol " + std::to_string(net::kProtocolVersion) + ", the client " +
                    std::to_string(*version));
  }
  net::DecodeResult decoded = net::Decode(bytes);
  if (!decoded.ok()) return Drop(session, DisconnectReason::MalformedMessage, decoded.Describe());
  const auto& hello = std::get<net::Hello>(*decoded.message);
  if (hello.appId != config_.appId) {
    return Drop(session, DisconnectReason::WrongAppId, "app id '" + hello.appId + "' is not served here");
  }
  // An empty nickname names nobody and is let be; any other is held to the rule the game's own
  // lobby keeps, so no client can show the others a forged or back-to-front name.
  const std::string_view nickname = net::TrimmedName(hello.nickname);
  if (const net::NameProblem problem = net::CheckName(nickname, net::kMaxNicknameCharacters);
      !hello.nickname.empty() && problem != net::NameProblem::None) {
    return Drop(session, DisconnectReason::InvalidName,
                "the nickname " + net::NameProblemText(problem, net::kMaxNicknameCharacters));
  }
  session.greeted = true;
  // `nickname` is a view into the decoded message, so the session stores its own copy.
  session.nickname = nickname;
  outbox_.Send(session.peer, net::Welcome{session.peer, net::kProtocolVersion});
  log_.Event("client_hello").Field("client", session.peer).Field("nickname", session.nickname);
}

// Chooses the handler at compile time from the message's type. Whatever Room::Handle accepts goes
// to the room, and the rest goes to an OnRequest overload. A new client message with neither stops
// the build at the static_assert.
void Relay::Dispatch(ClientSession& session, net::Message& message) {
  std::visit(
      [this, &session](auto& request) {
        using M = std::decay_t<decltype(request)>;
        if constexpr (requires(Room& room) { room.Handle(int32_t{}, request); }) {
          OnRoomRequest(session, request);
        } else if constexpr (requires { OnRequest(session, request); }) {
          OnRequest(session, request);
        } else {
          // This branch does nothing at run time; OnReceived has already dropped Hello and
          // messages meant for clients.
          static_assert(M::kDirection == net::Direction::ToClient || std::is_same_v<M, net::Hello>,
                        "every client request needs a handler");
        }
      },
      message);
}

template <class M> void Relay::OnRoomRequest(ClientSession& session, M& request) {
  if (session.room == nullptr) {
    // A state update racing a leave is normal; anything else deserves an answer.
    if constexpr (!std::is_same_v<M, net::StateUpdate>) {
      Fail(session, M::kType, Refuse(ErrorCode::NotInRoom, "join a room first"));
    }
    return;
  }
  Room& room = *session.room;
  // The room identifies the sender by the actor number the relay stored, so a client cannot act as
  // another by naming a different one in its message.
  const Outcome outcome = room.Handle(session.actor, request);
  if (!outcome.ok()) Fail(session, request, outcome);
  // Runs after a refusal as well. It may destroy the room, so `room` must not be used after it.
  AfterRoomChange(room);
}

// Returns true when the cluster role has dealt with the request, whether it answered itself or
// refused, and the caller must then stop. False means the relay carries the request out here, as
// it also does without a cluster.
template <class M> bool Relay::RoutedByCluster(ClientSession& session, const M& request) {
  if (cluster_ == nullptr) return false;
  // The role gets a copy, so the caller can still move the name and options out of the request
  // afterwards.
  const std::optional<Outcome> answer = cluster_->Route(session, net::Message(request));
  if (answer && !answer->ok()) Fail(session, M::kType, *answer);
  return answer.has_value();
}

void Relay::OnRequest(ClientSession& session, net::JoinLobby&) {
  if (session.room != nullptr) return Fail(session, net::MessageType::JoinLobby, Refuse(ErrorCode::AlreadyInRoom));
  if (cluster_ != nullptr && !cluster_->keepsLobby()) {
    return Fail(session, net::MessageType::JoinLobby,
                Refuse(ErrorCode::InvalidOptions, "a game server keeps no lobby; the master server does"));
  }
  // inLobby is set only after a successful join. The paths that enter a room or end a session rely
  // on it to know whether the lobby must be told.
  const Outcome joined = lobby_.Join(session.peer);
  if (!joined.ok()) return Fail(session, net::MessageType::JoinLobby, joined);
  session.inLobby = true;
}

void Relay::OnRequest(ClientSession& session, net::LeaveLobby&) {
  lobby_.Leave(session.peer);
  session.inLobby = false;
}

void Relay::OnRequest(ClientSession& session, net::CreateRoom& request) {
  // One session holds at most one room, so the handlers that lead into a room refuse before they
  // ask the cluster or look anything up.
  if (session.room != nullptr) return Fail(session, request.kType, Refuse(ErrorCode::AlreadyInRoom));
  if (RoutedByCluster(session, request)) return;
  const Outcome created = CreateAndEnter(session, std::move(request.name), std::move(request.options));
  if (!created.ok()) Fail(session, request.kType, created);
}

void Relay::OnRequest(ClientSession& session, net::JoinRoom& request) {
  if (session.room != nullptr) return Fail(session, request.kType, Refuse(ErrorCode::AlreadyInRoom));
  if (RoutedByCluster(session, request)) return;
  const auto it = rooms_.find(request.name);
  if (it == rooms_.end()) {
    return Fail(session, request.kType, Refuse(ErrorCode::RoomNotFound, "no room '" + request.name + "'"));
  }
  // The check has to come first, because Enter has no way to refuse.
  if (const Outcome allowed = it->second->CheckJoin(); !allowed.ok()) return Fail(session, request.kType, allowed);
  Enter(session, *it->second, false);
}

// Puts a player back into the slot it held, under the same actor number. This does not go through
// Enter, which would join the player as a new one, so the lobby and session fields are updated
// here.
void Relay::OnRequest(ClientSession& session, net::RejoinRoom& request) {
  if (session.room != nullptr) return Fail(session, request.kType, Refuse(ErrorCode::AlreadyInRoom));
  if (RoutedByCluster(session, request)) return;
  auto it = rooms_.find(request.name);
  // The secret token proves the player; the connection still in its slot is one that died unnoticed
  // (its timeout has not run out here yet), so it goes as if lost, and the player takes the slot back.
  if (it != rooms_.end()) {
    const net::PeerId stale = it->second->StaleHolder(request.actor, request.token);
    if (stale != net::kNoPeer && stale != session.peer && sessions_.contains(stale)) {
      log_.Event("player_replaced").Field("room", request.name).Field("client", stale).Field("by", session.peer);
      transport_->Disconnect(stale);
      // Frees the slot now, so that Rejoin below finds it inactive instead of still held by the
      // dead connection.
      OnDisconnected(stale);
      it = rooms_.find(request.name);  // its last active player gone, an empty room may have gone too
    }
  }
  if (it == rooms_.end()) {
    return Fail(session, request.kType, Refuse(ErrorCode::RoomNotFound, "no room '" + request.name + "'"));
  }
  Room& room = *it->second;
  if (const Outcome back = room.Rejoin(session.peer, request.actor, request.token); !back.ok()) {
    return Fail(session, request.kType, back);
  }
  if (session.inLobby) lobby_.Leave(session.peer);
  session.inLobby = false;
  session.room = &room;
  session.actor = request.actor;
  log_.Event("player_rejoined").Field("room", room.name()).Field("client", session.peer).Field("actor", session.actor);
  AfterRoomChange(room);
}

void Relay::OnRequest(ClientSession& session, net::JoinRandomRoom& request) {
  if (session.room != nullptr) return Fail(session, request.kType, Refuse(ErrorCode::AlreadyInRoom));
  if (RoutedByCluster(session, request)) return;
  // Needs no separate CheckJoin for being open or full: the search already skips closed, hidden
  // and full rooms.
  Room* room = FindRandomRoom(rooms_, request);
  if (room == nullptr) return Fail(session, request.kType, Refuse(ErrorCode::NoMatchingRoom));
  Enter(session, *room, false);
}

void Relay::OnRequest(ClientSession& session, net::JoinOrCreateRoom& request) {
  if (session.room != nullptr) return Fail(session, request.kType, Refuse(ErrorCode::AlreadyInRoom));
  if (RoutedByCluster(session, request)) return;
  // CreateAndEnter would take an empty name as a request for a generated one, so it is refused
  // before getting there.
  if (request.name.empty()) {
    return Fail(session, request.kType, Refuse(ErrorCode::InvalidOptions, "join-or-create needs a room name"));
  }
  const auto it = rooms_.find(request.name);
  if (it == rooms_.end()) {
    const Outcome created = CreateAndEnter(session, std::move(request.name), std::move(request.options));
    if (!created.ok()) Fail(session, request.kType, created);
    return;
  }
  if (const Outcome allowed = it->second->CheckJoin(); !allowed.ok()) return Fail(session, request.kType, allowed);
  Enter(session, *it->second, false);
}

void Relay::OnRequest(ClientSession& session, net::LeaveRoom& request) {
  if (session.room == nullptr) return Fail(session, request.kType, Refuse(ErrorCode::NotInRoom));
  // With stayInactive the slot is kept for a later rejoin. RoomLeft is sent once the session is
  // out of the room.
  LeaveRoom(session, request.stayInactive);
  outbox_.Send(session.peer, net::RoomLeft{});
}

void Relay::OnRequest(ClientSession& session, net::PresentTicket& request) {
  const Outcome accepted = cluster_ != nullptr ? cluster_->AcceptTicket(session, request)
                                               : Refuse(ErrorCode::TicketRefused, "this relay takes no tickets");
  if (!accepted.ok()) Fail(session, request.kType, accepted);
}

// Creates a room and puts its creator in it. The limits come first, then the name, then the
// options; nothing is stored until all have passed, so a refusal leaves no room behind.
Outcome Relay::CreateAndEnter(ClientSession& session, std::string name, net::RoomOptions options) {
  if (rooms_.size() >= config_.maxRooms) {
    return Refuse(ErrorCode::RoomLimitReached, "the relay holds its limit of " + std::to_string(config_.maxRooms) +
                                                   " rooms");
  }
  const std::string_view host = HostOf(session.address);
  // Counts rooms by who created them, not by who is inside, so leaving a room that still exists
  // does not free the creator's share. A comparison adds 1 when it holds and 0 otherwise.
  size_t ofClient = 0, ofAddress = 0;
  for (const auto& [roomName, room] : rooms_) {
    ofClient += room->creator().peer == session.peer;
    ofAddress += room->creator().host == host;
  }
  if (ofClient >= config_.maxRoomsPerClient) {
    return Refuse(ErrorCode::RoomLimitReached, "this connection holds its share of " +
                                                   std::to_string(config_.maxRoomsPerClient) + " rooms");
  }
  if (ofAddress >= config_.maxRoomsPerAddress) {
    return Refuse(ErrorCode::RoomLimitReached, "address " + std::string(host) + " holds its share of " +
                                                   std::to_string(config_.maxRoomsPerAddress) + " rooms");
  }
  // An empty name asks the relay for one; any other keeps the name rules.
  if (Outcome named = SettleRoomName(name); !named.ok()) return named;
  if (name.empty()) name = UniqueRoomName();
  // Tested after the name is settled, so that it is the final name that is compared with the
  // existing rooms.
  if (rooms_.contains(name)) return Refuse(ErrorCode::RoomAlreadyExists, "room '" + name + "' already exists");
  if (Outcome settled = SettleRoomOptions(options, config_); !settled.ok()) return settled;
  const RoomLimits limits{config_.maxBufferedPerRoom, config_.maxMovedViewsPerRoom};
  auto created = std::make_unique<Room>(name, std::move(options), limits,
                                       Room::Creator{session.peer, std::string(host)}, outbox_);
  // Taken before `created` is moved into the map. Moving the pointer does not move the Room, so
  // the reference stays valid.
  Room& room = *created;
  rooms_.emplace(std::move(name), std::move(created));
  log_.Event("room_created").Field("room", room.name()).Field("client", session.peer);
  Enter(session, room, true);
  return {};
}

// Seats a session in a room that the caller has already found willing to take it. The player
// leaves the lobby, since a session is in the lobby or in a room but not both, and gets a fresh
// rejoin token.
void Relay::Enter(ClientSession& session, Room& room, bool created) {
  if (session.inLobby) lobby_.Leave(session.peer);
  session.inLobby = false;
  session.room = &room;
  session.actor = room.Join(session.peer, session.nickname, NewRejoinToken(), created);
  log_.Event("player_joined").Field("room", room.name()).Field("client", session.peer).Field("actor", session.actor);
  AfterRoomChange(room);
}

// Takes the session out of its room. `stayInactive` keeps the slot for the player's time-to-live,
// counted from nowMs_.
void Relay::LeaveRoom(ClientSession& session, bool stayInactive) {
  Room& room = *session.room;
  log_.Event("player_left").Field("room", room.name()).Field("client", session.peer).Field("actor", session.actor);
  room.Leave(session.actor, stayInactive, nowMs_);
  // The pointer is cleared before AfterRoomChange, which may destroy the room it points to.
  session.room = nullptr;
  session.actor = 0;
  AfterRoomChange(room);
}

// Publishes a changed list entry to the cluster and the lobby, then removes the room if its time
// is over. The removal comes second, so it is the last word when both happen in one call. Callers
// must treat `room` as gone afterwards.
void Relay::AfterRoomChange(Room& room) {
  if (room.TakeListChanged()) {
    if (cluster_ != nullptr) cluster_->RoomChanged(room.ListEntry());
    lobby_.Changed(room.ListEntry());
  }
  if (!room.Expired(nowMs_)) return;
  log_.Event("room_removed").Field("room", room.name());
  if (cluster_ != nullptr) cluster_->RoomRemoved(room.name());
  lobby_.Removed(room.name());
  rooms_.erase(room.name());
}

void Relay::Fail(const ClientSession& session, net::MessageType request, const Outcome& outcome) {
  outbox_.Send(session.peer, net::OperationFailed{request, outcome.code, outcome.detail});
}

// A refused remote call is answered with its view and method, so the client can tell which call
// failed; other requests are identified by their message type.
template <class M> void Relay::Fail(const ClientSession& session, const M& request, const Outcome& outcome) {
  if constexpr (std::is_same_v<M, net::CallRemote>) {
    outbox_.Send(session.peer, net::CallRefused{request.viewId, request.method, outcome.code, outcome.detail});
  } else {
    Fail(session, M::kType, outcome);
  }
}

// Ends a session the relay no longer wants: tells the client why, starts the grace period and
// clears lobby, room and cluster state. `session` is destroyed by the end, so callers return
// straight away or do not touch it again.
void Relay::Drop(ClientSession& session, DisconnectReason reason, const std::string& detail) {
  const bool refused = reason == DisconnectReason::VersionMismatch || reason == DisconnectReason::WrongAppId;
  log_.Event(refused ? "client_refused" : "client_dropped")
      .Field("peer", session.address)
      .Field("client", session.peer)
      .Field("reason", net::DisconnectReasonName(reason))
      .Field("detail", detail);
  // Copied because the erase at the end destroys the session that holds it.
  const net::PeerId peer = session.peer;
  outbox_.Send(peer, net::Goodbye{reason, detail});
  transport_->Disconnect(peer);
  draining_.push_back({peer, nowMs_ + kGoodbyeGraceMs});
  if (session.inLobby) lobby_.Leave(peer);
  // Unlike a lost connection, a dropped client keeps no inactive slot.
  if (session.room != nullptr) LeaveRoom(session, false);
  if (cluster_ != nullptr) cluster_->SessionEnded(peer);
  sessions_.erase(peer);
}

void Relay::Housekeeping() {
  // Collected first, because Drop erases from sessions_ and would upset the loop over it. With the
  // default of 5000 ms, a client connected at 1000 is dropped once the clock reads 6000.
  std::vector<net::PeerId> silent;
  for (const auto& [peer, session] : sessions_) {
    if (!session.greeted && nowMs_ - session.connectedAtMs >= config_.helloTimeoutMs) silent.push_back(peer);
  }
  for (const net::PeerId peer : silent) {
    Drop(sessions_.at(peer), DisconnectReason::HelloTimeout,
         "no Hello within " + std::to_string(config_.helloTimeoutMs) + " ms");
  }
  for (auto it = rooms_.begin(); it != rooms_.end();) {
    Room& room = *it->second;
    ++it;  // the room may be removed below
    // Time alone can end an inactive player's slot or an empty room, with no message to trigger
    // it, so all rooms are looked at here.
    room.ExpireInactive(nowMs_);
    AfterRoomChange(room);
  }
  std::erase_if(draining_, [this](const Draining& entry) {
    if (nowMs_ < entry.deadlineMs) return false;
    // Cuts off a peer whose grace period has run out, so one that does not finish disconnecting
    // cannot hold on to its connection.
    transport_->DisconnectNow(entry.peer);
    return true;
  });
}

// The counter only moves forward, so a generated name is not handed out again after its room is
// gone. The loop skips names clients have picked themselves: if "room-1" is taken at the first
// call, the result is "room-2".
std::string Relay::UniqueRoomName() {
  std::string name;
  do {
    name = "room-" + std::to_string(++roomNamesIssued_);
  } while (rooms_.contains(name));
  return name;
}

}  // namespace relay
