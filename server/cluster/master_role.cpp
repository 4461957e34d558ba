/*
 * Turns requests to enter a room into a signed ticket and a redirect to the game server that holds
 * the room, or to the one picked for a new room. Service feeds queued NATS reports into the
 * directory, expires what went silent and hands the changes to the lobby. Route answers from that
 * directory, so its view is as old as the last reports. Both sides share nowMs_, which Service
 * sets and Create uses to time a placement.
 */
#include "server/cluster/master_role.hpp"

#include <fmt/format.h>

#include "platform/network/protocol/names.hpp"
#include "server/cluster/random_id.hpp"
#include "server/cluster/ticket.hpp"
#include "server/relay/room_options.hpp"

namespace cluster {
namespace {

using net::ErrorCode;
using relay::Outcome;
using relay::Refuse;

Outcome CheckJoinable(const net::RoomListEntry& entry) {
  if (!entry.open) return Refuse(ErrorCode::RoomClosed, "room '" + entry.name + "' is closed");
  if (entry.playerCount >= entry.maxPlayers) return Refuse(ErrorCode::RoomFull, "room '" + entry.name + "' is full");
  return {};
}

}  // namespace

// The directory takes the ticket lifetime as its placement time, so a placed name is held for
// about as long as the ticket sent for it can be used.
MasterRole::MasterRole(const relay::RelayConfig& config, std::string secret, std::unique_ptr<NatsLink> link,
                       relay::Relay& relay, relay::RelayLog& log)
    : config_(config),
      secret_(std::move(secret)),
      link_(std::move(link)),
      relay_(relay),
      log_(log),
      directory_(config.gameServerTimeoutMs, config.ticketLifetimeMs),
      incarnation_(RandomId()) {
  std::string error;
  // Comes before the sync request below: Subscribe flushes to the NATS server before it returns,
  // and answers to a request sent earlier could pass unheard.
  for (const std::string_view subject : {kLoadSubject, kRoomsSubject}) {
    if (!link_->Subscribe(std::string(subject), error)) log_.Event("cluster_error").Field("detail", error);
  }
  // A master that starts (or starts again) learns every room the game servers hold.
  Publish(kSyncSubject, Encode(DirectorySync{}, secret_));
}

void MasterRole::Publish(std::string_view subject, const std::vector<uint8_t>& payload) {
  link_->Publish(std::string(subject), payload);
}

void MasterRole::Service(int64_t nowMs) {
  nowMs_ = nowMs;
  // Arrival order matters, because a server's rooms are taken only once its load with the same
  // incarnation was heard. A payload that does not decode is skipped.
  for (NatsMessage& message : link_->Take()) {
    if (message.subject == kLoadSubject) {
      if (const auto load = DecodeLoad(message.data, secret_)) OnLoad(*load);
    } else if (message.subject == kRoomsSubject) {
      if (auto rooms = DecodeRooms(message.data, secret_)) directory_.HeardRooms(*rooms, changed_);
    }
  }
  std::vector<std::string> dropped;
  // Runs after the queue is drained, so a server whose report was still waiting there is not
  // dropped as silent.
  directory_.Expire(nowMs_, changed_, dropped);
  for (const std::string& id : dropped) {
    log_.Event("game_server_lost").Field("server", id).Field("silent_ms", uint64_t{config_.gameServerTimeoutMs});
  }
  UpdateLobby();
}

void MasterRole::OnLoad(const GameServerLoad& load) {
  if (!directory_.HeardLoad(load, nowMs_, changed_)) return;
  log_.Event("game_server_joined")
      .Field("server", load.serverId)
      .Field("address", load.address)
      .Field("port", uint32_t{load.port})
      .Field("rooms", load.rooms);
  Publish(kSyncSubject, Encode(DirectorySync{load.serverId}, secret_));
}

void MasterRole::UpdateLobby() {
  for (net::RoomListEntry& entry : changed_) relay_.lobby().Changed(std::move(entry));
  // The loop moved the entries out, so the spent ones must go before the next pass adds more.
  changed_.clear();
}

std::optional<Outcome> MasterRole::Route(relay::ClientSession& session, const net::Message& request) {
  if (const auto* create = std::get_if<net::CreateRoom>(&request)) {
    return Create(session, create->name);
  }
  if (const auto* join = std::get_if<net::JoinRoom>(&request)) return Join(session, join->name);
  if (const auto* rejoin = std::get_if<net::RejoinRoom>(&request)) return Join(session, rejoin->name);
  if (const auto* random = std::get_if<net::JoinRandomRoom>(&request)) {
    const auto found = directory_.FindRandom(*random);
    if (!found) return Refuse(ErrorCode::NoMatchingRoom);
    return Redirect(session, *found->server, found->entry->name, false);
  }
  if (const auto* either = std::get_if<net::JoinOrCreateRoom>(&request)) {
    if (either->name.empty()) return Refuse(ErrorCode::InvalidOptions, "join-or-create needs a room name");
    const std::string name(net::TrimmedName(either->name));
    const auto found = directory_.Find(name);
    if (!found) return Create(session, name);
    // Placed there a moment ago and not reported yet: the game server joins or creates it, whichever
    // of the two players asking for it comes first.
    if (found->entry == nullptr) return Redirect(session, *found->server, name, true);
    return Join(session, name);
  }
  return std::nullopt;
}

Outcome MasterRole::Create(relay::ClientSession& session, std::string name) {
  // The same name rule as the single process; the game server applies the room's options.
  if (Outcome named = relay::SettleRoomName(name); !named.ok()) return named;
  if (name.empty()) name = UniqueRoomName();
  // Find knows placed rooms too, so a second create of the same name is refused even before a game
  // server reports the first.
  if (directory_.Find(name)) return Refuse(ErrorCode::RoomAlreadyExists, "room '" + name + "' already exists");
  const KnownServer* server = directory_.LeastLoaded();
  if (server == nullptr) {
    return Refuse(ErrorCode::RoomLimitReached, fmt::format("none of the cluster's {} game servers has room for it",
                                                           directory_.serverCount()));
  }
  // Holds the name until a report or the lapse. The server pointer stays good, as Place touches
  // that server's placements and not the set of servers.
  directory_.Place(name, server->load.serverId, nowMs_);
  log_.Event("room_placed").Field("room", name).Field("server", server->load.serverId).Field("client", session.peer);
  return Redirect(session, *server, name, true);
}

Outcome MasterRole::Join(relay::ClientSession& session, const std::string& name) {
  const auto found = directory_.Find(name);
  if (!found) return Refuse(ErrorCode::RoomNotFound, "no room '" + name + "'");
  // A room placed but not yet reported has no entry to judge, so the player is redirected without
  // the open and full tests.
  if (found->entry != nullptr) {
    if (Outcome joinable = CheckJoinable(*found->entry); !joinable.ok()) return joinable;
  }
  return Redirect(session, *found->server, name, false);
}

Outcome MasterRole::Redirect(relay::ClientSession& session, const KnownServer& server, const std::string& room,
                             bool create) {
  // The user id carries the low 32 bits of the incarnation in its upper half, with the peer id
  // mixed in: incarnation 0xAABBCCDD11223344 and peer 5 give 0x1122334400000005. The expiry is
  // wall-clock time because another machine compares it with its own clock.
  const TicketClaims claims{.room = room,
                            .nickname = session.nickname,
                            .userId = (incarnation_ << 32) ^ session.peer,
                            .gameServer = server.load.serverId,
                            .expiresAtMs = WallMilliseconds() + config_.ticketLifetimeMs,
                            .nonce = RandomId(),
                            .create = create};
  std::vector<uint8_t> ticket = SignTicket(claims, secret_);
  if (ticket.empty()) return Refuse(ErrorCode::InvalidOptions, "the ticket for room '" + room + "' cannot be made");
  relay_.outbox().Send(session.peer,
                       net::GoToGameServer{server.load.address, server.load.port, room, std::move(ticket), create});
  return {};
}

Outcome MasterRole::AcceptTicket(relay::ClientSession&, const net::PresentTicket&) {
  return Refuse(ErrorCode::TicketRefused, "the master server takes no tickets; its game servers do");
}

// An incarnation ending in hex 002a gives room-002a-1 first. The counter rises on each try and is
// not reset, and the loop steps over names the directory already holds, such as one a player
// chose.
std::string MasterRole::UniqueRoomName() const {
  // The run's own tag keeps a restarted master from naming a room like one its last run named.
  const std::string tag = fmt::format("{:04x}", incarnation_ & 0xffff);
  std::string name;
  do {
    name = fmt::format("room-{}-{}", tag, ++roomNamesIssued_);
  } while (directory_.Find(name));
  return name;
}

}  // namespace cluster
