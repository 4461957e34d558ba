/*
 * Makes a game server's relay part of a cluster. Room callbacks update a full list and a set of
 * pending changes; Service, called repeatedly with the current time, publishes those changes,
 * answers sync requests and sends the periodic load report. For clients, AcceptTicket must come
 * before Route: it verifies a ticket and stores its claims under the session's peer, and Route
 * then spends them on one create or join request.
 */
#include "server/cluster/game_role.hpp"

#include <sys/resource.h>

#include "server/cluster/random_id.hpp"

namespace cluster {
namespace {

using net::ErrorCode;
using relay::Outcome;
using relay::Refuse;

// User and system time of the whole process, all threads together, so the share derived from it
// can exceed 100 percent.
int64_t CpuMicroseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto us = [](const timeval& t) { return int64_t{t.tv_sec} * 1000000 + t.tv_usec; };
  return us(usage.ru_utime) + us(usage.ru_stime);
}

}  // namespace

float CpuMeter::Read(int64_t nowMs) {
  const int64_t cpuUs = CpuMicroseconds();
  const int64_t wallMs = nowMs - lastWallMs_;
  // CPU microseconds over wall milliseconds, divided by 10, gives percent: 500000 us in 1000 ms is
  // 500000 / 10000 = 50. The first reading has nothing to compare with and gives 0.
  const float percent =
      lastWallMs_ == 0 || wallMs <= 0 ? 0.0f : static_cast<float>(cpuUs - lastCpuUs_) / (10.0f * wallMs);
  lastWallMs_ = nowMs;
  lastCpuUs_ = cpuUs;
  return percent;
}

GameRole::GameRole(const relay::RelayConfig& config, std::string secret, std::unique_ptr<NatsLink> link,
                   relay::Relay& relay, relay::RelayLog& log)
    : secret_(std::move(secret)), link_(std::move(link)), relay_(relay), log_(log), loadReportMs_(config.loadReportMs) {
  load_.address = config.publicAddress.empty() ? config.bind : config.publicAddress;
  load_.port = relay.port();
  // Built from the address and port set just above, so those must be assigned first.
  load_.serverId = config.serverId.empty() ? load_.address + ":" + std::to_string(load_.port) : config.serverId;
  load_.incarnation = RandomId();
  load_.maxRooms = config.maxRooms;
  load_.maxClients = config.maxClients;
  std::string error;
  if (!link_->Subscribe(std::string(kSyncSubject), error)) log_.Event("cluster_error").Field("detail", error);
}

void GameRole::Service(int64_t nowMs) {
  for (NatsMessage& message : link_->Take()) {
    const auto sync = DecodeSync(message.data, secret_);
    // An empty serverId addresses every server; a request naming another server is skipped, as is
    // one that fails to decode.
    if (!sync || (!sync->serverId.empty() && sync->serverId != load_.serverId)) continue;
    // The master asks for everything: the report it needs to know us comes first.
    ReportLoad(nowMs);
    std::vector<net::RoomListEntry> all;
    for (const auto& [name, entry] : rooms_) all.push_back(entry);
    // The full list already holds these changes, and its replace flag covers the removals, so
    // sending them again would be redundant.
    changed_.clear();
    PublishRooms(std::move(all), true);
  }
  if (!changed_.empty()) {
    std::vector<net::RoomListEntry> entries;
    for (auto& [name, entry] : changed_) entries.push_back(std::move(entry));
    changed_.clear();
    PublishRooms(std::move(entries), false);
  }
  // A report sent for a sync above has already moved nextReportMs_ on, so it normally isn't
  // repeated here.
  if (nowMs >= nextReportMs_) ReportLoad(nowMs);
}

void GameRole::ReportLoad(int64_t nowMs) {
  nextReportMs_ = nowMs + loadReportMs_;
  load_.rooms = static_cast<uint32_t>(rooms_.size());
  load_.players = static_cast<uint32_t>(relay_.clientCount());
  load_.cpuPercent = cpu_.Read(nowMs);
  link_->Publish(std::string(kLoadSubject), Encode(load_, secret_));
}

// Splits the entries into pages, with `replace` on the first only, since a later page carrying it
// would wipe the ones before. 600 entries go out as 256, 256 and 88.
void GameRole::PublishRooms(std::vector<net::RoomListEntry> entries, bool replace) {
  // A server with no rooms still sends one (empty) page to replace what the master knew.
  size_t next = 0;
  do {
    GameServerRooms page{load_.serverId, load_.incarnation, replace && next == 0, {}};
    for (; next < entries.size() && page.rooms.size() < kRoomsPerPage; ++next) {
      page.rooms.push_back(std::move(entries[next]));
    }
    link_->Publish(std::string(kRoomsSubject), Encode(page, secret_));
  } while (next < entries.size());
}

void GameRole::Shutdown() {
  rooms_.clear();
  changed_.clear();
  // Publishes one empty replacing page, which withdraws all this server's rooms at once.
  PublishRooms({}, true);
}

void GameRole::RoomChanged(const net::RoomListEntry& entry) {
  rooms_.insert_or_assign(entry.name, entry);
  // Keyed by name, so several changes to a room between two Service calls go out as one entry, the
  // latest.
  changed_.insert_or_assign(entry.name, entry);
}

void GameRole::RoomRemoved(const std::string& name) {
  rooms_.erase(name);
  // The removal has to be published too, so it stays pending as an entry after the room has left
  // rooms_. A room of the same name created before the next Service overwrites it.
  changed_.insert_or_assign(name, net::RoomListEntry{.name = name, .removed = true});
}

// An empty result lets the request through to the relay; an Outcome is a refusal.
std::optional<Outcome> GameRole::Route(relay::ClientSession& session, const net::Message& request) {
  // Let in: the relay carries the request out as in the single process.
  const auto refusal = [](Outcome admitted) { return admitted.ok() ? std::nullopt : std::optional(admitted); };
  if (const auto* create = std::get_if<net::CreateRoom>(&request)) return refusal(Admit(session, create->name, true));
  if (const auto* join = std::get_if<net::JoinRoom>(&request)) return refusal(Admit(session, join->name, false));
  if (const auto* either = std::get_if<net::JoinOrCreateRoom>(&request)) {
    return refusal(Admit(session, either->name, true));
  }
  if (std::holds_alternative<net::JoinRandomRoom>(request)) {
    return Refuse(ErrorCode::NoMatchingRoom, "join-random is the master server's; a game server takes tickets");
  }
  // A rejoin is proven by the room's own token: no ticket needed to take a slot back.
  return std::nullopt;
}

// Ok when the connection's ticket lets it in (the ticket is used up either way).
Outcome GameRole::Admit(relay::ClientSession& session, const std::string& room, bool create) {
  const auto it = admitted_.find(session.peer);
  if (it == admitted_.end()) {
    return Refuse(ErrorCode::TicketRefused, "no ticket: ask the master server for the room first");
  }
  const TicketClaims claims = std::move(it->second);
  // Erased before the checks below, so asking for the wrong room also costs the ticket and the
  // client must present another.
  admitted_.erase(it);
  if (claims.room != room) return Refuse(ErrorCode::TicketRefused, "the ticket is for another room");
  if (create && !claims.create) {
    return Refuse(ErrorCode::TicketRefused, "the ticket does not let its bearer create the room");
  }
  return {};
}

Outcome GameRole::AcceptTicket(relay::ClientSession& session, const net::PresentTicket& presented) {
  const uint64_t now = WallMilliseconds();
  TicketCheck check = VerifyTicket(presented.ticket, secret_, load_.serverId, now);
  if (check.problem == TicketProblem::None && check.claims.nickname != session.nickname) {
    check.problem = TicketProblem::OtherPlayer;
  }
  // Checked last because it records the nonce: a ticket refused for an earlier reason doesn't use
  // its nonce up.
  if (check.problem == TicketProblem::None && !nonces_.Take(check.claims.nonce, check.claims.expiresAtMs, now)) {
    check.problem = TicketProblem::Replayed;
  }
  if (check.problem != TicketProblem::None) {
    const std::string why(TicketProblemName(check.problem));
    log_.Event("ticket_refused").Field("client", session.peer).Field("peer", session.address).Field("reason", why);
    return Refuse(ErrorCode::TicketRefused, "the ticket is " + why);
  }
  // A newer valid ticket replaces one not yet spent, while a refused one leaves it in place.
  admitted_.insert_or_assign(session.peer, std::move(check.claims));
  return {};
}

}  // namespace cluster
