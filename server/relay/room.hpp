#pragma once
// One room: its players, properties, host, buffered calls and objects, view ownership and level.
// Every request a player makes inside the room lands here; the relay only routes.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/network/protocol/messages.hpp"
#include "platform/network/protocol/transport.hpp"
#include "server/relay/outbox.hpp"
#include "server/relay/outcome.hpp"
#include "server/relay/room_buffer.hpp"
#include "server/relay/view_owners.hpp"

namespace relay {

struct RoomLimits {
  size_t maxBuffered = 0;
  size_t maxMovedViews = 0;
};

class Room {
 public:
  // Who made a room: it counts against their share of rooms while it exists.
  struct Creator {
    net::PeerId peer = net::kNoPeer;
    std::string host;  // the IP address, without the port
  };

  // `options` must have been settled (see room_options.hpp).
  Room(std::string name, net::RoomOptions options, const RoomLimits& limits, Creator creator, Outbox& outbox);

  const std::string& name() const { return name_; }
  const Creator& creator() const { return creator_; }
  const net::RoomOptions& options() const { return options_; }
  // Active and inactive players: both hold a slot.
  size_t occupiedSlots() const { return players_.size(); }
  bool full() const { return players_.size() >= options_.maxPlayers; }

  net::RoomListEntry ListEntry() const;
  // True once after anything shown in the lobby's room list changed.
  bool TakeListChanged() { return std::exchange(listChanged_, false); }
  // No active player and the empty-room time-to-live has run out.
  bool Expired(int64_t nowMs) const { return activePlayers_ == 0 && nowMs >= emptyUntilMs_; }

  Outcome CheckJoin() const;
  // Adds a player, sends them the room and its buffer, tells the others. Returns the actor number.
  int32_t Join(net::PeerId peer, std::string nickname, uint64_t rejoinToken, bool created);
  Outcome Rejoin(net::PeerId peer, int32_t actor, uint64_t rejoinToken);
  // The peer still counted in `actor`'s slot when `rejoinToken` is that slot's, else kNoPeer: a
  // player back on a new connection before the relay has noticed the old one die.
  net::PeerId StaleHolder(int32_t actor, uint64_t rejoinToken) const;
  // Keeps the slot for the player time-to-live if asked and the room allows it.
  void Leave(int32_t actor, bool stayInactive, int64_t nowMs);
  // Removes inactive players whose time-to-live ran out.
  void ExpireInactive(int64_t nowMs);

  Outcome Handle(int32_t actor, net::SetRoomProperties& request);
  Outcome Handle(int32_t actor, net::SetRoomState& request);
  Outcome Handle(int32_t actor, net::SetPlayerProperties& request);
  Outcome Handle(int32_t actor, net::RaiseEvent& request);
  Outcome Handle(int32_t actor, net::CallRemote& request);
  Outcome Handle(int32_t actor, net::Instantiate& request);
  Outcome Handle(int32_t actor, net::Destroy& request);
  Outcome Handle(int32_t actor, net::RequestOwnership& request);
  Outcome Handle(int32_t actor, net::TransferOwnership& request);
  Outcome Handle(int32_t actor, net::LoadLevel& request);
  // Updates from anyone but the view's controller, and stale ones, are dropped without a word:
  // they are expected in flight around an ownership change.
  Outcome Handle(int32_t actor, net::StateUpdate& update);

 private:
  struct Player {
    net::PlayerInfo info;
    net::PeerId peer = net::kNoPeer;
    uint64_t rejoinToken = 0;
    int64_t inactiveUntilMs = 0;
  };

  bool IsActive(int32_t actor) const;
  // Peers of the active players, optionally leaving one actor out. Valid until the next call.
  std::span<const net::PeerId> Peers(int32_t except = 0);
  // Who may act for the view: its owner while active, otherwise the host.
  int32_t Controller(int32_t viewId) const;
  void SendRoomTo(const Player& player, bool created);
  void Remove(int32_t actor);
  void PickHost();
  Outcome Merge(net::PropertyTable& table, const net::PropertyTable& changes) const;

  std::string name_;
  net::RoomOptions options_;
  Creator creator_;
  Outbox& outbox_;
  std::map<int32_t, Player> players_;
  size_t activePlayers_ = 0;
  int32_t nextActor_ = 1;
  int32_t host_ = 0;
  int32_t level_ = -1;
  RoomBuffer buffer_;
  ViewOwners owners_;
  std::unordered_map<int32_t, uint16_t> streamSequence_;
  int64_t emptyUntilMs_ = 0;
  bool listChanged_ = true;
  std::vector<net::PeerId> peers_;
};

}  // namespace relay
